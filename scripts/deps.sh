#!/usr/bin/env bash
# Installs the Debian packages a build (and, with "test", the tests) need, only
# when one of them is missing, so a second run costs a dpkg query and nothing else.
set -euo pipefail

build_pkgs=(build-essential cmake pkg-config qt6-base-dev libgl-dev libcups2-dev libpolyclipping-dev fonts-liberation)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev python3 python3-ezdxf python3-shapely poppler-utils cups printer-driver-cups-pdf
           xvfb xauth xdotool x11-utils imagemagick qt6-translations-l10n twm xfonts-base)

pkgs=("${build_pkgs[@]}")
if [ "${1:-}" = "test" ]; then
    pkgs+=("${test_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

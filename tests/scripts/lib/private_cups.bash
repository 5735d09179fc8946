# A CUPS server of the test's own: configuration, spool, cache and logs in a
# temporary folder, listening only on a socket file there, with no queue until
# one is added. Nothing of the system's CUPS is used or changed: cupsd runs in
# a mount namespace of its own where the cups-pdf backend's configuration
# folder (/etc/cups, compiled into the backend) is the test's folder, so the
# PDFs it writes land in the test's folder too.
#
# Usage: source it, then
#   cups_start DIR        starts the server in DIR, a folder whose parents the
#                         lp user can pass through (sets CUPS_SERVER for the
#                         programs under test); on failure says why in
#                         CUPS_SKIP and returns 1
#   cups_add_pdf_queue NAME [default]   a cups-pdf queue writing into DIR/pdf
#   cups_wait_done        waits until every job has left the queue (CUPS_DEBUG=1
#                         shows the jobs still there every 5 s, with their status)
#   cups_stop             stops the server (also run by the caller's EXIT trap)

CUPS_SKIP=""
cups_pid=""

cups_start() {
    local dir="$1"
    for tool in cupsd lpadmin lpstat unshare; do
        command -v "$tool" >/dev/null || { CUPS_SKIP="$tool is not installed (Debian cups)"; return 1; }
    done
    [ -x /usr/lib/cups/backend/cups-pdf ] ||
        { CUPS_SKIP="the cups-pdf backend is not installed (Debian printer-driver-cups-pdf)"; return 1; }
    # cupsd runs the cups-pdf backend as root only when it runs as root itself.
    [ "$(id -u)" -eq 0 ] || { CUPS_SKIP="cupsd with the cups-pdf backend needs root"; return 1; }
    unshare -m --propagation private true 2>/dev/null ||
        { CUPS_SKIP="no private mount namespace (unshare -m not permitted)"; return 1; }

    # The filters run as lp: the spool must be reachable by it, or every job
    # fails in its filter and stays queued.
    chmod 755 "$dir"
    su -s /bin/sh lp -c "test -x '$dir'" 2>/dev/null ||
        { CUPS_SKIP="$dir cannot be reached by the lp user the filters run as"; return 1; }
    mkdir -p "$dir/conf/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/log" "$dir/pdf" "$dir/state"
    chmod 755 "$dir/conf" "$dir/pdf"
    chmod 1777 "$dir/spool/tmp"
    cat >"$dir/conf/cupsd.conf" <<EOF
LogLevel warn
Listen $dir/cups.sock
Browsing Off
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
    cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
EOF
    # What the cups-pdf backend reads as /etc/cups/cups-pdf.conf inside the namespace.
    mkdir -p "$dir/backend-conf"
    cat >"$dir/backend-conf/cups-pdf.conf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/spool/cups-pdf
Log $dir/log
UserUMask 0022
LogType 3
EOF
    unshare -m --propagation private sh -c \
        'mount --bind "$1/backend-conf" /etc/cups && exec cupsd -f -c "$1/conf/cupsd.conf" -s "$1/conf/cups-files.conf"' \
        cupsd-private "$dir" >"$dir/log/cupsd.out" 2>&1 &
    cups_pid=$!
    export CUPS_SERVER="$dir/cups.sock"
    CUPS_DIR="$dir"
    local i
    for i in $(seq 1 100); do
        if [ -S "$dir/cups.sock" ] && lpstat -r 2>/dev/null | grep -q "is running"; then return 0; fi
        kill -0 "$cups_pid" 2>/dev/null || break
        sleep 0.1
    done
    CUPS_SKIP="the private cupsd did not start: $(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tail -3)"
    cups_stop
    return 1
}

cups_add_pdf_queue() {
    local name="$1"
    lpadmin -p "$name" -E -v "cups-pdf:/" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd || return 1
    [ "${2:-}" = default ] && lpadmin -d "$name"
    return 0
}

# Waits up to 60 s for the queue to empty; 1 when a job is still there.
cups_wait_done() {
    local i
    for i in $(seq 1 600); do
        [ -z "$(lpstat -o 2>/dev/null)" ] && return 0
        [ -n "${CUPS_DEBUG:-}" ] && [ $((i % 50)) -eq 0 ] && { date +%T; lpstat -l -o; ps aux | grep -E "cups-pdf|gs |pdftops|filter" | grep -v grep; }
        sleep 0.1
    done
    return 1
}

cups_stop() {
    [ -n "$cups_pid" ] || return 0
    kill "$cups_pid" 2>/dev/null
    local i
    for i in $(seq 1 50); do
        kill -0 "$cups_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$cups_pid" 2>/dev/null
    wait "$cups_pid" 2>/dev/null
    cups_pid=""
}

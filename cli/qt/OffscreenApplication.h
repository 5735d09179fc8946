// The Qt application of morvaine-cli-qt's commands, which draw into files
// and need no display.
#pragma once

#include <QGuiApplication>

#include <memory>

namespace morvaine::cli {

// The Qt application of a command that draws into a file: it needs no
// display, so the offscreen platform serves unless another one is asked for.
std::unique_ptr<QGuiApplication> startOffscreenApplication();

}  // namespace morvaine::cli

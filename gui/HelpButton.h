// The Help buttons and F1 of the dialogs: one call wires a dialog's Help
// button and the F1 key of its window to the dialog's help topic. The main
// window sets where help opens; until it does (a dialog made alone, as in
// tests) the buttons stay disabled.
#pragma once

#include <functional>

class QPushButton;

namespace morvaine::gui {

using HelpOpener = std::function<void(int topic)>;

// Where help opens from now on; an empty opener disables it.
void setHelpOpener(HelpOpener opener);
// Opens help at a topic; false when there is nowhere to open it.
bool openHelp(int topic);

// The button opens the topic, and so does F1 anywhere in the button's window.
void connectHelp(QPushButton* button, int topic);

}  // namespace morvaine::gui

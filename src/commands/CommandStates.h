// The state of every command of the main window: its handler, whether the
// enabling rules want it enabled, and its check mark. A command without a
// handler stays disabled wherever it appears, whatever the rules want (a menu
// has no handler of its own and follows the rules alone); registering a
// handler applies the command's state at once.
#pragma once

#include <array>
#include <functional>

#include "commands/CommandTable.h"

namespace morvaine {

class MainView;

class CommandStates {
public:
    using Handler = std::function<void()>;

    // Every command wanted enabled, every check mark off; nothing is shown yet.
    explicit CommandStates(MainView& view);

    // A menu or separator takes no handler: registering one for it is ignored.
    void registerHandler(Command id, Handler handler);
    bool hasHandler(Command id) const;
    // The handler of a command that is enabled; null when it is disabled or has none.
    const Handler* enabledHandler(Command id) const;

    // The state the rules want (before the handler rule) and the state shown.
    bool wantedEnabled(Command id) const;
    bool enabled(Command id) const;
    bool checked(Command id) const;

    void setEnabled(Command id, bool enabled);
    void setChecked(Command id, bool checked);
    // Every command of the group (or groups).
    void setGroupEnabled(CommandGroup group, bool enabled);
    // Every command but the separators.
    void enableAll();
    // Shows the state of every command.
    void applyAll();

private:
    void apply(Command id);

    MainView& view_;
    std::array<Handler, kCommandCount> handlers_;
    std::array<bool, kCommandCount> wanted_;
    std::array<bool, kCommandCount> checked_{};
};

}  // namespace morvaine

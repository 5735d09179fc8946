// The state of every command of the main window: its handler, whether the
// enabling rules want it enabled, and its check mark. A command without a
// handler stays disabled wherever it appears, whatever the rules want (a menu
// has no handler of its own and follows the rules alone); registering a
// handler applies the command's state at once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "commands/CommandTable.h"

namespace morvaine {

class MainView;

class CommandStates {
public:
    using Handler = std::function<void()>;

    // Every command wanted enabled, every check mark off; nothing is shown yet.
    explicit CommandStates(MainView& view);

    void registerHandler(std::string_view name, Handler handler);
    bool hasHandler(std::string_view name) const;
    // The handler of a command that is enabled; null when it is disabled or has none.
    const Handler* enabledHandler(std::string_view name) const;

    // The state the rules want (before the handler rule) and the state shown.
    bool wantedEnabled(std::string_view name) const;
    bool enabled(std::string_view name) const;
    bool checked(std::string_view name) const;

    void setEnabled(std::string_view name, bool enabled);
    void setChecked(std::string_view name, bool checked);
    // Every command of the group (or groups).
    void setGroupEnabled(CommandGroup group, bool enabled);
    // Every command but the separators.
    void enableAll();
    // Shows the state of every command.
    void applyAll();

private:
    void apply(std::string_view name);

    MainView& view_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, bool, std::less<>> wanted_;
    std::map<std::string, bool, std::less<>> checked_;
};

}  // namespace morvaine

/*
 * Keeps three facts per command index: a handler, whether the rules want the command enabled, and
 * a check mark. It pushes the resulting state to the MainView. The state shown is worked out on
 * each query, never stored: a separator is never enabled, a menu follows the wanted flag alone,
 * and an item also needs a handler.
 */
#include "commands/CommandStates.h"

#include <utility>

#include "platform/MainView.h"

namespace morvaine {

namespace {

bool takesHandler(Command id) {
    const CommandKind kind = commandInfo(id).kind;
    return kind == CommandKind::Item || kind == CommandKind::Checkable;
}

}  // namespace

// Every command starts wanted enabled, so registering a handler is enough to enable an item;
// nothing reaches the view until apply or applyAll runs.
CommandStates::CommandStates(MainView& view) : view_(view) { wanted_.fill(true); }

void CommandStates::registerHandler(Command id, Handler handler) {
    if (!takesHandler(id)) return;
    handlers_[commandIndex(id)] = std::move(handler);
    apply(id);
}

bool CommandStates::hasHandler(Command id) const { return static_cast<bool>(handlers_[commandIndex(id)]); }

const CommandStates::Handler* CommandStates::enabledHandler(Command id) const {
    return enabled(id) && hasHandler(id) ? &handlers_[commandIndex(id)] : nullptr;
}

bool CommandStates::wantedEnabled(Command id) const { return wanted_[commandIndex(id)]; }

bool CommandStates::enabled(Command id) const {
    const CommandKind kind = commandInfo(id).kind;
    if (kind == CommandKind::Separator) return false;
    // Example: an Item wanted enabled but with no handler gives false, while a Menu wanted enabled
    // gives true.
    return wantedEnabled(id) && (kind == CommandKind::Menu || hasHandler(id));
}

bool CommandStates::checked(Command id) const { return checked_[commandIndex(id)]; }

void CommandStates::apply(Command id) {
    // Separators never reach the view, so setEnabled on one only records the wanted flag.
    if (commandInfo(id).kind == CommandKind::Separator) return;
    view_.setCommandEnabled(id, enabled(id));
}

void CommandStates::applyAll() {
    for (const auto& c : allCommands()) apply(c.id);
}

void CommandStates::setEnabled(Command id, bool enabled) {
    wanted_[commandIndex(id)] = enabled;
    apply(id);
}

void CommandStates::setChecked(Command id, bool checked) {
    if (commandInfo(id).kind != CommandKind::Checkable) return;
    checked_[commandIndex(id)] = checked;
    view_.setCommandChecked(id, checked);
}

void CommandStates::setGroupEnabled(CommandGroup group, bool enabled) {
    for (const auto& c : allCommands())
        if (hasAnyGroup(c.groups, group)) setEnabled(c.id, enabled);
}

void CommandStates::enableAll() {
    for (const auto& c : allCommands())
        if (c.kind != CommandKind::Separator) setEnabled(c.id, true);
}

}  // namespace morvaine

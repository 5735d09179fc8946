#include "commands/CommandStates.h"

#include <utility>

#include "platform/MainView.h"

namespace morvaine {

CommandStates::CommandStates(MainView& view) : view_(view) {
    for (const auto& c : allCommands()) {
        wanted_[std::string(c.name)] = true;
        if (c.kind == CommandKind::Checkable) checked_[std::string(c.name)] = false;
    }
}

void CommandStates::registerHandler(std::string_view name, Handler handler) {
    handlers_[std::string(name)] = std::move(handler);
    apply(name);
}

bool CommandStates::hasHandler(std::string_view name) const {
    auto it = handlers_.find(name);
    return it != handlers_.end() && it->second;
}

const CommandStates::Handler* CommandStates::enabledHandler(std::string_view name) const {
    if (!enabled(name)) return nullptr;
    auto it = handlers_.find(name);
    return it == handlers_.end() || !it->second ? nullptr : &it->second;
}

bool CommandStates::wantedEnabled(std::string_view name) const {
    auto it = wanted_.find(name);
    return it != wanted_.end() && it->second;
}

bool CommandStates::enabled(std::string_view name) const {
    const CommandInfo* info = findCommand(name);
    if (!info || info->kind == CommandKind::Separator) return false;
    return wantedEnabled(name) && (info->kind == CommandKind::Menu || hasHandler(name));
}

bool CommandStates::checked(std::string_view name) const {
    auto it = checked_.find(name);
    return it != checked_.end() && it->second;
}

void CommandStates::apply(std::string_view name) {
    const CommandInfo* info = findCommand(name);
    if (!info || info->kind == CommandKind::Separator) return;
    view_.setCommandEnabled(name, enabled(name));
}

void CommandStates::applyAll() {
    for (const auto& c : allCommands()) apply(c.name);
}

void CommandStates::setEnabled(std::string_view name, bool enabled) {
    auto it = wanted_.find(name);
    if (it == wanted_.end()) return;
    it->second = enabled;
    apply(name);
}

void CommandStates::setChecked(std::string_view name, bool checked) {
    auto it = checked_.find(name);
    if (it == checked_.end()) return;
    it->second = checked;
    view_.setCommandChecked(name, checked);
}

void CommandStates::setGroupEnabled(CommandGroup group, bool enabled) {
    for (const auto& c : allCommands())
        if (hasAnyGroup(c.groups, group)) setEnabled(c.name, enabled);
}

void CommandStates::enableAll() {
    for (const auto& c : allCommands())
        if (c.kind != CommandKind::Separator) setEnabled(c.name, true);
}

}  // namespace morvaine

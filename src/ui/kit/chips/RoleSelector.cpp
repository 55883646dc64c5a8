/*
 * Builds a chip selector for roles by filling in a settings object for the generic selector, which
 * does the rest. The settings carry no id function, unlike the user type chips, so roles are
 * compared as whole values. The callback is adapted from the selector's list form to one role.
 */
#include "ui/kit/chips/RoleSelector.h"

namespace {
RoleSelector::Settings settingsFor(const QList<RoleModel> &roles, const std::optional<RoleModel> &initial,
                                   std::function<void(const RoleModel &)> onChanged) {
    RoleSelector::Settings settings;
    settings.options = roles;
    settings.label = [](const RoleModel &role) { return role.name; };
    settings.choice = RoleSelector::Choice::single;
    if (initial)
        settings.initial = {*initial};
    settings.emptyMessage = RoleSelector::emptyMessage;
    // Wrapping an empty callback would give a non-empty function that throws
    // std::bad_function_call when run, so onChanged is left unset.
    if (onChanged) {
        settings.onChanged = [onChanged = std::move(onChanged)](const QList<RoleModel> &selection) {
            onChanged(selection.first());
        };
    }
    return settings;
}
} // namespace

RoleSelector::RoleSelector(const QList<RoleModel> &roles, const std::optional<RoleModel> &initial,
                           std::function<void(const RoleModel &)> onChanged, QWidget *parent)
    : MyChipSelector<RoleModel>(settingsFor(roles, initial, std::move(onChanged)), parent) {}

std::optional<RoleModel> RoleSelector::selectedRole() const {
    // first() needs a non-empty list, so an empty selection is answered here.
    if (selection().isEmpty())
        return std::nullopt;
    return selection().first();
}

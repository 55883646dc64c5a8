/*
 * Builds a single-choice chip selector for user types. Control runs both ways through the owner: a
 * tap goes out through onTapped, and the shown selection comes back through setSelectedType.
 */
#include "ui/kit/chips/UserTypeChips.h"

#include "core/services/Translator.h"

namespace {
UserTypeChips::Settings settingsFor(const QList<UserTypeModel> &types,
                                    const std::optional<UserTypeModel> &selected,
                                    std::function<void(const UserTypeModel &)> onTapped) {
    UserTypeChips::Settings settings;
    settings.options = types;
    settings.label = [](const UserTypeModel &type) { return type.type; };
    // Types are matched by this id.
    settings.id = [](const UserTypeModel &type) { return type.id; };
    settings.choice = UserTypeChips::Choice::single;
    if (selected)
        settings.initial = {*selected};
    settings.emptyMessage = Translator::translate(UserTypeChips::emptyMessageKey);
    // Without this the tapped chip would be shown as chosen before the owner has settled on a
    // type.
    settings.followsTap = false;
    settings.onTapped = std::move(onTapped);
    return settings;
}
} // namespace

UserTypeChips::UserTypeChips(const QList<UserTypeModel> &types, const std::optional<UserTypeModel> &selected,
                             std::function<void(const UserTypeModel &)> onTapped, QWidget *parent)
    : MyChipSelector<UserTypeModel>(settingsFor(types, selected, std::move(onTapped)), parent) {}

void UserTypeChips::setSelectedType(const std::optional<UserTypeModel> &type) {
    // No type becomes an empty list, which clears the selection.
    setSelection(type ? QList<UserTypeModel>{*type} : QList<UserTypeModel>{});
}

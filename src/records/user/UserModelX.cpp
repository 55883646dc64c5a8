#include "records/user/UserModelX.h"

namespace UserModelX {

namespace {

qsizetype dashboardTypeIndex(const UserModel &user) {
    for (qsizetype i = 0; i < user.types.size(); ++i) {
        if (UserTypeModel::isKnownId(user.types[i].id))
            return i;
    }
    return user.types.isEmpty() ? -1 : 0;
}

qsizetype responsibilityIndex(const UserModel &user, const std::optional<QString> &workspaceId) {
    for (qsizetype i = 0; i < user.responsibilities.size(); ++i) {
        const WorkspaceModelPtr &workspace = user.responsibilities[i].workspace;
        if (workspace && workspace->id == workspaceId)
            return i;
    }
    return -1;
}

bool hasText(const std::optional<QString> &value) {
    return value && !value->isEmpty();
}

} // namespace

QString genderName(const UserModel &user) {
    return user.gender == QStringLiteral("M") ? QStringLiteral("Male") : QStringLiteral("Female");
}

std::optional<UserTypeModel> dashboardType(const UserModel &user) {
    const qsizetype index = dashboardTypeIndex(user);
    if (index < 0)
        return std::nullopt;
    return user.types[index];
}

void setDashboardType(UserModel &user, const UserTypeModel &type) {
    const qsizetype index = dashboardTypeIndex(user);
    if (index >= 0)
        user.types.removeAt(index);
    user.types.append(type);
}

bool hasAuthorityOn(const UserModel &user, const std::optional<UserTypeModel> &userType) {
    const auto own = dashboardType(user);
    return own && userType && own->authorityRank() > userType->authorityRank();
}

bool hasAuthorityOn(const UserModel *user, const std::optional<UserTypeModel> &userType) {
    return user && hasAuthorityOn(*user, userType);
}

const UserResponsibilityModel *currentResponsibility(const UserModel &user,
                                                     const std::optional<QString> &workspaceId) {
    const qsizetype index = responsibilityIndex(user, workspaceId);
    return index < 0 ? nullptr : &user.responsibilities[index];
}

UserResponsibilityModel *currentResponsibility(UserModel &user, const std::optional<QString> &workspaceId) {
    const qsizetype index = responsibilityIndex(user, workspaceId);
    // The non-const subscript detaches a list shared with a copy of the user,
    // so a change through the result stays in this user.
    return index < 0 ? nullptr : &user.responsibilities[index];
}

bool accountNotCompleted(const UserModel &user) {
    return !(hasText(user.userName) && hasText(user.gender) && hasText(user.imageUrl));
}

} // namespace UserModelX

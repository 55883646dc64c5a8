#include "records/workspace/AddUserPageArguments.h"

#include <QVariantMap>

namespace {

const QString kWorkspace = QStringLiteral("workspace");
const QString kUserModel = QStringLiteral("userModel");

} // namespace

QVariant AddUserPageArguments::toArgument() const {
    QVariantMap map;
    if (workspace)
        map.insert(kWorkspace, QVariant::fromValue(workspace));
    if (userModel)
        map.insert(kUserModel, QVariant::fromValue(userModel));
    return map;
}

AddUserPageArguments AddUserPageArguments::fromArgument(const QVariant &argument) {
    const QVariantMap map = argument.toMap();
    AddUserPageArguments arguments;
    arguments.workspace = map.value(kWorkspace).value<WorkspaceModelPtr>();
    arguments.userModel = map.value(kUserModel).value<UserModelPtr>();
    return arguments;
}

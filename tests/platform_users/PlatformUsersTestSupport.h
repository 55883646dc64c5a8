#pragma once

// What the platform users tests share: the registry filled with the platform
// user and workspace repositories over one scripted server, a page stack,
// the snack bars shown, a signed-in user, and small JSON fixtures.

#include "../data/DataAccessFixture.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/data/platform_users/repositories/PlatformUserRepository.h"
#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/services/SnackBarService.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "core/settings/ThemeCustomizer.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelPtr.h"
#include "records/user/UserTypeModel.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>

#include <nlohmann/json.hpp>

namespace platformusers {

using dataaccess::Reply;
using dataaccess::Request;

// The list of platform users: names in mixed case, a user in two types, one
// without a name, one without any type.
inline const QByteArray usersJson = R"([
  {"id":"u1","username":"Mona Adel","phoneNumber":"01000000001","types":[{"id":"02c86bd7-fee2-11ee-89fe-00163e2afad7","type":"ADMIN"}]},
  {"id":"u2","username":"karim","phoneNumber":"01122233344","types":[{"id":"568f488f-fee2-11ee-89fe-00163e2afad7","type":"SORTING_AGENT"},{"id":"02c86bd7-fee2-11ee-89fe-00163e2afad7","type":"ADMIN"}]},
  {"id":"u3","phoneNumber":"01555000111","isUserActivePlatformUser":0,"types":[{"id":"568f4d25-fee2-11ee-89fe-00163e2afad7","type":"DELIVERY"}]},
  {"id":"u4","username":"Sara","phoneNumber":"01000000222","types":[]},
  {"id":"u5","username":"Omar","phoneNumber":"01233344455","types":[{"id":"02c8670f-fee2-11ee-89fe-00163e2afad7","type":"SUPER_ADMIN"}]}
])";

// A workspace as the server sends it; active and verified as given.
inline nlohmann::json workspace(const QString &id, int active = 1, int verified = 1) {
    nlohmann::json json;
    json["id"] = id.toStdString();
    json["name"] = ("Lab " + id).toStdString();
    json["active"] = active;
    json["verified"] = verified;
    json["imageUrl"] = "";
    return json;
}

// One page of workspace rows with the server's total.
inline QByteArray workspacesPage(const QList<nlohmann::json> &workspaces, int total) {
    nlohmann::json page;
    page["content"] = nlohmann::json::array();
    for (const auto &item : workspaces) {
        nlohmann::json row;
        row["workSpace"] = item;
        page["content"].push_back(row);
    }
    page["totalElements"] = total;
    return QByteArray::fromStdString(page.dump());
}

// Branches "<workspace>-b1" ... of a workspace.
inline QByteArray branchesOf(const QString &workspaceId, int count) {
    nlohmann::json branches = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        nlohmann::json branch;
        branch["id"] = QStringLiteral("%1-b%2").arg(workspaceId).arg(i).toStdString();
        branch["name"] = QStringLiteral("Branch %1").arg(i).toStdString();
        branches.push_back(branch);
    }
    return QByteArray::fromStdString(branches.dump());
}

inline UserModelPtr userOfType(const UserTypeModel &type, const QString &name = QStringLiteral("Signed In")) {
    auto user = std::make_shared<UserModel>();
    user->id = QStringLiteral("me");
    user->userName = name;
    user->phoneNumber = QStringLiteral("01000000009");
    user->types = {type};
    return user;
}

// Answers by path from a table the test fills; "[]" for anything else.
class Environment {
public:
    Environment()
        : server([this](const Request &request) { return answer(request); })
        , fixture(server.url()) {
        auto &locator = serviceLocator();
        locator.reset();
        auto *data = &fixture;
        locator.registerFactory<PlatformUserRepository>([data] {
            return std::make_shared<PlatformUserRepository>(
                std::make_shared<PlatformUserRemoteDataSource>(data->mainModule));
        });
        locator.registerFactory<SetupWorkspaceRepository>([data] {
            return std::make_shared<SetupWorkspaceRepository>(
                std::make_shared<SetupWorkspaceRemoteDataSource>(data->mainModule,
                                                                 QStringLiteral("WorkSpaceID")),
                std::make_shared<MobileStorageHelper>(data->assetModule));
        });
        NavigationService::setNavigatorKey(&navigator);
        SnackBarService::setSink(
            [this](const SnackBarService::Message &message) { snackBars.append(message); });
        isLoggedIn = true;
        myUser = userOfType(UserTypeModel::superAdmin());
        // The language in force (a look's Arabic, else English).
        QCoro::waitFor(Translator::changeLanguage(ThemeCustomizer::instance().currentLanguage));
    }
    ~Environment() {
        ControllerRegistry::instance().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NavigationService::setNavigatorKey(nullptr);
        SnackBarService::setSink({});
        serviceLocator().reset();
        myUser.reset();
        isLoggedIn = false;
    }

    // The answer for a path ("GET /api/manage/users/all"), or for a path and
    // query ("GET /api/admin/workspaces?page=1&size=100").
    void answer(const QByteArray &key, Reply reply) { answers[key] = std::move(reply); }
    void answer(const QByteArray &key, const QByteArray &body) { answers[key] = Reply::json(body); }

    Reply answer(const Request &request) const {
        const QByteArray withQuery = request.method + ' ' + request.target;
        if (answers.contains(withQuery))
            return answers.value(withQuery);
        return answers.value(request.method + ' ' + request.path(), Reply::json("[]"));
    }

    // The JSON bodies the server received on this path, in order.
    QList<nlohmann::json> bodiesOf(const QByteArray &path) const {
        QList<nlohmann::json> bodies;
        for (const Request &request : server.requests()) {
            if (request.path() == path)
                bodies << nlohmann::json::parse(request.body.toStdString());
        }
        return bodies;
    }
    QStringList requestLines() const { return dataaccess::requestLines(server); }
    QStringList snackTexts() const {
        QStringList texts;
        for (const auto &message : snackBars)
            texts << message.text;
        return texts;
    }

    QHash<QByteArray, Reply> answers;
    ScriptedHttpServer server;
    dataaccess::Fixture fixture;
    NavigationService navigator;
    QList<SnackBarService::Message> snackBars;
};

} // namespace platformusers

#pragma once

// What the workspaces tests share: the controller's repository over a
// scripted loopback server that serves a list of workspaces page by page,
// a page stack and the snack bars shown.

#include "../data/DataAccessFixture.h"

#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/session/Session.h"
#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/services/SnackBarService.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace workspacestest {

using dataaccess::Reply;
using dataaccess::Request;

inline QString workspaceId(int index) {
    return QStringLiteral("ws-%1").arg(index, 3, 10, QLatin1Char('0'));
}

inline nlohmann::ordered_json workspaceJson(int index, double verified = 1, int active = 1) {
    nlohmann::ordered_json workspace;
    workspace["id"] = workspaceId(index).toStdString();
    workspace["name"] = "Lab " + std::to_string(index);
    workspace["active"] = active;
    workspace["verified"] = verified;
    return workspace;
}

// The rows [first, first + count) of a list of `total` workspaces.
inline QByteArray pageBody(int first, int count, int total) {
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    for (int index = first; index < std::min(first + count, total); ++index) {
        nlohmann::ordered_json row;
        row["workSpace"] = workspaceJson(index);
        content.push_back(row);
    }
    nlohmann::ordered_json page;
    page["content"] = content;
    page["totalElements"] = total;
    return QByteArray::fromStdString(page.dump());
}

inline int queryNumber(const Request &request, const char *name) {
    return QUrlQuery(QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1)))
        .queryItemValue(QString::fromLatin1(name))
        .toInt();
}

// Serves `total` workspaces by "page" and "size"; the other paths answer
// with an empty success unless `other` answers them.
class Environment {
public:
    explicit Environment(int total = 160, std::function<std::optional<Reply>(const Request &)> other = {})
        : server([this](const Request &request) { return answer(request); })
        , fixture(server.url())
        , m_total(total)
        , m_other(std::move(other)) {
        NavigationService::setNavigatorKey(&navigator);
        SnackBarService::setSink(
            [this](const SnackBarService::Message &message) { snackBars.append(message); });
        // Past the sign-in guard, on the workspaces list (the last page never closes).
        isLoggedIn = true;
        navigator.open(QStringLiteral("/operations/workspaces"));
    }
    ~Environment() {
        isLoggedIn = false;
        NavigationService::setNavigatorKey(nullptr);
        SnackBarService::setSink({});
    }

    std::shared_ptr<SetupWorkspaceRepository> repository() {
        auto remote = std::make_shared<SetupWorkspaceRemoteDataSource>(fixture.mainModule,
                                                                       QStringLiteral("WorkSpaceID"));
        return std::make_shared<SetupWorkspaceRepository>(
            remote, std::make_shared<MobileStorageHelper>(fixture.assetModule));
    }

    // The requests to one path, in order.
    QList<Request> requestsTo(const QByteArray &path) const {
        QList<Request> found;
        for (const auto &request : server.requests())
            if (request.path() == path)
                found << request;
        return found;
    }
    QList<Request> pageRequests() const { return requestsTo("/api/admin/workspaces"); }

    void setOther(std::function<std::optional<Reply>(const Request &)> other) { m_other = std::move(other); }

    ScriptedHttpServer server;
    dataaccess::Fixture fixture;
    NavigationService navigator;
    QList<SnackBarService::Message> snackBars;

private:
    Reply answer(const Request &request) {
        if (m_other) {
            if (auto reply = m_other(request))
                return *reply;
        }
        if (request.path() == "/api/admin/workspaces") {
            const int size = queryNumber(request, "size");
            return Reply::json(pageBody(queryNumber(request, "page") * size, size, m_total));
        }
        return Reply::json("{}");
    }

    int m_total;
    std::function<std::optional<Reply>(const Request &)> m_other;
};

} // namespace workspacestest

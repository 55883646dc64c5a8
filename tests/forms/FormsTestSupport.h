#pragma once

// What the form tests share: the workspace repository over a scripted
// server, a file dialog the test answers, a page stack with a page under
// the form, the snack bars shown, and a workspace with branches.

#include "../account/AccountTestSupport.h"

#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "records/workspace/AddUserPageArguments.h"

namespace formstest {

using accounttest::FakeFileDialogs;
using dataaccess::Reply;
using dataaccess::Request;

inline const QByteArray uploadedUrl = "http://files/workspaces/logo.png";
inline const QByteArray rolesAnswer =
    R"([{"id":"r1","name":"Chemist","active":true},{"id":"r2","name":"Manager","active":true}])";

// Roles, uploads, created records: what a server answers when all goes well.
inline Reply defaultReply(const Request &request) {
    const QByteArray path = request.path();
    if (path == "/storage/upload_file")
        return Reply::json(R"({"code":201,"message":")" + uploadedUrl + R"("})");
    if (path == "/api/roles")
        return Reply::json(rolesAnswer);
    if (path == "/api/workspace")
        return Reply::json(R"({"id":"w9","name":"Nile Lab","image_url":null})");
    if (path == "/api/branches")
        return request.method == "POST" ? Reply::text("b-17", 201) : Reply::json("");
    if (path == "/api/responsibilities/new-user")
        return Reply::json(R"({"id":"u9","phoneNumber":"01152544552"})");
    return Reply::json("");
}

inline RoleModel role(const char *id, const char *name) {
    return RoleModel{QString::fromLatin1(id), QString::fromLatin1(name), true};
}

inline BranchModelPtr branch(const QString &id, const QString &name, const QString &workspaceId) {
    auto made = std::make_shared<BranchModel>();
    made->id = id;
    made->name = name;
    made->address = made->phone = made->location = QString();
    made->workSpaceId = workspaceId;
    return made;
}

// Workspace w1 with branches b1 "Downtown", b2 "Harbour", b3 "Airport".
inline WorkspaceModelPtr workspace() {
    auto made = std::make_shared<WorkspaceModel>();
    made->id = QStringLiteral("w1");
    made->name = QStringLiteral("Nile Lab");
    made->branches = {branch("b1", "Downtown", "w1"), branch("b2", "Harbour", "w1"),
                      branch("b3", "Airport", "w1")};
    return made;
}

// A user of w1 (Manager at b1 and b2) who also works at x9 of workspace x1.
inline UserModelPtr userOfTwoWorkspaces() {
    auto user = std::make_shared<UserModel>();
    user->id = QStringLiteral("u7");
    user->phoneNumber = QStringLiteral("01099990000");
    auto other = std::make_shared<WorkspaceModel>();
    other->id = QStringLiteral("x1");
    other->name = QStringLiteral("Delta Lab");
    other->branches = {branch("x9", "Delta", "x1")};
    auto mine = std::make_shared<WorkspaceModel>();
    mine->id = QStringLiteral("w1");
    mine->name = QStringLiteral("Nile Lab");
    mine->branches = {branch("b1", "Downtown", "w1"), branch("b2", "Harbour", "w1")};
    user->responsibilities = {UserResponsibilityModel{other, role("r1", "Chemist"), 1},
                              UserResponsibilityModel{mine, role("r2", "Manager"), 1}};
    return user;
}

class Environment {
public:
    explicit Environment(ScriptedHttpServer::Script script = defaultReply)
        : server(std::move(script))
        , fixture(server.url()) {
        auto &locator = serviceLocator();
        locator.reset();
        auto *data = &fixture;
        locator.registerFactory<SetupWorkspaceRepository>([data, made = &repositories] {
            auto remote = std::make_shared<SetupWorkspaceRemoteDataSource>(data->mainModule,
                                                                           QStringLiteral("WorkSpaceID"));
            auto repository = std::make_shared<SetupWorkspaceRepository>(
                remote, std::make_shared<MobileStorageHelper>(data->assetModule));
            made->push_back(repository);
            return repository;
        });
        locator.registerSingleton<FilePickerHelper>(RegisterModule::filePickerHelper(dialogs));
        NavigationService::setNavigatorKey(&navigator);
        SnackBarService::setSink(
            [this](const SnackBarService::Message &message) { snackBars.append(message); });
        isLoggedIn = true;
        // The page the form was opened from, over the one under it.
        navigator.open(QStringLiteral("/dashboard"));
        navigator.open(QStringLiteral("/my_account"));
    }
    ~Environment() {
        // Nothing is left on the wire when the server goes.
        if (!QTest::qWaitFor([this] { return settled(); }, 10000))
            qWarning("a request was still running when the test server went");
        NavigationService::setNavigatorKey(nullptr);
        SnackBarService::setSink({});
        serviceLocator().reset();
        isLoggedIn = false;
    }

    // Opens the form's address as the opening page does, waiting for its
    // result; the form's own entry.
    const PageEntry *openForm(const QString &address, const QVariant &argument = {}) {
        PageEntry *entry = navigator.open(address, argument);
        // What an awaited push resumes with, heard directly: the tests flush
        // deferred deletions, which may drop the entry before a queued call.
        QObject::connect(entry, &PageEntry::closed, entry,
                         [result = result, closed = closed](const QVariant &value) {
                             *result = value;
                             *closed = true;
                         });
        return entry;
    }

    // Every request made so far has run to its end: each repository is
    // released once the controller and the tasks that used it are done.
    bool settled() const {
        return std::all_of(repositories.begin(), repositories.end(),
                           [](const auto &made) { return made.expired(); });
    }

    QString pictureFile(const QString &name, const QColor &color) {
        const QString path = fixture.dir.filePath(name);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        image.save(path, "PNG");
        return path;
    }

    QStringList requestLines() const { return dataaccess::requestLines(server); }
    // The requests other than the roles' read.
    QList<Request> sent() const {
        QList<Request> requests;
        for (const Request &request : server.requests())
            if (request.path() != "/api/roles")
                requests.append(request);
        return requests;
    }
    QStringList stackPaths() const {
        QStringList paths;
        for (const PageEntry *entry : navigator.stack())
            paths << entry->path();
        return paths;
    }

    std::vector<std::weak_ptr<SetupWorkspaceRepository>> repositories;
    ScriptedHttpServer server;
    dataaccess::Fixture fixture;
    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    NavigationService navigator;
    QList<SnackBarService::Message> snackBars;
    std::shared_ptr<QVariant> result = std::make_shared<QVariant>();
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

} // namespace formstest

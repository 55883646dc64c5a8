#pragma once

// What the account tests share: the registry filled with the sign-in
// repository over a scripted server and a file picker whose dialog the test
// answers, a page stack, and a signed-in user.

#include "../data/DataAccessFixture.h"
#include "../kit/AsyncGate.h"

#include "core/config/di/RegisterModule.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/FilePickerHelper.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/session/Session.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/data/sign_in/data_sources/SignInRemoteDataSource.h"
#include "core/data/sign_in/repositories/SignInRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/services/SnackBarService.h"
#include "records/user/UserModel.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQueue>

namespace accounttest {

using dataaccess::Reply;
using dataaccess::Request;

inline const QByteArray uploadedUrl = "http://files/profile/new.png";
// A current picture whose fetch is refused on the loopback (and never reaches the scripted server).
inline const QString currentPicture = QStringLiteral("http://127.0.0.1:9/old.png");

// The open-file dialog answered by the test: each answer is a path or a
// dismissal; with a gate set, the dialog stays open until the gate opens.
class FakeFileDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override {
        filters.append(extensions);
        if (gate)
            co_await qCoro(gate.data(), &AsyncGate::opened);
        co_return answers.isEmpty() ? std::optional<QString>() : answers.dequeue();
    }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }

    QQueue<std::optional<QString>> answers;
    QList<QStringList> filters;
    QPointer<AsyncGate> gate;
};

// Answers the upload with uploadedUrl and accepts the profile, unless the
// test scripts its own replies.
inline Reply defaultReply(const Request &request) {
    if (request.path() == "/storage/upload_file")
        return Reply::json(R"({"code":201,"message":")" + uploadedUrl + R"("})");
    return Reply::json("[1]");
}

inline UserModel signedInUser(std::optional<QString> userName, std::optional<QString> gender,
                              std::optional<QString> imageUrl) {
    UserModel user;
    user.id = QStringLiteral("u1");
    user.phoneNumber = QStringLiteral("01012345678");
    user.countryCode = QStringLiteral("20");
    user.userName = std::move(userName);
    user.gender = std::move(gender);
    user.imageUrl = std::move(imageUrl);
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
        locator.registerFactory<SignInRepository>([data] {
            auto remote = std::make_shared<SignInRemoteDataSource>(data->mainModule, data->assetModule);
            auto local = std::make_shared<SignInLocalDataSource>(data->database);
            return std::make_shared<SignInRepository>(
                remote, local, std::make_shared<MobileStorageHelper>(data->assetModule));
        });
        locator.registerSingleton<FilePickerHelper>(RegisterModule::filePickerHelper(dialogs));
        NavigationService::setNavigatorKey(&navigator);
        SnackBarService::setSink(
            [this](const SnackBarService::Message &message) { snackBars.append(message); });
        isLoggedIn = true;
    }
    ~Environment() {
        NavigationService::setNavigatorKey(nullptr);
        SnackBarService::setSink({});
        serviceLocator().reset();
        myUser.reset();
        isLoggedIn = false;
    }

    // A small picture file the dialog can hand out.
    QString pictureFile(const QString &name = QStringLiteral("me.png")) {
        const QString path = fixture.dir.filePath(name);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "PNG");
        return path;
    }

    QStringList requestLines() const { return dataaccess::requestLines(server); }
    // The JSON body of the profile request; empty when none was sent.
    nlohmann::json profileBody() const {
        for (const Request &request : server.requests()) {
            if (request.path() == "/api/users")
                return nlohmann::json::parse(request.body.toStdString());
        }
        return {};
    }

    ScriptedHttpServer server;
    dataaccess::Fixture fixture;
    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    NavigationService navigator;
    QList<SnackBarService::Message> snackBars;
};

// The texts of JSON string values, null as "null".
inline QString text(const nlohmann::json &value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QStringLiteral("null");
}

} // namespace accounttest

#pragma once

// A login page in a window with its real controller, its repository answered
// by a scripted server that plays both the platform server and the
// one-time-code service, and its navigation on a real page stack.
#include "../data/DataAccessFixture.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/controllers/auth/LoginController.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/data/sign_in/data_sources/SignInRemoteDataSource.h"
#include "core/data/sign_in/repositories/SignInRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/views/auth/fields/OtpPinField.h"
#include "ui/views/auth/fields/PhonePickerField.h"
#include "ui/views/auth/pages/LoginPage.h"

#include <QLineEdit>
#include <QPointer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace login {

using dataaccess::Fixture;
using dataaccess::Reply;
using dataaccess::Request;

inline constexpr auto kGoodCode = "123456";

// The platform server echoes the number it was sent as the user's number, as
// a real one does; the code service accepts only the good code.
inline Reply answer(const Request &request) {
    const QByteArray path = request.path();
    if (path == "/auth/login") {
        const auto body = nlohmann::json::parse(request.body.toStdString());
        nlohmann::json user;
        user["id"] = "u1";
        user["username"] = "Mona";
        user["phoneNumber"] = body.value("phoneNum", std::string());
        user["countryCode"] = "EG";
        // A complete account, so that the dashboard opens.
        user["gender"] = "F";
        user["imageUrl"] = "http://files/profile/mona.png";
        Reply reply = Reply::json(QByteArray::fromStdString(user.dump()));
        reply.headers = {{"authorization", "tok-new"}};
        return reply;
    }
    if (path.startsWith("/otp/verify/")) {
        const QUrlQuery query(QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1)));
        if (query.queryItemValue(QStringLiteral("pinCode")) == QLatin1String(kGoodCode))
            return Reply::json(R"({"code":200,"message":"verified"})");
        return Reply::json(R"({"code":400,"message":"The code is not correct"})");
    }
    return Reply::json("{}");
}

// One login page in a window, its repository answered by the scripted server
// and its navigation on a real page stack that starts at the login address.
class Harness {
public:
    explicit Harness(QSize size = {1000, 800}) {
        fixture = std::make_unique<Fixture>(server.url());
        server.setScript([this](const Request &request) {
            Reply reply = answer(request);
            if (request.path().startsWith(delayedPath))
                reply.delayMs = kDelayMs;
            return reply;
        });
        serviceLocator().reset();
        serviceLocator().registerFactory<SignInRepository>([this] {
            return std::make_shared<SignInRepository>(
                std::make_shared<SignInRemoteDataSource>(fixture->mainModule, fixture->assetModule),
                std::make_shared<SignInLocalDataSource>(fixture->database),
                std::make_shared<MobileStorageHelper>(fixture->assetModule));
        });
        NavigationService::setNavigatorKey(&navigation);
        navigation.open(QString::fromLatin1(Routes::login));

        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        page = new LoginPage;
        layout->addWidget(page);
        window->resize(size);
        TarvexProSnackBar::installAsSink(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(page->controller());
    }
    ~Harness() {
        SnackBarService::setSink({});
        window.reset();
        QTest::qWait(0);
        NavigationService::setNavigatorKey(nullptr);
    }

    LoginController *controller() const { return page->controller(); }
    QLineEdit *numberEdit() const { return page->phoneField()->numberEdit(); }

    void typePhone(const QString &national) { QTest::keyClicks(numberEdit(), national); }
    void press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Phone stage to code stage through the page.
    void reachCodeStage(const QString &national = QStringLiteral("1012345678")) {
        typePhone(national);
        press(page->submitButton());
        QTRY_COMPARE(controller()->requestState(), LoginController::RequestState::success);
        QVERIFY(page->otpField());
    }
    void typeCode(const QString &code) {
        for (int i = 0; i < code.size(); ++i)
            QTest::keyClick(page->otpField()->cell(i), code.at(i).toLatin1());
    }
    QStringList paths() const {
        QStringList lines;
        for (const auto &request : server.requests())
            lines << QString::fromUtf8(request.target);
        return lines;
    }
    SnackBarView *snackBar() const { return TarvexProSnackBar::current(window.get()); }
    QString currentPath() const { return navigation.current() ? navigation.current()->path() : QString(); }

    static constexpr int kDelayMs = 300;
    QByteArray delayedPath = "/none";
    ScriptedHttpServer server;
    std::unique_ptr<Fixture> fixture;
    NavigationService navigation;
    std::unique_ptr<QWidget> window;
    QPointer<LoginPage> page;
};

} // namespace login

// The login page with its real controller, offscreen, against a scripted
// server that plays both the platform server and the one-time-code service:
// what is sent for a phone number, what is refused before sending, the two
// stages of the form, the code input, the frame's breakpoints, and a page
// closed while its request is in flight.
#include "HttpSettled.h"
#include "LoginHarness.h"

#include "ui/views/auth/fields/CountryList.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/auth/AuthLayoutController.h"
#include "core/controllers/auth/LoginController.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/data/sign_in/data_sources/SignInRemoteDataSource.h"
#include "core/data/sign_in/repositories/SignInRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "core/utils/validators/MyFormValidator.h"
#include "core/utils/validators/MyLengthValidator.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/views/auth/fields/OtpPinField.h"
#include "ui/views/auth/fields/PhonePickerField.h"
#include "ui/views/auth/layout/AuthLayout.h"
#include "ui/views/auth/layout/AuthLayoutMetrics.h"
#include "ui/views/auth/layout/BlurHashBackground.h"
#include "ui/views/auth/pages/LoginPage.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace dataaccess;
using namespace login;

namespace {

// The name a screen reader reads for a widget.
QString accessibleName(QWidget *widget) {
    // The interface pointer can be null. An empty name is returned then, which the callers treat
    // the same as a control without a name.
    auto *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

// Drives the whole page through a Harness that each test builds for itself, so that server log,
// page stack and window start afresh. What lives outside the harness (session globals, controller
// registry, language) is shared between the tests, which is why init() resets the first two and a
// test that changes the language has to change it back.
class TestLoginPage : public QObject {
    Q_OBJECT
private slots:
    // The language change is a coroutine, so it is waited for here. The later tests compare
    // messages and accessible names with English literals and depend on it.
    void initTestCase() {
        // The page shows the English texts.
        QVERIFY(
            QCoro::waitFor(Translator::changeLanguage(Language::getLanguageFromCode(QStringLiteral("en")))));
    }

    // Runs before each test and each data row. Signing in fills myUser and a verified code sets
    // isLoggedIn, both global, so without the reset one row's session would satisfy the next row's
    // checks. The zero wait gives the event loop one turn, in which deferred deletions from the
    // previous test can finish.
    void init() {
        isLoggedIn = false;
        myUser.reset();
        ControllerRegistry::instance().clear();
        QTest::qWait(0);
    }

    // The full number is the dial code followed by the typed digits. sentNumber is what sign-in
    // has to receive after the "+2" rule, and codePath shows the code service getting that number
    // without its first 0, wherever it stands. For "0101234567" in Egypt: "+200101234567" becomes
    // "00101234567", then "0101234567" for sign-in and "101234567" for the code service.
    void sendsNationalFormAndCountryCode_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("national");
        QTest::addColumn<QString>("sentNumber");
        QTest::addColumn<QString>("codePath");
        // +20 and ten digits: a zero and the national number.
        QTest::newRow("EG, ten digits") << "EG"
                                        << "1012345678"
                                        << "01012345678"
                                        << "/otp/send/1012345678?countryCode=20";
        // A national number that starts with 0 leaves "00..." and loses one zero.
        QTest::newRow("EG, leading zero") << "EG"
                                          << "0101234567"
                                          << "0101234567"
                                          << "/otp/send/101234567?countryCode=20";
        // Only the first "+2" goes: +27 keeps its 7 and the plus is gone.
        QTest::newRow("ZA, +27") << "ZA"
                                 << "8212345678"
                                 << "78212345678"
                                 << "/otp/send/78212345678?countryCode=27";
        // No "+2" at all: the number goes with its plus and dial code; the
        // code service gets it without its first 0, the plus escaped.
        QTest::newRow("SA, +966") << "SA"
                                  << "5012345678"
                                  << "+9665012345678"
                                  << "/otp/send/%2B966512345678?countryCode=966";
    }
    void sendsNationalFormAndCountryCode() {
        QFETCH(QString, country);
        QFETCH(QString, national);
        QFETCH(QString, sentNumber);
        QFETCH(QString, codePath);

        Harness harness;
        // The country is chosen before typing, because the dial code decides how the same digits
        // are sent.
        harness.page->phoneField()->selectCountry(country);
        harness.reachCodeStage(national);

        // Compares the complete list, so a wrong order or an extra request fails as well: sign-in
        // comes first and the code is asked for after it.
        QCOMPARE(harness.paths(), QStringList({QStringLiteral("/auth/login"), codePath}));
        const auto body = nlohmann::json::parse(harness.server.requests().first().body.toStdString());
        QCOMPARE(QString::fromStdString(body.at("phoneNum").get<std::string>()), sentNumber);
        QCOMPARE(harness.controller()->phoneNumber(), sentNumber);
        // The scripted server echoes the number it was sent, so the stored user has to carry
        // exactly the form that went out.
        QVERIFY(myUser);
        QCOMPARE(myUser->phoneNumber, sentNumber);
        QCOMPARE(harness.snackBar()->message(), QStringLiteral("Code sent successfully"));
        // Signing in and sending a code do not open the session yet; that takes a verified code.
        QVERIFY(!isLoggedIn);
    }

    // The rule is ten digits. The row with a letter is ten characters long, so its length is right
    // and the message has to come from the check on the characters.
    void refusesNumbersBeforeSending_data() {
        QTest::addColumn<QString>("national");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Phone is required";
        QTest::newRow("nine digits") << "101234567"
                                     << "Not valid number";
        QTest::newRow("eleven digits") << "10123456789"
                                       << "Not valid number";
        QTest::newRow("a letter") << "10123a5678"
                                  << "This number is not valid,";
    }
    // Tries the button and then Enter, and expects neither to reach the server. The message has to
    // be both set and visible, and the request state has to stay at its starting value, which
    // shows that the refusal came before the controller began a request.
    void refusesNumbersBeforeSending() {
        QFETCH(QString, national);
        QFETCH(QString, message);

        Harness harness;
        harness.typePhone(national);
        harness.press(harness.page->submitButton());
        // Enter in the field takes the same path.
        QTest::keyClick(harness.numberEdit(), Qt::Key_Return);
        // A request would be under way from the press on: none was started.
        QVERIFY(httpSettled());

        QVERIFY(harness.server.requests().isEmpty());
        QCOMPARE(harness.page->phoneField()->message(), message);
        QVERIFY(harness.page->phoneField()->messageLabel()->isVisible());
        QCOMPARE(harness.controller()->requestState(), LoginController::RequestState::initial);
    }

    void enterInPhoneSendsTheCode() {
        Harness harness;
        harness.typePhone(QStringLiteral("1012345678"));
        QTest::keyClick(harness.numberEdit(), Qt::Key_Return);
        QTRY_COMPARE(harness.controller()->requestState(), LoginController::RequestState::success);
        // The two requests are sign-in and sending the code, the same pair that the submit button
        // starts.
        QCOMPARE(harness.server.requests().size(), 2);
    }

    // Checks the lock in both directions: reaching the code stage freezes number and country, and
    // the edit button gives them back and removes the code field.
    void phoneLockedWhileCodeIsOut() {
        Harness harness;
        QVERIFY(harness.page->editButton()->isHidden());
        harness.reachCodeStage();

        auto *phone = harness.page->phoneField();
        QVERIFY(harness.page->editButton()->isVisible());
        // The keys go to the locked field on purpose; the unchanged value below proves that they
        // were ignored.
        QTest::keyClicks(harness.numberEdit(), QStringLiteral("99"));
        QCOMPARE(phone->value().number, QStringLiteral("1012345678"));
        QVERIFY(!phone->countryButton()->isEnabled());
        QCOMPARE(accessibleName(harness.page->submitButton()), QStringLiteral("Verify OTP"));

        // A guarded pointer, since the code field has to be destroyed, not just hidden, when the
        // number is edited. It reads null once that has happened.
        QPointer<OtpPinField> code = harness.page->otpField();
        harness.press(harness.page->editButton());
        QCOMPARE(harness.controller()->requestState(), LoginController::RequestState::initial);
        QVERIFY(phone->isEditable());
        QVERIFY(phone->countryButton()->isEnabled());
        QVERIFY(!code);
        QVERIFY(harness.page->editButton()->isHidden());
        // The new digit is appended to the old number, so editing keeps what was typed before.
        // Eleven digits would be refused on submit, but nothing is submitted here.
        QTest::keyClicks(harness.numberEdit(), QStringLiteral("9"));
        QCOMPARE(phone->value().number, QStringLiteral("10123456789"));
        QCOMPARE(accessibleName(harness.page->submitButton()), QStringLiteral("Send OTP"));
    }

    // Once the code is out the number is locked; Enter in it goes on with the
    // code: to the first empty cell while the code is short, a new check of
    // a complete one. It never signs in again.
    void enterInLockedPhoneGoesOnWithTheCode() {
        Harness harness;
        harness.reachCodeStage();
        // Sign-in and code sending are already in the log. Later counts are taken relative to this
        // one.
        const auto sentBefore = harness.server.requests().size();
        auto *field = harness.page->otpField();

        harness.typeCode(QStringLiteral("65"));
        // Focus goes back to the phone number first, so that finding it in a code cell afterwards
        // can only be the work of Enter.
        harness.numberEdit()->setFocus();
        QTest::keyClick(harness.numberEdit(), Qt::Key_Return);
        // With "65" in cells 0 and 1, the first empty cell is number 2. The window is asked for
        // its focus widget, which works even if the window is not the active one.
        QCOMPARE(harness.window->focusWidget(), field->cell(2));
        QVERIFY(httpSettled());
        QCOMPARE(harness.server.requests().size(), sentBefore);

        // A complete but wrong code is refused; Enter checks it once more.
        for (int i = 2; i < 6; ++i)
            QTest::keyClick(field->cell(i), "4321"[i - 2]);
        // The cells now hold 654321, and the last digit has started a check. The bar is tested for
        // null before its message is read, and the wait also outlasts the earlier message about
        // the code being sent.
        QTRY_VERIFY(harness.snackBar() &&
                    harness.snackBar()->message() == QStringLiteral("The code is not correct"));
        // The first check has to be over before Enter is pressed again, so that the second request
        // can be put down to Enter alone.
        QTRY_VERIFY(!harness.controller()->verifying());
        QCOMPARE(harness.server.requests().size(), sentBefore + 1);
        harness.numberEdit()->setFocus();
        QTest::keyClick(harness.numberEdit(), Qt::Key_Return);
        QTRY_COMPARE(harness.server.requests().size(), sentBefore + 2);
        QTRY_VERIFY(!harness.controller()->verifying());
        const QString verify = QStringLiteral("/otp/verify/1012345678?countryCode=20&pinCode=654321");
        // Skips the sign-in and code requests; what remains has to be the same check twice, with
        // no new sign-in between them.
        QCOMPARE(harness.paths().mid(int(sentBefore)), (QStringList{verify, verify}));
        // In this page, success means that a code was sent. A refused code therefore leaves the
        // state as it was, and the form stays in its code stage.
        QCOMPARE(harness.controller()->requestState(), LoginController::RequestState::success);
    }

    // Checks the threshold from both sides: five digits send nothing, and the sixth starts the
    // check without the button.
    void sixthDigitVerifiesAndOpensDashboard() {
        Harness harness;
        harness.reachCodeStage();
        const auto sentBefore = harness.server.requests().size();

        harness.typeCode(QStringLiteral("12345"));
        // Waits for the network to come to rest before counting, since a request started too early
        // might otherwise not have reached the log yet.
        QVERIFY(httpSettled());
        QCOMPARE(harness.server.requests().size(), sentBefore);

        QTest::keyClick(harness.page->otpField()->cell(5), '6');
        QTRY_COMPARE(harness.currentPath(), QString::fromLatin1(Routes::dashboard));
        // One entry on the stack means that the dashboard replaced the login page, so there is no
        // login page to go back to.
        QCOMPARE(harness.navigation.stack().size(), std::size_t(1));
        QCOMPARE(harness.paths().last(),
                 QStringLiteral("/otp/verify/1012345678?countryCode=20&pinCode=123456"));
        QVERIFY(isLoggedIn);
        QCOMPARE(harness.snackBar()->message(), QStringLiteral("Code verified successfully"));
    }

    // A refused code must cost the user nothing but the code: the page, its stage and the address
    // stay, no session opens, and a correct code still gets through afterwards.
    void wrongCodeKeepsCodeStage() {
        Harness harness;
        harness.reachCodeStage();
        harness.typeCode(QStringLiteral("654321"));

        QTRY_VERIFY(harness.snackBar() &&
                    harness.snackBar()->message() == QStringLiteral("The code is not correct"));
        QCOMPARE(harness.snackBar()->background(), AdminTheme::content().danger);
        // While this is true a check is still running. It has to be false again after a refusal,
        // as the correct code is entered next.
        QVERIFY(!harness.controller()->verifying());
        QCOMPARE(harness.controller()->requestState(), LoginController::RequestState::success);
        QVERIFY(harness.page->otpField());
        QCOMPARE(harness.currentPath(), QString::fromLatin1(Routes::login));
        QVERIFY(!isLoggedIn);

        // The button takes the corrected code.
        auto *field = harness.page->otpField();
        // Empties the cells left over from the wrong code, so that the paste starts from a blank
        // field.
        for (int i = 0; i < 6; ++i)
            field->cell(i)->clear();
        // The paste fills all six cells, and the completed code alone has to lead to the
        // dashboard; no button is pressed here.
        QApplication::clipboard()->setText(QString::fromLatin1(kGoodCode));
        harness.page->otpField()->cell(0)->paste();
        QTRY_COMPARE(harness.currentPath(), QString::fromLatin1(Routes::dashboard));
    }

    // Each row names the request whose reply the server holds back, and whether the page has to be
    // in the code stage first. The address for sending a code appears twice, because the first
    // sending follows sign-in while the resend starts from its own button.
    void closedWhileRequestRuns_data() {
        QTest::addColumn<QByteArray>("delayedPath");
        QTest::addColumn<bool>("fromCodeStage");
        QTest::newRow("sign in") << QByteArray("/auth/login") << false;
        QTest::newRow("send code") << QByteArray("/otp/send/") << false;
        QTest::newRow("resend code") << QByteArray("/otp/send/") << true;
        QTest::newRow("verify code") << QByteArray("/otp/verify/") << true;
    }
    // Closes the window while a reply is outstanding. The controller has to go away, no further
    // request may follow, and neither the page stack nor the snack bar may show any effect of the
    // late reply.
    void closedWhileRequestRuns() {
        QFETCH(QByteArray, delayedPath);
        QFETCH(bool, fromCodeStage);

        Harness harness;
        if (fromCodeStage)
            harness.reachCodeStage();
        // Set after the code stage is reached, so that the requests leading up to it are answered
        // at once and just the one under test is slow.
        harness.delayedPath = delayedPath;
        // Watches the controller without owning it, so that its destruction can be seen after the
        // page is gone.
        QPointer<LoginController> controller = harness.controller();
        const auto sentBefore = harness.server.requests().size();
        if (!fromCodeStage) {
            harness.typePhone(QStringLiteral("1012345678"));
            harness.press(harness.page->submitButton());
        } else if (delayedPath.startsWith("/otp/send/")) {
            harness.press(harness.page->resendButton());
        } else {
            harness.typeCode(QString::fromLatin1(kGoodCode));
        }
        // Closing too early would test a request that was never sent, so this waits until the
        // server has seen it; the reply is then held for 300 ms. The search starts after the
        // earlier requests, as in the resend row the first code request would match at once.
        QTRY_VERIFY(std::any_of(
            harness.server.requests().begin() + qsizetype(sentBefore), harness.server.requests().end(),
            [&](const Request &request) { return request.path().startsWith(delayedPath); }));

        // Counted while the slow reply is still pending. In the sign-in row a code request would
        // normally come next, and this number shows whether it was held back.
        const qsizetype atServer = harness.server.requests().size();
        // Destroys the window and, with it, the page as its child. The harness itself lives on
        // with its server and page stack, which the checks below still read.
        harness.window.reset();
        int reported = 0;
        // Replaces the sink that showed messages in the window just destroyed. From here on each
        // message is counted, and the expected count is zero.
        SnackBarService::setSink([&reported](const SnackBarService::Message &) { ++reported; });
        QTRY_VERIFY(!controller);
        // The request on the wire ends (a sign-in write finishes): nothing more goes out.
        QVERIFY(httpSettled());
        QCOMPARE(harness.server.requests().size(), atServer);
        // Nothing acted for the closed page.
        QCOMPARE(harness.currentPath(), QString::fromLatin1(Routes::login));
        QCOMPARE(reported, 0);
    }

    // The code stage and the open country picker are needed first, because cells, resend button,
    // search field and list are among the controls to be checked.
    void everyControlHasAnAccessibleName() {
        Harness harness;
        harness.reachCodeStage();
        harness.page->phoneField()->openPicker();

        QStringList unnamed;
        int controls = 0;
        for (auto *widget : harness.page->findChildren<QWidget *>()) {
            // Buttons, line edits and item views are what a user can operate; labels and
            // containers are passed over.
            const bool interactive = qobject_cast<QAbstractButton *>(widget) ||
                                     qobject_cast<QLineEdit *>(widget) ||
                                     qobject_cast<QAbstractItemView *>(widget);
            if (!interactive)
                continue;
            ++controls;
            if (accessibleName(widget).trimmed().isEmpty())
                unnamed << QString::fromLatin1(widget->metaObject()->className());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // Phone, country, edit, six cells, resend, submit, search and list at least.
        QVERIFY(controls >= 13);
        QCOMPARE(accessibleName(harness.page->editButton()), QStringLiteral("Edit phone"));
    }

    // Changes the language under a page that is already built, and expects refresh() to renew its
    // labels and accessible names.
    void textsFollowLanguageOnRefresh() {
        Harness harness;
        harness.reachCodeStage();
        const auto &arabic = Language::getLanguageFromCode(QStringLiteral("ar"));
        QVERIFY(QCoro::waitFor(Translator::changeLanguage(arabic)));
        // What the controller does when the theme listener hears a new language.
        harness.controller()->refresh();
        const auto english = Language::getLanguageFromCode(QStringLiteral("en"));
        // The label texts are copied while Arabic is active and judged after the language has been
        // put back.
        QStringList shown;
        for (auto *text : harness.page->findChildren<QLabel *>())
            shown << text->text();
        // Restored before the checks, because a failed check returns from the function at once and
        // would leave Arabic on for the tests that follow.
        QVERIFY(QCoro::waitFor(Translator::changeLanguage(english)));

        QVERIFY2(shown.contains(QStringLiteral("تسجيل الدخول")), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(!shown.contains(QStringLiteral("Log in")));
        QVERIFY(!shown.contains(QStringLiteral("OTP")));
        // Still Arabic although the language is English again: the page has had no second refresh.
        QCOMPARE(accessibleName(harness.page->editButton()), QStringLiteral("تعديل رقم الهاتف"));
    }

    // Follows a country from the picker through to the number to be sent. The field keeps the dial
    // code with its plus, "+49", while the controller gives the country code without it, "49".
    void countryPickerSearchesRealCountries() {
        Harness harness;
        auto *phone = harness.page->phoneField();
        QCOMPARE(phone->country().isoCode, QStringLiteral("EG"));
        QCOMPARE(phone->country().dialCode, QStringLiteral("+20"));
        QCOMPARE(harness.controller()->countryCode(), QStringLiteral("20"));
        // The first country, known without the library, is the library's Egypt.
        const Country *egypt = CountryList::find(QStringLiteral("EG"));
        QVERIFY(egypt);
        QCOMPARE(phone->country().name, egypt->name);
        QCOMPARE(phone->country().dialCode, egypt->dialCode);

        auto *picker = phone->openPicker();
        auto *search = picker->findChild<QLineEdit *>();
        auto *list = picker->findChild<QListWidget *>();
        QCOMPARE(search->placeholderText(), QStringLiteral("Search country"));
        // Many entries before the search make the single hit afterwards meaningful.
        QVERIFY(list->count() > 200);
        QTest::keyClicks(search, QStringLiteral("germ"));
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().contains(QStringLiteral("Germany")));
        QVERIFY(list->item(0)->text().contains(QStringLiteral("+49")));
        // Emitted directly, because the click or key that activates an item depends on the
        // platform's style.
        emit list->itemActivated(list->item(0));

        QVERIFY(!picker->isVisible());
        QCOMPARE(phone->country().isoCode, QStringLiteral("DE"));
        QVERIFY(phone->countryButton()->text().contains(QStringLiteral("+49")));
        QCOMPARE(harness.controller()->countryCode(), QStringLiteral("49"));
        harness.typePhone(QStringLiteral("1512345678"));
        // The controller has the number as soon as it is typed, without a submit. There is no "+2"
        // in "+491512345678", so it stays whole.
        QCOMPARE(harness.controller()->phoneNumber(), QStringLiteral("+491512345678"));
    }

    // The columns count twelfths of the window's width that the card may take: 8 of 12 at 700
    // gives a box of 466 after integer division, and 3 of 12 at 2000 gives 500. Zero marks the
    // small layout, which has a scroll area in place of the card.
    void layoutFollowsBreakpoints_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns"); // 0: extra small
        QTest::newRow("xs") << 500 << 0;
        QTest::newRow("sm") << 700 << 8;
        QTest::newRow("md") << 1000 << 6;
        QTest::newRow("lg") << 1300 << 4;
        QTest::newRow("xl") << 1600 << 4;
        QTest::newRow("xxl") << 2000 << 3;
    }
    void layoutFollowsBreakpoints() {
        QFETCH(int, width);
        QFETCH(int, columns);

        // Start at another size, so the frame is rebuilt around the same form.
        Harness harness(QSize(columns == 0 ? 1000 : 500, 900));
        // Guarded, so that a form destroyed while the frame is rebuilt shows up as null. The frame
        // may change around it, but the form with its typed contents has to survive.
        QPointer<QWidget> form = harness.page->form();
        harness.window->resize(width, 900);
        // Lets the resize event and the rebuilding that follows it run before anything is
        // measured.
        QTest::qWait(50);
        // A minimum size could keep the window wider than asked; the column figures below would
        // then be worked out from the wrong width.
        QCOMPARE(harness.window->width(), width);
        QVERIFY(form);
        QVERIFY(form->isVisible());

        auto *scroll = qobject_cast<QScrollArea *>(
            harness.page->findChild<QWidget *>(QString::fromLatin1(AuthLayoutController::scrollKey)));
        auto *background = harness.page->findChild<BlurHashBackground *>();
        if (columns == 0) {
            QVERIFY(scroll && scroll->isVisible());
            QVERIFY(scroll->isAncestorOf(form));
            // Either state is accepted: the background may not exist, or it may exist but be
            // hidden. The scroll area is treated the same way in the wide layouts.
            QVERIFY(!background || !background->isVisible());
            QCOMPARE(form->mapTo(scroll->widget(), QPoint(0, 0)).y(), AuthLayoutMetrics::kSmallTopPadding);
            return;
        }
        QVERIFY(!scroll || !scroll->isVisible());
        QVERIFY(background && background->isVisible());
        // Waited for, since the picture need not be there as soon as the background is visible.
        QTRY_VERIFY(!background->picture().isNull());
        QCOMPARE(background->geometry().size(), harness.window->size());
        // The card is the form's parent. Its rectangle is mapped to window coordinates so that it
        // can be compared with the window's width.
        const QRect card(form->parentWidget()->mapTo(harness.window.get(), QPoint(0, 0)),
                         form->parentWidget()->size());
        QCOMPARE(card.top(), AuthLayoutMetrics::kCardTop);
        // QRect::right() is left plus width minus one, hence the extra 1 in the right margin. A
        // card 500 wide at 250 in a window of 1000 has its right edge at 749 and a margin of 250
        // on both sides. One pixel of difference is allowed for an odd remainder.
        QVERIFY2(qAbs(card.left() - (width - card.right() - 1)) <= 1, "centred");
        const int box = width * columns / 12;
        // The box is the upper limit. The card may be narrower by up to one side spacing on the
        // left and one on the right.
        QVERIFY2(card.width() <= box && card.width() >= box - 2 * AppStyle::sideSpacing,
                 qPrintable(QStringLiteral("card %1 wide, box %2").arg(card.width()).arg(box)));
    }
};

// Tests the code field on its own, without page, controller or server. It compares three views of
// the same code: the text in the cells, the field's code() and the value held by the form
// validator.
class TestOtpPinField : public QObject {
    Q_OBJECT
private:
    // Inside this class the name hides dataaccess::Fixture. The member order matters: members are
    // destroyed in reverse, so the window goes first and takes its child field with it while the
    // validator the field was given is still alive.
    struct Fixture {
        Fixture() {
            // Both bounds are 6, so the rule accepts a code of exactly six characters.
            MyFieldValidatorRules<QString> rules{std::make_shared<MyLengthValidator>(6, 6)};
            validator.addField<QString>(QStringLiteral("otp"), std::make_shared<TextController>(), true,
                                        QStringLiteral("otp code"), rules);
            field = new OtpPinField(&validator, QStringLiteral("otp"), &window);
            window.show();
            QApplication::setActiveWindow(&window);
            // Keyboard focus follows the active window. Without this wait,
            // QApplication::focusWidget() could be null in the typing test.
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        // Reads the text from the validator, not from the cells, to show that the field passes its
        // changes on to the form.
        QString stored() const { return validator.getController(QStringLiteral("otp"))->text(); }
        MyFormValidator validator;
        QWidget window;
        OtpPinField *field = nullptr;
    };

private slots:
    // A complete code fills the field from its first cell, even when it is pasted into cell 3, and
    // blanks around or between the digits are dropped.
    void pasteFillsEveryCell_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("into the first cell") << 0 << "123456";
        QTest::newRow("into a middle cell") << 3 << "123456";
        QTest::newRow("with blanks around") << 0 << " 12 34 56 ";
    }
    void pasteFillsEveryCell() {
        QFETCH(int, cell);
        QFETCH(QString, clipboard);
        Fixture fixture;
        QSignalSpy completed(fixture.field, &OtpPinField::completed);
        QApplication::clipboard()->setText(clipboard);
        fixture.field->cell(cell)->setFocus();
        QTest::keySequence(fixture.field->cell(cell), QKeySequence::Paste);

        QCOMPARE(fixture.field->code(), QStringLiteral("123456"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(fixture.field->cell(i)->text(), QString::number(i + 1));
        QCOMPARE(fixture.stored(), QStringLiteral("123456"));
        // Six cells change in one paste, but completion has to be reported once; more signals
        // would mean more checks of the same code.
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed.first().first().toString(), QStringLiteral("123456"));
    }

    void typingMovesOnAndBackspaceMovesBack() {
        Fixture fixture;
        auto *field = fixture.field;
        field->cell(0)->setFocus();
        // Each key goes to whichever widget has the focus, so the digits land in cells 0, 1 and 2
        // only if the focus moves on after each one.
        for (const char digit : {'4', '7', '2'})
            QTest::keyClick(QApplication::focusWidget(), digit);
        QCOMPARE(field->code(), QStringLiteral("472"));
        QCOMPARE(QApplication::focusWidget(), field->cell(3));
        // Typed as the user types: the length message stands.
        QCOMPARE(field->message(), QStringLiteral("Longer than 6 characters"));

        // On an empty cell: the digit before goes and the focus moves to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        // The focus was on the empty cell 3, so Backspace removed the 2 from cell 2 and moved
        // there. That cell is now empty itself, so the next Backspace does the same one step
        // further back and leaves "4" with the focus on cell 1.
        QCOMPARE(field->code(), QStringLiteral("47"));
        QCOMPARE(QApplication::focusWidget(), field->cell(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(field->code(), QStringLiteral("4"));
        QCOMPARE(QApplication::focusWidget(), field->cell(1));
        QCOMPARE(fixture.stored(), QStringLiteral("4"));
        // Letters are not digits.
        QTest::keyClick(QApplication::focusWidget(), 'x');
        QCOMPARE(field->code(), QStringLiteral("4"));
    }
};

// Written out because two test classes share one program and one QApplication. Each test object
// lives in its own block and is destroyed before the next one starts.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        TestLoginPage test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestOtpPinField test;
        status |= QTest::qExec(&test, argc, argv);
    }
    // Each run returns its number of failures. Combining them with OR keeps the result nonzero if
    // either class failed, but it is not a total: one failure in each still gives 1.
    return status;
}
#include "tst_login_page.moc"

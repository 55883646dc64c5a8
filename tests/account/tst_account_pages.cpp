// The picture picker and the two account pages driven offscreen: picking,
// the completion form's checks, My Account's edits, a page closed while its
// save is on the wire, accessible names and screenshots.

#include "AccountTestSupport.h"
#include "HttpSettled.h"
#include "PageLook.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/extensions/StringExtensions.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/account/AccountPage.h"
#include "ui/views/account/CompleteAccountDataPage.h"
#include "ui/views/account/ImageUploaderWidget.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace accounttest;

namespace {

// One call of the uploader's callback. A missing file means that the picture was cleared.
struct ActionCall {
    QString extension;
    std::optional<QString> file;
};

// Finds the first T below the page whose accessible name or visible text equals the given one,
// hidden widgets included, and returns null when none matches. T needs a text() method, as the
// button classes have. The names are compared in the language in force, here English.
template <typename T> T *named(const QWidget &page, const QString &accessibleName) {
    for (auto *widget : page.findChildren<T *>()) {
        if (widget->accessibleName() == accessibleName || widget->text() == accessibleName)
            return widget;
    }
    return nullptr;
}

// Handling one event can post further ones, such as layout or repaint requests, so the queue is
// emptied several times. It doesn't wait for time to pass: whatever depends on a server reply
// needs a QTRY macro instead.
void settle() {
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

} // namespace

// Each test creates its Environment before the page, so a page on the stack is destroyed first,
// while the locator, navigator and signed-in user still exist. Pages are driven through their
// widgets, and the results are read from the scripted server, the navigator and the controller.
class TestAccountPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first look is light, left to right and English. The tests find controls and messages by
    // their English texts, so a test that changes the look or the language puts this one back at
    // its end.
    void initTestCase() { pagelook::apply(pagelook::looks[0]); }

    void uploaderPicksAndClears();
    void uploaderDismissedAndWithoutExtension();
    void completionChecks_data();
    void completionChecks();
    void myAccountEditCancelAndSubmit();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void everyControlHasAName();
    void screenshots();
};

void TestAccountPages::uploaderPicksAndClears() {
    Environment env;
    AsyncGate gate;
    // With the gate set, the fake dialog suspends instead of answering at once, which gives the
    // test time to check the busy state.
    env.dialogs->gate = &gate;
    const QString picture = env.pictureFile();
    env.dialogs->answers.enqueue(picture);
    QList<ActionCall> calls;
    ImageUploaderWidget uploader(
        150,
        [&](const QString &extension, const std::optional<QString> &file) {
            calls.append({extension, file});
        },
        currentPicture);
    uploader.show();
    // The picture passed to the constructor is shown at first, and with nothing picked there is
    // nothing to close.
    QCOMPARE(uploader.shown(), ImageUploaderWidget::Shown::current);
    QVERIFY(!uploader.closeButton()->isVisible());

    uploader.editButton()->click();
    // The dialog is open: a progress circle stands in for the edit button.
    QVERIFY(uploader.controller()->busy());
    QVERIFY(uploader.progress()->isVisible());
    QVERIFY(!uploader.editButton()->isVisible());
    // The dialog was asked once, with extensions that carry no leading dot.
    QCOMPARE(env.dialogs->filters, (QList<QStringList>{{"jpg", "png", "jpeg"}}));

    gate.open();
    // Opening the gate resumes a waiting coroutine, so the pick may arrive a few event loop turns
    // later.
    QTRY_VERIFY(uploader.controller()->picked());
    QVERIFY(!uploader.progress()->isVisible());
    QVERIFY(uploader.editButton()->isVisible());
    QCOMPARE(uploader.shown(), ImageUploaderWidget::Shown::picked);
    QVERIFY(uploader.closeButton()->isVisible());
    QCOMPARE(calls.size(), 1);
    // The extension comes from the name "me.png", and the callback receives the absolute path of
    // the file.
    QCOMPARE(calls[0].extension, QStringLiteral("png"));
    QCOMPARE(calls[0].file, std::optional<QString>(QFileInfo(picture).absoluteFilePath()));

    // Closing drops the pick, goes back to the current picture and calls the callback a second
    // time, now without a file and with "jpg" as the extension.
    uploader.closeButton()->click();
    QCOMPARE(uploader.shown(), ImageUploaderWidget::Shown::current);
    QVERIFY(!uploader.controller()->picked());
    QVERIFY(!uploader.closeButton()->isVisible());
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[1].extension, QStringLiteral("jpg"));
    QCOMPARE(calls[1].file, std::nullopt);
}

void TestAccountPages::uploaderDismissedAndWithoutExtension() {
    Environment env;
    // A PNG picture under a name without a suffix. The extension is taken from the name and not
    // from the content, so "jpg" is reported for it.
    const QString bare = env.pictureFile(QStringLiteral("portrait"));
    env.dialogs->answers.enqueue(bare);
    QList<ActionCall> calls;
    ImageUploaderWidget uploader(80, [&](const QString &extension, const std::optional<QString> &file) {
        calls.append({extension, file});
    });
    uploader.show();
    // No current picture was passed in, so the uploader starts with the avatar.
    QCOMPARE(uploader.shown(), ImageUploaderWidget::Shown::avatar);

    uploader.editButton()->click();
    QTRY_VERIFY(uploader.controller()->picked());
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].extension, QStringLiteral("jpg"));
    // Without a current picture there is nothing to go back to.
    QVERIFY(!uploader.closeButton()->isVisible());

    // A dismissed dialog clears the flag but keeps the picture and tells no one.
    uploader.editButton()->click();
    // The one queued answer is used up, so the fake dialog now returns no path, which stands for a
    // dismissal.
    QTRY_VERIFY(!uploader.controller()->picked());
    QCOMPARE(uploader.shown(), ImageUploaderWidget::Shown::picked);
    QCOMPARE(calls.size(), 1);
}

// The messages are listed in a fixed order: user name, picture, gender, with "" for one that isn't
// shown. An empty request list means that the checks kept the save from reaching the server.
void TestAccountPages::completionChecks_data() {
    QTest::addColumn<bool>("userHasPicture");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<bool>("pickPicture");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("requests");

    // All three messages have to appear after one click, so the checks don't stop at the first
    // that fails.
    QTest::newRow("nothing entered") << false << ""
                                     << "" << false
                                     << QStringList{"username is required", "Please pick image",
                                                    "Please enter your gender"}
                                     << QStringList{};
    QTest::newRow("no picture for a user without one")
        << false << "Mona"
        << "F" << false << QStringList{"", "Please pick image", ""} << QStringList{};
    QTest::newRow("user with a picture needs no picker")
        << true << "Mona"
        << "F" << false << QStringList{"", "", ""} << QStringList{"PUT /api/users"};
    QTest::newRow("picked picture is uploaded first")
        << false << "Mona"
        << "M" << true << QStringList{"", "", ""}
        << QStringList{"POST /storage/upload_file", "PUT /api/users"};
}

void TestAccountPages::completionChecks() {
    QFETCH(bool, userHasPicture);
    QFETCH(QString, userName);
    QFETCH(QString, gender);
    QFETCH(bool, pickPicture);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, requests);
    Environment env;
    // An empty image address counts as having no picture, the same as a new user would have.
    myUser = std::make_shared<UserModel>(
        signedInUser(std::nullopt, QString(), userHasPicture ? currentPicture : QString()));
    env.navigator.open(QStringLiteral("/complete_account_data"));
    CompleteAccountDataPage page;
    page.show();
    // The page offers the uploader just to a user without a picture, so the rows that pick one
    // need userHasPicture to be false.
    QCOMPARE(page.imageUploader() == nullptr, userHasPicture);

    // An empty name types nothing and leaves the field untouched.
    QTest::keyClicks(page.userNameField()->lineEdit(), userName);
    if (!gender.isEmpty())
        page.genderOption(gender == "M")->click();
    if (pickPicture) {
        // The answer is queued before the click, because without a gate the dialog takes it
        // straight away.
        env.dialogs->answers.enqueue(env.pictureFile());
        page.imageUploader()->editButton()->click();
        // The save must not start before the pick has reached the controller, or the form would
        // still lack its picture.
        QTRY_VERIFY(page.controller()->pickedImage());
    }
    page.saveButton()->click();
    // When a check fails, no save is running and this passes at once. Otherwise it waits for the
    // replies, and settle() then lets the message lines update.
    QTRY_VERIFY(!page.controller()->saving());
    settle();

    // A line that doesn't exist or is hidden reads as "", so one expected list fits every variant
    // of the page.
    const auto shown = [](MyText *line) { return line && line->isVisible() ? line->text() : QString(); };
    QCOMPARE((QStringList{page.userNameField()->message(), shown(page.pictureMessage()),
                          shown(page.genderMessageLabel())}),
             messages);
    QTRY_COMPARE(env.requestLines(), requests);
    if (!requests.isEmpty()) {
        QCOMPARE(text(env.profileBody()["username"]), userName);
        QCOMPARE(text(env.profileBody()["gender"]), gender);
        QTRY_COMPARE(env.navigator.current()->path(), QStringLiteral("/dashboard"));
    }
}

void TestAccountPages::myAccountEditCancelAndSubmit() {
    Environment env;
    myUser = std::make_shared<UserModel>(
        signedInUser(QStringLiteral("Mona"), QStringLiteral("M"), currentPicture));
    env.navigator.open(QStringLiteral("/my_account"));
    AccountPage page;
    page.show();
    // The save section doesn't exist until something differs from the signed-in user, so its
    // presence is the page's sign of an edit.
    QVERIFY(!page.saveSection());

    // A new picture and "Male" for a user who is "M" both count as edits.
    env.dialogs->answers.enqueue(env.pictureFile());
    page.imageUploader()->editButton()->click();
    QTRY_VERIFY(page.saveSection());
    named<QToolButton>(page, "Edit gender")->click();
    // The click replaces the button with the gender choices. The event loop has to run before the
    // radio buttons can be found.
    settle();
    named<QRadioButton>(page, "Male")->click();
    settle();
    QVERIFY(page.saveSection());

    // Cancel puts the picture, the gender and the closed choices back.
    page.saveSection()->findChild<MyButton *>("cancel")->click();
    settle();
    QVERIFY(!page.saveSection());
    QCOMPARE(page.imageUploader()->shown(), ImageUploaderWidget::Shown::current);
    QCOMPARE(page.controller()->pickedGender(), std::optional<QString>(QStringLiteral("M")));
    // The edit button can be found again, which shows that the gender choices are closed.
    QVERIFY(named<QToolButton>(page, "Edit gender"));

    named<QToolButton>(page, "Edit gender")->click();
    settle();
    // This time no picture is picked, so the save section rests on the gender alone: "Male"
    // differs from the stored "M" as text.
    named<QRadioButton>(page, "Male")->click();
    settle();
    page.saveSection()->findChild<MyButton *>("submit")->click();
    // The cancelled picture must not be uploaded after all, so the profile is the one request
    // sent.
    QTRY_COMPARE(env.requestLines(), QStringList{"PUT /api/users"});
    // The word is cut back to its letter, so the server receives the "M" it already had.
    QCOMPARE(text(env.profileBody()["gender"]), QStringLiteral("M"));
    QCOMPARE(text(env.profileBody()["username"]), QStringLiteral("Mona"));
    QTRY_COMPARE(env.navigator.current()->path(), QStringLiteral("/dashboard"));
}

void TestAccountPages::closedWhileRequestRuns_data() {
    QTest::addColumn<bool>("completion");
    QTest::newRow("completion page") << true;
    QTest::newRow("my account") << false;
}

void TestAccountPages::closedWhileRequestRuns() {
    QFETCH(bool, completion);
    Environment env([](const Request &request) {
        Reply reply = defaultReply(request);
        reply.delayMs = 200;
        return reply;
    });
    // Name, gender and picture are all present, so the completion form passes its checks without
    // any typing, and with no upload the profile is the one request to expect.
    myUser = std::make_shared<UserModel>(
        signedInUser(QStringLiteral("Mona"), QStringLiteral("F"), currentPicture));
    env.navigator.open(QStringLiteral("/my_account"));
    // The page lives on the heap so that it can be deleted during the save. QWidget's destructor
    // is virtual, so either kind of page can be deleted through this pointer.
    QWidget *page = nullptr;
    if (completion) {
        auto *form = new CompleteAccountDataPage;
        form->show();
        form->saveButton()->click();
        page = form;
    } else {
        auto *account = new AccountPage;
        account->show();
        // My Account has no submit button until something is edited, so the name is changed first
        // and the page gets time to build its save section.
        account->controller()->changeUserName(QStringLiteral("Mina"));
        settle();
        account->saveSection()->findChild<MyButton *>("submit")->click();
        page = account;
    }
    // The page may go once the request has reached the server. The 200 ms delay holds the reply
    // back until after the deletion.
    QTRY_COMPARE(env.server.requests().size(), 1);
    delete page;
    // The save on the wire finishes; nothing more goes out.
    QVERIFY(httpSettled());
    QCOMPARE(env.server.requests().size(), 1);

    // The controller has to leave the registry along with its page, or the next page could pick up
    // the old one's entries. The user and the page stack must also be as they were before the
    // save.
    QVERIFY(!ControllerRegistry::instance().find<CompleteAccDataController>());
    QCOMPARE(myUser->userName, std::optional<QString>(QStringLiteral("Mona")));
    QCOMPARE(env.navigator.current()->path(), QStringLiteral("/my_account"));
}

void TestAccountPages::textsFollowTheLanguage_data() {
    QTest::addColumn<bool>("completion");
    QTest::addColumn<QStringList>("keys");
    // Translation keys whose texts the page shows. Their French texts have to differ from
    // everything shown in English, or the row fails.
    QTest::newRow("completion page") << true << QStringList{"complete_your_data", "user_name", "save"};
    QTest::newRow("my account") << false << QStringList{"my_account", "user_name"};
}

// A language chosen while the page is open: its title, breadcrumb and
// labels change with it.
void TestAccountPages::textsFollowTheLanguage() {
    QFETCH(bool, completion);
    QFETCH(QStringList, keys);
    Environment env;
    myUser = std::make_shared<UserModel>(signedInUser(QStringLiteral("Mona"), QStringLiteral("M"), {}));
    std::unique_ptr<QWidget> page;
    if (completion)
        page = std::make_unique<CompleteAccountDataPage>();
    else
        page = std::make_unique<AccountPage>();
    // Wide enough for the breadcrumb's trail.
    page->resize(1000, 700);
    page->show();
    // Collects the texts that would be visible if the page were, so labels in hidden parts don't
    // count.
    const auto shownTexts = [&page] {
        QStringList texts;
        for (const MyText *text : page->findChildren<MyText *>()) {
            if (text->isVisibleTo(page.get()))
                texts << text->text();
        }
        return texts;
    };
    // Taken before the change, so the test can tell a text that really changed from one that was
    // there all along.
    const QStringList english = shownTexts();

    const Language french = Language::getLanguageFromCode(QStringLiteral("fr"));
    // The new language has to be in force before notify() runs, so that the page reads French
    // texts when it updates.
    QVERIFY(QCoro::waitFor(ThemeCustomizer::changeLanguage(french)));
    ThemeCustomizer::notify();
    settle();
    const QStringList shown = shownTexts();
    for (const QString &key : keys) {
        const QString translated = Translator::translate(key);
        // Without this check, a key that has no French text of its own could pass unnoticed.
        QVERIFY2(!english.contains(translated), qPrintable(key));
        QVERIFY2(shown.contains(translated), qPrintable(key + QStringLiteral(": ") + shown.join('|')));
    }
    if (!completion) {
        // The breadcrumb shows the translated word with capitals, so the expected text goes
        // through the same conversion.
        const QString crumb =
            StringExtensions::capitalizeWords(Translator::translate(QStringLiteral("account")));
        QVERIFY2(shown.contains(crumb), qPrintable(shown.join('|')));
    }
    pagelook::apply(pagelook::looks[0]);
}

void TestAccountPages::everyControlHasAName() {
    Environment env;
    myUser = std::make_shared<UserModel>(signedInUser(std::nullopt, QString(), QString()));
    {
        // The inner block destroys this page, and with it the controller it keeps in the registry,
        // before the second user and page are set up.
        CompleteAccountDataPage page;
        page.show();
        QVERIFY2(pagelook::unnamedControls(page).isEmpty(),
                 qPrintable(pagelook::unnamedControls(page).join(", ")));
    }
    myUser = std::make_shared<UserModel>(
        signedInUser(QStringLiteral("Mona"), QStringLiteral("F"), currentPicture));
    AccountPage page;
    page.show();
    QVERIFY2(pagelook::unnamedControls(page).isEmpty(),
             qPrintable(pagelook::unnamedControls(page).join(", ")));
    // With the gender choices open and something to save.
    named<QToolButton>(page, "Edit gender")->click();
    settle();
    named<QRadioButton>(page, "Male")->click();
    settle();
    // Makes sure that cancel and submit are really on the page, so the name check that follows
    // covers them too.
    QVERIFY(page.saveSection());
    QVERIFY2(pagelook::unnamedControls(page).isEmpty(),
             qPrintable(pagelook::unnamedControls(page).join(", ")));
}

void TestAccountPages::screenshots() {
    for (const auto &look : pagelook::looks) {
        // The look is applied before the page is built, so the page starts out with the right
        // theme, language and direction.
        pagelook::apply(look);
        Environment env;
        myUser = std::make_shared<UserModel>(signedInUser(std::nullopt, QString(), QString()));
        {
            CompleteAccountDataPage page;
            const QImage shot = pagelook::grab(page, 520);
            // The grab starts at a height of 200 and then grows to what the page asks for, so more
            // than 300 shows that the content was laid out.
            QVERIFY(shot.height() > 300);
            // The pixel near the corner belongs to the background. Lightness runs from 0 to 255,
            // so below 128 counts as dark and has to agree with the look: a light page gives
            // false, which matches dark being false.
            QCOMPARE(shot.pixelColor(2, 2).lightness() < 128, look.dark);
            QVERIFY(pagelook::save(shot, QStringLiteral("complete-account-%1").arg(look.name)));
        }
        myUser =
            std::make_shared<UserModel>(signedInUser(QStringLiteral("Mona"), QStringLiteral("F"), QString()));
        AccountPage page;
        // Opens the gender choices and picks a value other than the stored "F", so the picture
        // shows the page in its fullest state, with the save section.
        page.controller()->changeGenderShown();
        page.controller()->pickGender(QStringLiteral("Male"));
        const QImage shot = pagelook::grab(page, 1100);
        QVERIFY(pagelook::save(shot, QStringLiteral("my-account-%1").arg(look.name)));
    }
    pagelook::apply(pagelook::looks[0]);
}

// Widgets need a QApplication, which this macro creates before it runs the slots when Qt Widgets
// is in use.
QTEST_MAIN(TestAccountPages)
#include "tst_account_pages.moc"

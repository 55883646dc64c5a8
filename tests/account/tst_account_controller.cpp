// The account controller against a scripted server: its start state from the
// signed-in user, what counts as an edit, and the save with its outcomes.

#include "AccountTestSupport.h"

#include "core/controllers/account/CompleteAccDataController.h"

#include <QSignalSpy>
#include <QTest>

using namespace accounttest;

namespace {

// Marks "no value" in the QString columns of the data tables, where an optional has no place. An
// empty string stays a value of its own, so a row can tell a missing name from a blank one.
const QString kAbsent = QStringLiteral("<absent>");

// Turns a table cell into what UserModel holds: kAbsent becomes nullopt, while "F" or even ""
// comes back as an optional with a value.
std::optional<QString> opt(const QString &value) {
    return value == kAbsent ? std::nullopt : std::optional<QString>(value);
}

// Runs the save to its end (the repository never throws).
void save(CompleteAccDataController &controller) {
    QCoro::waitFor(controller.completeUserProfile());
}

} // namespace

// Every test builds its Environment first, then sets myUser, then creates the controller. The
// controller takes its start state from myUser, and the Environment must outlive it because its
// destructor empties the service locator, the navigator key and myUser.
class TestAccountController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, so the two names
    // have to change together.
    void startsFromSignedInUser_data();
    void startsFromSignedInUser();
    void dataEdited_data();
    void dataEdited();
    void cancelRestoresEverything();
    void savesPictureThenProfileAndOpensDashboard();
    void failedSaveKeepsEntries_data();
    void failedSaveKeepsEntries();
    void closedWhileRequestRuns();
};

void TestAccountController::startsFromSignedInUser_data() {
    QTest::addColumn<bool>("hasUser");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("field");
    QTest::newRow("user name and gender") << true << "Mona"
                                          << "F"
                                          << "Mona";
    // A user without a name and no user at all both have to give an empty field text, not a
    // missing one.
    QTest::newRow("no user name") << true << kAbsent << "M"
                                  << "";
    QTest::newRow("no user at all") << false << kAbsent << kAbsent << "";
}

void TestAccountController::startsFromSignedInUser() {
    QFETCH(bool, hasUser);
    QFETCH(QString, userName);
    QFETCH(QString, gender);
    QFETCH(QString, field);
    Environment env;
    // Without a user, myUser stays empty, as the destructor of the previous row's Environment left
    // it.
    if (hasUser)
        myUser = std::make_shared<UserModel>(signedInUser(opt(userName), opt(gender), QString()));
    CompleteAccDataController controller;
    QCOMPARE(controller.userName(), field);
    QCOMPARE(controller.pickedGender(), opt(gender));
    QVERIFY(!controller.isDataEdited());

    // The form's one field is required under the label "username".
    const auto validation = controller.validator()->getValidation<QString>(QStringLiteral("username"));
    // A failed QVERIFY leaves the test function, so the pointer is not dereferenced below when no
    // validation is registered under that label.
    QVERIFY(validation);
    // A null string is refused with the label built into the message, and a single letter is
    // already enough to pass.
    QCOMPARE((*validation)(QString()), std::optional<QString>(QStringLiteral("username is required")));
    QCOMPARE((*validation)(QStringLiteral("x")), std::nullopt);
}

// Each step is measured against a user named "Mona" with gender "F". Gender is compared as text
// and not by meaning: "F" equals the stored value, but "Female" differs from it and counts as an
// edit.
void TestAccountController::dataEdited_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("edited");
    QTest::newRow("picture picked") << "picture" << true;
    QTest::newRow("picture cleared again") << "picture cleared" << false;
    QTest::newRow("same gender letter") << "gender F" << false;
    QTest::newRow("gender word for the same letter counts") << "gender Female" << true;
    QTest::newRow("other gender") << "gender M" << true;
    QTest::newRow("same user name") << "name Mona" << false;
    QTest::newRow("other user name") << "name Mina" << true;
}

void TestAccountController::dataEdited() {
    QFETCH(QString, step);
    QFETCH(bool, edited);
    Environment env;
    myUser =
        std::make_shared<UserModel>(signedInUser(QStringLiteral("Mona"), QStringLiteral("F"), QString()));
    CompleteAccDataController controller;
    QSignalSpy refreshes(&controller, &MyController::refreshed);
    // Everything after the first space is the value: "gender Female" gives "Female" and "name
    // Mina" gives "Mina". The picture steps ignore it.
    const QString value = step.section(' ', 1);
    // This has to be an exact match, because "picture cleared" also starts with "picture" and
    // needs its own branch.
    if (step == "picture")
        controller.pickImage(QStringLiteral("png"), QStringLiteral("/tmp/me.png"));
    else if (step == "picture cleared") {
        controller.pickImage(QStringLiteral("png"), QStringLiteral("/tmp/me.png"));
        // Clearing is a pick without a path. The "jpg" passed along must not stick, or the
        // controller would hold an extension for a picture it no longer has.
        controller.pickImage(QStringLiteral("jpg"), std::nullopt);
        QCOMPARE(controller.imageExtension(), std::nullopt);
    } else if (step.startsWith("gender"))
        controller.pickGender(value);
    else
        controller.changeUserName(value);
    QCOMPARE(controller.isDataEdited(), edited);
    // Even a step that leaves the data unedited has to emit refreshed, since the spy was attached
    // before the step ran.
    QVERIFY(!refreshes.isEmpty());
}

void TestAccountController::cancelRestoresEverything() {
    Environment env;
    myUser =
        std::make_shared<UserModel>(signedInUser(QStringLiteral("Mona"), QStringLiteral("F"), QString()));
    CompleteAccDataController controller;
    controller.pickImage(QStringLiteral("png"), QStringLiteral("/tmp/me.png"));
    controller.pickGender(QStringLiteral("Male"));
    controller.changeUserName(QStringLiteral("Mina"));
    controller.changeGenderShown();
    // Proves that the changes were taken in, so the checks after the cancel can't pass on a
    // controller that never changed.
    QVERIFY(controller.isDataEdited());

    controller.cancelAllChanges();
    QCOMPARE(controller.pickedImage(), std::nullopt);
    QCOMPARE(controller.imageExtension(), std::nullopt);
    // Cancel goes back to the signed-in user's values and not to blanks: "Male" returns to "F" and
    // "Mina" to "Mona".
    QCOMPARE(controller.pickedGender(), std::optional<QString>(QStringLiteral("F")));
    QCOMPARE(controller.userName(), QStringLiteral("Mona"));
    QVERIFY(!controller.genderChoicesShown());
    QVERIFY(!controller.isDataEdited());
}

void TestAccountController::savesPictureThenProfileAndOpensDashboard() {
    Environment env;
    myUser = std::make_shared<UserModel>(signedInUser(std::nullopt, QString(), QString()));
    // Two pages are opened so that the final stack size means something: pushing the dashboard
    // would leave three entries and swapping the top one would leave two, while replacing the
    // whole stack leaves one.
    env.navigator.open(QStringLiteral("/complete_account_data"));
    env.navigator.open(QStringLiteral("/my_account"));
    CompleteAccDataController controller;
    controller.changeUserName(QStringLiteral("Mona"));
    controller.pickGender(QStringLiteral("Male"));
    controller.pickImage(QStringLiteral("png"), env.pictureFile());

    QList<bool> savingSeen;
    // Connected after the three edits, so the list holds just the refreshes of the save itself.
    // The first must already see saving() true and the last must see it false again.
    connect(&controller, &MyController::refreshed, this, [&] { savingSeen << controller.saving(); });
    save(controller);

    // The order matters: the profile request carries the address that the upload reply returned,
    // so it can't be sent before that reply is in.
    QCOMPARE(env.requestLines(), (QStringList{"POST /storage/upload_file", "PUT /api/users"}));
    const auto body = env.profileBody();
    QCOMPARE(text(body["username"]), QStringLiteral("Mona"));
    // The picked word "Male" goes out as the letter "M", and the same letter is stored in myUser
    // below.
    QCOMPARE(text(body["gender"]), QStringLiteral("M"));
    QCOMPARE(text(body["imageUrl"]), QString::fromLatin1(uploadedUrl));

    // After the server accepts the profile, the signed-in user in memory has to match what was
    // sent, including the new picture address.
    QCOMPARE(myUser->userName, std::optional<QString>(QStringLiteral("Mona")));
    QCOMPARE(myUser->gender, std::optional<QString>(QStringLiteral("M")));
    QCOMPARE(myUser->imageUrl, std::optional<QString>(QString::fromLatin1(uploadedUrl)));
    QCOMPARE(savingSeen.first(), true);
    QCOMPARE(savingSeen.last(), false);
    QVERIFY(!controller.saving());

    // The whole stack gave way to the dashboard.
    QCOMPARE(env.navigator.stack().size(), std::size_t(1));
    QCOMPARE(env.navigator.current()->path(), QStringLiteral("/dashboard"));
    QCOMPARE(env.snackBars,
             (QList<SnackBarService::Message>{
                 {SnackBarService::Kind::success, QStringLiteral("Data updated successfully"), 4}}));
}

// Each row lets one of the two requests fail. Without a picture no upload is made, so the first
// row's upload reply goes unused and the profile's 400 text becomes the message as it is.
void TestAccountController::failedSaveKeepsEntries_data() {
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<Reply>("uploadReply");
    QTest::addColumn<Reply>("profileReply");
    QTest::addColumn<QString>("message");
    const Reply uploaded = Reply::json(R"({"code":201,"message":"http://files/profile/new.png"})");
    QTest::newRow("profile refused") << false << uploaded << Reply::text("Invalid gender", 400)
                                     << QStringLiteral("Invalid gender");
    // The upload is judged by the code inside the JSON body: 200 counts as a failure where 201 is
    // the accepted value. This message reaches the user with the "Exception: " prefix.
    QTest::newRow("upload refused") << true << Reply::json(R"({"code":200,"message":"http://x"})")
                                    << Reply::json("[1]")
                                    << QStringLiteral("Exception: Failed to upload file !");
}

void TestAccountController::failedSaveKeepsEntries() {
    QFETCH(bool, withPicture);
    QFETCH(Reply, uploadReply);
    QFETCH(Reply, profileReply);
    QFETCH(QString, message);
    // The script refers to the fetched replies by reference, so they are declared before the
    // Environment and outlive its server.
    Environment env([&](const Request &request) {
        return request.path() == "/storage/upload_file" ? uploadReply : profileReply;
    });
    myUser = std::make_shared<UserModel>(
        signedInUser(QStringLiteral("Mona"), QStringLiteral("F"), QStringLiteral("http://files/old.png")));
    env.navigator.open(QStringLiteral("/my_account"));
    CompleteAccDataController controller;
    controller.changeUserName(QStringLiteral("Mina"));
    controller.pickGender(QStringLiteral("Male"));
    const QString picture = env.pictureFile();
    if (withPicture)
        controller.pickImage(QStringLiteral("png"), picture);

    save(controller);

    // Comparing the whole list also rules out a success message next to the error.
    QCOMPARE(env.snackBars, (QList<SnackBarService::Message>{{SnackBarService::Kind::error, message, 4}}));
    QVERIFY(!controller.saving());
    QCOMPARE(controller.userName(), QStringLiteral("Mina"));
    // The entry stays the word that was picked, not the letter sent to the server, so the user can
    // correct the form and save again.
    QCOMPARE(controller.pickedGender(), std::optional<QString>(QStringLiteral("Male")));
    QCOMPARE(controller.pickedImage(), withPicture ? std::optional<QString>(picture) : std::nullopt);
    // myUser must not be touched before the server has accepted the profile, so a refused save
    // leaves all three stored values alone.
    QCOMPARE(myUser->userName, std::optional<QString>(QStringLiteral("Mona")));
    QCOMPARE(myUser->gender, std::optional<QString>(QStringLiteral("F")));
    QCOMPARE(myUser->imageUrl, std::optional<QString>(QStringLiteral("http://files/old.png")));
    QCOMPARE(env.navigator.current()->path(), QStringLiteral("/my_account"));
}

void TestAccountController::closedWhileRequestRuns() {
    Environment env([](const Request &request) {
        Reply reply = defaultReply(request);
        // The delay keeps the reply outstanding long enough for the controller to be deleted in
        // between.
        reply.delayMs = 150;
        return reply;
    });
    myUser = std::make_shared<UserModel>(
        signedInUser(QStringLiteral("Mona"), QStringLiteral("F"), QStringLiteral("http://files/old.png")));
    env.navigator.open(QStringLiteral("/my_account"));
    // Created on the heap so that the test can destroy it in the middle of its own save.
    auto *controller = new CompleteAccDataController;
    controller->changeUserName(QStringLiteral("Mina"));
    auto task = controller->completeUserProfile();
    // Waits until the server has the request. Deleting earlier could end the save before anything
    // was sent, which is a different case.
    QTRY_COMPARE(env.server.requests().size(), 1);
    delete controller;
    // Runs the coroutine to its end after its controller is gone. Past this point it may neither
    // use the controller nor change the user or the page stack.
    QCoro::waitFor(std::move(task));

    // The save reached the server, but nothing of the closed page acted on its answer.
    QCOMPARE(myUser->userName, std::optional<QString>(QStringLiteral("Mona")));
    QCOMPARE(env.navigator.current()->path(), QStringLiteral("/my_account"));
}

// Supplies main() with an application object and runs the slots. The .moc include below is needed
// because a Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAccountController)
#include "tst_account_controller.moc"

// The workspace, branch and user forms driven offscreen against a scripted
// server: their messages, the exact requests they send, what they hand back,
// the picture chooser, the user's access after a change, a form closed while
// its save is on the wire, accessible names and screenshots.

#include "FormsTestSupport.h"
#include "HttpSettled.h"

#include "../account/PageLook.h"

#include "core/controllers/ControllerRegistry.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/BranchesSelector.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/RoleSelector.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/views/account/ImageUploaderController.h"
#include "ui/views/operations/forms/AddUserScreen.h"
#include "ui/views/operations/forms/AddWorkSpacePage.h"
#include "ui/views/operations/forms/CreateBranchScreen.h"
#include "ui/views/operations/forms/FormSaveButton.h"
#include "ui/views/operations/forms/WorkspaceImagePicker.h"

#include <QLineEdit>
#include <QTest>

using namespace formstest;

namespace {

using Pairs = QStringList; // "key=value"

// Data rows carry these as int and cast back with Form(form). The order matters: screenshots()
// uses the value as an index into its list of file names, so a new form needs a name at the same
// position there.
enum class Form { workspace, branch, branchEdit, user, userEdit };

// One pass can post events that are handled in the next, hence three. This handles what is already
// pending and does not wait for a delayed reply; tests that need one use a QTRY macro instead.
void settle() {
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// Clicks the first chip with this label, which toggles it: a chosen branch chip is deselected.
// QFAIL marks the test as failed but returns from this helper alone, so the caller's code still
// runs on.
void tapChip(MyChipSelectorField *selector, const QString &label) {
    for (MyChip *chip : selector->chips()) {
        if (chip->text() == label) {
            chip->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no chip ") + label));
}

// Labels come in the order the selector lists its chips, not the order they were tapped.
QStringList chosenLabels(MyChipSelectorField *selector) {
    QStringList labels;
    for (MyChip *chip : selector->chips())
        if (chip->isChecked())
            labels << chip->text();
    return labels;
}

// A branch without an id yields an empty string, so the list keeps one entry per branch and a
// missing id shows up in the comparison.
QStringList branchIds(const QList<BranchModelPtr> &branches) {
    QStringList ids;
    for (const auto &branch : branches)
        ids << branch->id.value_or(QString());
    return ids;
}

// Builds a new record on each call, so a form that changes it cannot affect another row. The
// address and location set here are what the "edited branch" row expects back in its request body,
// since that row types just a name and a phone.
BranchModelPtr editedBranch() {
    auto edited = branch(QStringLiteral("b1"), QStringLiteral("Downtown"), QStringLiteral("w1"));
    edited->phone = QStringLiteral("01000000001");
    edited->address = QStringLiteral("1 Nile St");
    edited->location = QStringLiteral("https://maps/1");
    return edited;
}

// One form page of each kind on the environment's stack, built as the page
// factory builds it.
std::unique_ptr<FormPage> openPage(Environment &env, Form form, const QString &workspaceId = "w1") {
    // The workspaceId parameter matters to the two branch forms alone; the user forms take their
    // workspace from the page arguments and the workspace form has none.
    switch (form) {
    case Form::workspace:
        return std::make_unique<AddWorkSpacePage>(
            env.openForm(QStringLiteral("/operations/workspaces/manage_workspace/add_workspace")));
    case Form::branch:
    case Form::branchEdit: {
        // A null id leaves the query parameter out of the address altogether, while an empty but
        // non-null string would still be passed as a parameter. The row "new branch without a
        // workspace id" depends on that difference.
        const QString address = NavigationService::address(
            QStringLiteral("/operations/workspaces/manage_workspace/add_branch"),
            workspaceId.isNull() ? QueryParams() : QueryParams{{QStringLiteral("workspaceId"), workspaceId}});
        // The record to edit travels as the route's argument; an invalid QVariant opens the same
        // page for a new branch.
        const QVariant argument = form == Form::branchEdit ? QVariant::fromValue(editedBranch()) : QVariant();
        return std::make_unique<CreateBranchScreen>(*env.openForm(address, argument));
    }
    case Form::user:
    case Form::userEdit: {
        // The null user makes the page an invitation; with a user it edits that user's access in
        // the workspace.
        AddUserPageArguments arguments{workspace(), form == Form::userEdit ? userOfTwoWorkspaces() : nullptr};
        auto page = std::make_unique<AddUserScreen>(*env.openForm(
            QStringLiteral("/operations/workspaces/manage_workspace/add_user"), arguments.toArgument()));
        return page;
    }
    }
    return nullptr;
}

// Returns null when the page has no such field, for example the phone field while access is
// edited. fill() and shownMessage() use the result unchecked, so a data row may name just the
// fields its own form has.
MyTextFormField *textField(FormPage *page, const QString &name) {
    if (auto *workspacePage = qobject_cast<AddWorkSpacePage *>(page))
        return name == CreateWorkspaceController::nameField ? workspacePage->nameField() : nullptr;
    if (auto *branchPage = qobject_cast<CreateBranchScreen *>(page))
        return branchPage->field(name);
    if (auto *userPage = qobject_cast<AddUserScreen *>(page))
        return name == AddUserController::phoneField ? userPage->phoneField() : nullptr;
    return nullptr;
}

// The last cast is not checked, so the page must be one of the three form pages.
FormSaveButton *saveControl(FormPage *page) {
    if (auto *workspacePage = qobject_cast<AddWorkSpacePage *>(page))
        return workspacePage->saveControl();
    if (auto *branchPage = qobject_cast<CreateBranchScreen *>(page))
        return branchPage->saveControl();
    return qobject_cast<AddUserScreen *>(page)->saveControl();
}

// Types the "field=text" inputs (replacing what the field holds) and taps
// the role and branch chips named in "role=..." and "branches=a,b".
void fill(FormPage *page, const Pairs &inputs) {
    for (const QString &pair : inputs) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first equals sign, so a value may itself contain one:
        // "name=a=b" gives the key "name" and the value "a=b".
        const QString value = pair.section(QLatin1Char('='), 1);
        auto *userPage = qobject_cast<AddUserScreen *>(page);
        if (key == QLatin1String("role")) {
            // The role chips may not be there yet when the page opens, so this waits for them
            // before tapping. The branch chips are tapped without a wait.
            QTRY_VERIFY(!userPage->roleSelector()->chips().isEmpty());
            tapChip(userPage->roleSelector(), value);
        } else if (key == QLatin1String("branches")) {
            // Chips are tapped in the order given, and that order reaches the request:
            // "Harbour,Downtown" on a new user is sent as b2, b1. On the access form the same
            // input deselects both, because they start out chosen.
            for (const QString &label : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                tapChip(userPage->branchesSelector(), label);
        } else {
            QLineEdit *edit = textField(page, key)->lineEdit();
            // The edit forms open with text in their fields, which would otherwise stay in front
            // of what is typed. Key clicks then enter the value character by character, as a
            // keyboard would.
            edit->clear();
            QTest::keyClicks(edit, value);
        }
    }
}

// The message each named field shows: "field=message", "role=..." and
// "branches=..." for the chip selectors.
QString shownMessage(FormPage *page, const QString &key) {
    // This is null on the workspace and branch forms, so the keys "role" and "branches" belong in
    // user rows alone.
    auto *userPage = qobject_cast<AddUserScreen *>(page);
    if (key == QLatin1String("role"))
        return userPage->roleSelector()->message();
    if (key == QLatin1String("branches"))
        return userPage->branchesSelector()->message();
    return textField(page, key)->message();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a test once for each
// row of the matching _data slot. Each test builds its own Environment, so requests, snack bars
// and the page stack start fresh; the applied look and the ControllerRegistry are shared by the
// whole process.
class TestForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pagelook::apply(pagelook::looks[0]); }
    // Runs after each data row too, so that events a closed page left behind are handled before
    // the next row starts.
    void cleanup() { settle(); }

    void validationMessages_data();
    void validationMessages();
    void requestsByteForByte_data();
    void requestsByteForByte();
    void failedSaveKeepsTheFormOpen_data();
    void failedSaveKeepsTheFormOpen();
    void accessChangeIsWhatTheNextEditStartsWith();
    void dismissedSecondPickKeepsWhatIsSent();
    void breadcrumbClosesOrOpens();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
    void everyControlHasAName();
    void screenshots();
};

void TestForms::validationMessages_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<Pairs>("inputs");
    QTest::addColumn<Pairs>("messages");

    // Inside this function the name hides the branch() record builder, which the rows here do not
    // need.
    const int branch = int(Form::branch);
    QTest::newRow("workspace: empty name")
        << int(Form::workspace) << Pairs{} << Pairs{"name=Workspace Name is required"};
    QTest::newRow("branch: nothing entered")
        << branch << Pairs{}
        << Pairs{"name=User name number is required", "phone=User phone number is required",
                 "address=Address is required", "location=location url is required"};
    // "Do" has 2 characters where 3 are needed, and the phone has 10 digits where 11 are needed.
    // An entry with nothing after the equals sign expects no message: a location of one character
    // is enough.
    QTest::newRow("branch: phone one digit short, name too short")
        << branch << Pairs{"name=Do", "phone=0115254455", "address=1 St", "location=x"}
        << Pairs{"name=Longer than 3 characters", "phone=Longer than 11 characters", "address=", "location="};
    // The name has 17 characters against a limit of 15, and the phone 12 digits against 11.
    // Together with the row before, this pins the phone to exactly 11.
    QTest::newRow("branch: phone one digit long, name too long")
        << branch << Pairs{"name=Doki branch north", "phone=011525445521", "address=1 St", "location=x"}
        << Pairs{"name=Lesser than 15 characters", "phone=Lesser than 11 characters"};
    // The name has exactly 15 characters and the phone exactly 11. The address is left out on
    // purpose: the form must still fail, because the test also checks that nothing is sent.
    QTest::newRow("branch: lengths at both bounds pass, address missing")
        << branch << Pairs{"name=Doki branch nor", "phone=01152544552", "location=x"}
        << Pairs{"name=", "phone=", "address=Address is required"};
    // The lower bound of the name, again with the address missing so that the save is held back.
    QTest::newRow("branch: name of 3 passes")
        << branch << Pairs{"name=Dok", "phone=01152544552", "location=x"}
        << Pairs{"name=", "address=Address is required"};
    QTest::newRow("user: nothing chosen")
        << int(Form::user) << Pairs{}
        << Pairs{"user_phone=User phone number is required", "role=Must pick role",
                 "branches=Must pick at least one branch"};
    QTest::newRow("user: no role") << int(Form::user) << Pairs{"user_phone=01152544552", "branches=Harbour"}
                                   << Pairs{"user_phone=", "role=Must pick role", "branches="};
    QTest::newRow("user: no branch") << int(Form::user) << Pairs{"user_phone=01152544552", "role=Chemist"}
                                     << Pairs{"role=", "branches=Must pick at least one branch"};
    // The form opens with Downtown and Harbour chosen, so tapping both leaves no branch. The role
    // stays chosen and shows no message.
    QTest::newRow("access: every branch chip deselected")
        << int(Form::userEdit) << Pairs{"branches=Downtown,Harbour"}
        << Pairs{"role=", "branches=Must pick at least one branch"};
}

// Nothing is checked before the save button is pressed, and a form that
// does not pass sends nothing.
void TestForms::validationMessages() {
    QFETCH(int, form);
    QFETCH(Pairs, inputs);
    QFETCH(Pairs, messages);
    Environment env;
    auto page = openPage(env, Form(form));
    page->show();
    fill(page.get(), inputs);
    // Invalid input is already in the fields here, so an empty message shows that typing alone
    // does not trigger the checks.
    for (const QString &pair : messages)
        QCOMPARE(shownMessage(page.get(), pair.section(QLatin1Char('='), 0, 0)), QString());

    saveControl(page.get())->button()->click();
    settle();
    for (const QString &pair : messages) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        QCOMPARE(shownMessage(page.get(), key), pair.section(QLatin1Char('='), 1));
    }
    // A request that went out by mistake would reach the server a little later, so the count is
    // read after a short wait. Without it, zero could just mean "not yet".
    QTest::qWait(50);
    QCOMPARE(env.sent().size(), 0);
    QVERIFY(!*env.closed);
}

void TestForms::requestsByteForByte_data() {
    QTest::addColumn<int>("form");
    // Passed on to openPage(), which ignores it for the workspace and user forms; their rows leave
    // it null.
    QTest::addColumn<QString>("workspaceId"); // the branch form's address parameter; null: none
    QTest::addColumn<Pairs>("inputs");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("header"); // "Name: value" of the workspace header; empty: none
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("snackBar");
    QTest::addColumn<QString>("result");

    // The body is compared as bytes, so key order, explicit nulls and number format count as well:
    // "active" is 1 here but 1.0 for a branch. The id is null in the request, so the w9 in the
    // result comes from the server's answer.
    QTest::newRow("workspace without picture")
        << int(Form::workspace) << QString() << Pairs{"name=Nile Lab"} << QStringList{"POST /api/workspace"}
        << QByteArray()
        << QByteArray(R"({"id":null,"createdBy":null,"createdAt":null,"image_url":null,"name":"Nile Lab",)"
                      R"("active":1,"verified":0.0,"hasMainPriceList":null,"branches":[],"roles":[]})")
        << "Nile Lab is added successfully"
        << "workspace w9 Nile Lab";
    // The "picture" input is handled by the test itself, not by fill(). The image_url in the
    // second request is the address the upload returned, which is why the upload has to finish
    // first.
    QTest::newRow("workspace with picture: uploaded first")
        << int(Form::workspace) << QString() << Pairs{"name=Nile Lab", "picture=logo.png"}
        << QStringList{"POST /storage/upload_file", "POST /api/workspace"} << QByteArray()
        << QByteArray(R"({"id":null,"createdBy":null,"createdAt":null,)"
                      R"("image_url":"http://files/workspaces/logo.png","name":"Nile Lab",)"
                      R"("active":1,"verified":0.0,"hasMainPriceList":null,"branches":[],"roles":[]})")
        << "Nile Lab is added successfully"
        << "workspace w9 Nile Lab";
    const Pairs newBranch{"name=Doki branch", "phone=01152544552", "address=22 doki- cairo",
                          "location=https://maps/d"};
    // For a new branch the snack bar names the phone number; for an edited one it names the
    // branch.
    QTest::newRow("new branch of a workspace")
        << int(Form::branch) << "w1" << newBranch << QStringList{"POST /api/branches"}
        << QByteArray("WorkSpaceID: w1")
        << QByteArray(R"({"name":"Doki branch","address":"22 doki- cairo","phone":"01152544552",)"
                      R"("location":"https://maps/d","active":1.0,"id":null,"workSpaceId":"w1"})")
        << "01152544552 is added successfully"
        << "branch b-17 Doki branch w1";
    // With no id in the address the header is still sent, with an empty value, and the body holds
    // an empty string rather than null. The result ends in a space because the branch comes back
    // with an empty workspace id; a missing one would read "<absent>".
    QTest::newRow("new branch without a workspace id")
        << int(Form::branch) << QString() << newBranch << QStringList{"POST /api/branches"}
        << QByteArray("WorkSpaceID: ")
        << QByteArray(R"({"name":"Doki branch","address":"22 doki- cairo","phone":"01152544552",)"
                      R"("location":"https://maps/d","active":1.0,"id":null,"workSpaceId":""})")
        << "01152544552 is added successfully"
        << "branch b-17 Doki branch ";
    // An edit uses PUT and carries no workspace header. The fields that are not typed keep the
    // values from editedBranch().
    QTest::newRow("edited branch")
        << int(Form::branchEdit) << "w1" << Pairs{"name=Downtown 2", "phone=01000000002"}
        << QStringList{"PUT /api/branches"} << QByteArray()
        << QByteArray(R"({"name":"Downtown 2","address":"1 Nile St","phone":"01000000002",)"
                      R"("location":"https://maps/1","active":1.0,"id":"b1","workSpaceId":"w1"})")
        << "Downtown 2 has been updated successfully"
        << "branch b1 Downtown 2 w1";
    // The branch ids follow the order of the taps, Harbour (b2) before Downtown (b1), and not the
    // order in which the workspace lists them.
    QTest::newRow("invited user")
        << int(Form::user) << QString()
        << Pairs{"user_phone=01152544552", "role=Manager", "branches=Harbour,Downtown"}
        << QStringList{"POST /api/responsibilities/new-user"} << QByteArray("WorkSpaceID: w1")
        << QByteArray(
               R"({"phoneNumber":"01152544552","workspaceId":"w1","roleId":"r2","branchesIds":["b2","b1"]})")
        << "01152544552 is added successfully"
        << "user u9 01152544552";
    // The user also works at branch x9 of another workspace: never sent here.
    QTest::newRow("access saved untouched")
        << int(Form::userEdit) << QString() << Pairs{} << QStringList{"PUT /api/lab-user/access"}
        << QByteArray("WorkspaceID: w1")
        << QByteArray(R"({"userId":"u7","workspaceId":"w1","roleId":"r2","branchesId":["b1","b2"]})")
        << "User has been updated successfully"
        << "none";
    // Starting from b1 and b2, tapping Downtown removes b1 and tapping Airport adds b3, which
    // leaves b2 and b3. Tapping Chemist replaces Manager, so the role goes from r2 to r1. These
    // two access rows also expect the header spelled "WorkspaceID", unlike the other requests.
    QTest::newRow("access changed")
        << int(Form::userEdit) << QString() << Pairs{"role=Chemist", "branches=Downtown,Airport"}
        << QStringList{"PUT /api/lab-user/access"} << QByteArray("WorkspaceID: w1")
        << QByteArray(R"({"userId":"u7","workspaceId":"w1","roleId":"r1","branchesId":["b2","b3"]})")
        << "User has been updated successfully"
        << "none";
}

// What each form sends, what it hands back to the page that opened it, and
// the snack bar; the form's page is closed and the one below stays.
void TestForms::requestsByteForByte() {
    QFETCH(int, form);
    QFETCH(QString, workspaceId);
    QFETCH(Pairs, inputs);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, body);
    QFETCH(QString, snackBar);
    QFETCH(QString, result);
    Environment env;
    auto page = openPage(env, Form(form), workspaceId);
    page->show();
    Pairs typed;
    for (const QString &pair : inputs) {
        if (pair.startsWith(QLatin1String("picture="))) {
            // The answer has to be queued before the click, because the scripted dialog takes it
            // from there. The 8 is the length of "picture=", so what remains is the file name.
            env.dialogs->answers.enqueue(env.pictureFile(pair.mid(8), Qt::darkCyan));
            auto *picker = qobject_cast<AddWorkSpacePage *>(page.get())->imagePicker();
            picker->button()->click();
            // Saving before the picture has arrived in the picker would create the workspace
            // without it, so the save waits for the preview.
            QTRY_VERIFY(picker->previewedFile().has_value());
        } else {
            typed << pair;
        }
    }
    fill(page.get(), typed);
    saveControl(page.get())->button()->click();
    QTRY_VERIFY(*env.closed);

    const QList<Request> sent = env.sent();
    QStringList sentLines;
    for (const Request &request : sent)
        sentLines << QString::fromUtf8(request.method + ' ' + request.target);
    QCOMPARE(sentLines, lines);
    // The save itself is the last request; with a picture the upload comes before it.
    const Request &last = sent.last();
    QCOMPARE(last.body, body);
    // The name is matched without regard to case but kept as it was sent, so the comparison below
    // also checks its spelling. When no such header was sent this stays empty, which is what rows
    // with an empty header column expect.
    QByteArray workspaceHeader;
    for (const auto &[name, value] : last.headers)
        if (name.compare("WorkSpaceID", Qt::CaseInsensitive) == 0)
            workspaceHeader = name + ": " + value;
    QCOMPARE(workspaceHeader, header);
    // The table holds no expected bytes for the upload, so it is checked for the name of the
    // chosen file.
    if (lines.first() == QLatin1String("POST /storage/upload_file"))
        QVERIFY(sent.first().body.contains("filename=\"logo.png\""));

    // Asking a QVariant for a type it does not hold gives a null pointer, so the first branch that
    // matches tells which record came back. "none" remains when the form closed without one of the
    // three.
    QString handedBack = QStringLiteral("none");
    if (const auto created = env.result->value<WorkspaceModelPtr>())
        handedBack = QStringLiteral("workspace %1 %2").arg(created->id.value_or(""), created->name);
    else if (const auto branch = env.result->value<BranchModelPtr>())
        handedBack =
            QStringLiteral("branch %1 %2 %3")
                .arg(branch->id.value_or(""), branch->name, branch->workSpaceId.value_or("<absent>"));
    else if (const auto user = env.result->value<UserModelPtr>())
        handedBack = QStringLiteral("user %1 %2").arg(user->id, user->phoneNumber);
    QCOMPARE(handedBack, result);
    // Comparing the whole list also rules out a second snack bar.
    QCOMPARE(env.snackBars, (QList<SnackBarService::Message>{{SnackBarService::Kind::success, snackBar, 4}}));
    QCOMPARE(env.stackPaths(), (QStringList{"/dashboard", "/my_account"}));
}

void TestForms::failedSaveKeepsTheFormOpen_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<Pairs>("inputs");
    QTest::addColumn<QByteArray>("failingPath");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    // A refused upload creates nothing.
    QTest::newRow("workspace picture refused")
        << int(Form::workspace) << Pairs{"name=Nile Lab", "picture=logo.png"}
        << QByteArray("/storage/upload_file") << QStringList{"POST /storage/upload_file"}
        << "Exception: Failed to upload file !";
    QTest::newRow("workspace refused")
        << int(Form::workspace) << Pairs{"name=Nile Lab"} << QByteArray("/api/workspace")
        << QStringList{"POST /api/workspace"} << "Name taken";
    QTest::newRow("branch refused") << int(Form::branch)
                                    << Pairs{"name=Doki branch", "phone=01152544552",
                                             "address=22 doki- cairo", "location=https://maps/d"}
                                    << QByteArray("/api/branches") << QStringList{"POST /api/branches"}
                                    << "Name taken";
    QTest::newRow("edited branch refused")
        << int(Form::branchEdit) << Pairs{"name=Downtown 2"} << QByteArray("/api/branches")
        << QStringList{"PUT /api/branches"} << "Name taken";
    QTest::newRow("invitation refused")
        << int(Form::user) << Pairs{"user_phone=01152544552", "role=Manager", "branches=Harbour"}
        << QByteArray("/api/responsibilities/new-user") << QStringList{"POST /api/responsibilities/new-user"}
        << "Name taken";
    // Deselecting Downtown leaves Harbour chosen, so the form passes its own checks and the
    // refusal comes from the server.
    QTest::newRow("access change refused")
        << int(Form::userEdit) << Pairs{"branches=Downtown"} << QByteArray("/api/lab-user/access")
        << QStringList{"PUT /api/lab-user/access"} << "Name taken";
}

// The error snack bar with the server's words; the page stays with what was
// entered, its save control usable again, and the records it edits untouched.
void TestForms::failedSaveKeepsTheFormOpen() {
    QFETCH(int, form);
    QFETCH(Pairs, inputs);
    QFETCH(QByteArray, failingPath);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    // The refused upload gets a JSON answer with just a code and a message, and the form then
    // shows its own error text. The other paths get status 409 with plain text, which has to
    // appear word for word in the snack bar.
    Environment env([failingPath](const Request &request) {
        if (request.path() == failingPath)
            return request.path() == "/storage/upload_file" ? Reply::json(R"({"code":200,"message":"x"})")
                                                            : Reply::text("Name taken", 409);
        return defaultReply(request);
    });
    auto page = openPage(env, Form(form));
    page->show();
    Pairs typed;
    for (const QString &pair : inputs) {
        if (pair.startsWith(QLatin1String("picture="))) {
            env.dialogs->answers.enqueue(env.pictureFile(pair.mid(8), Qt::darkCyan));
            auto *picker = qobject_cast<AddWorkSpacePage *>(page.get())->imagePicker();
            picker->button()->click();
            QTRY_VERIFY(picker->previewedFile().has_value());
        } else {
            typed << pair;
        }
    }
    fill(page.get(), typed);
    FormSaveButton *save = saveControl(page.get());
    save->button()->click();
    QTRY_COMPARE(env.snackBars.size(), 1);
    QCOMPARE(env.snackBars.first(), (SnackBarService::Message{SnackBarService::Kind::error, message, 4}));
    // Gives a wrong follow-up request time to arrive, such as creating the workspace although its
    // picture was refused.
    QTest::qWait(50);
    QStringList sentLines;
    for (const Request &request : env.sent())
        sentLines << QString::fromUtf8(request.method + ' ' + request.target);
    QCOMPARE(sentLines, lines);
    QVERIFY(!*env.closed);
    // isVisibleTo() asks about visibility relative to the page, so the answer does not depend on
    // whether the window itself is on screen.
    QVERIFY(!save->spinner()->isVisibleTo(page.get()));
    QVERIFY(save->button()->isVisibleTo(page.get()));
    if (auto *branchPage = qobject_cast<CreateBranchScreen *>(page.get());
        branchPage && form == int(Form::branchEdit)) {
        // The field keeps the typed "Downtown 2" while the record still says "Downtown": what is
        // typed may reach the record after the server has accepted it, not before.
        QCOMPARE(branchPage->field(CreateBranchController::nameField)->lineEdit()->text(),
                 QStringLiteral("Downtown 2"));
        QCOMPARE(branchPage->controller()->editedBranch()->name, QStringLiteral("Downtown"));
    }
    if (auto *userPage = qobject_cast<AddUserScreen *>(page.get()); userPage && form == int(Form::userEdit)) {
        // openPage() created the user and kept no handle to it, so the record is read back from
        // the argument of the current route. That works because the form is still on top of the
        // stack.
        const UserModelPtr user =
            AddUserPageArguments::fromArgument(env.navigator.current()->argument()).userModel;
        // Entry 1 is the responsibility in the workspace being edited. Both branches must still be
        // there, although Downtown is deselected in the form.
        QCOMPARE(user->responsibilities.at(1).workspace->branches.size(), 2);
    }
    // A second press sends again.
    save->button()->click();
    // The same request is refused again, so the count doubles from 1 to 2. A save control left
    // busy after the failure would stay at 1.
    QTRY_COMPARE(env.sent().size(), lines.size() * 2);
}

// After an access change the user (the very record the users' list holds)
// has the chosen role and exactly the chosen branches here, its other
// workspace untouched; the next edit starts with them chosen.
void TestForms::accessChangeIsWhatTheNextEditStartsWith() {
    Environment env;
    const UserModelPtr user = userOfTwoWorkspaces();
    const WorkspaceModelPtr shown = workspace();
    // The argument shares the user and workspace records with this test, so changes the form makes
    // are visible through the two pointers above. It is used for both openings.
    const QVariant argument = AddUserPageArguments{shown, user}.toArgument();
    const QString address = QStringLiteral("/operations/workspaces/manage_workspace/add_user");
    {
        // The inner scope destroys the first page before the second one is opened with the same
        // argument.
        AddUserScreen page(*env.openForm(address, argument));
        page.show();
        // The phone field exists for invitations alone; while access is edited there is none.
        QVERIFY(!page.phoneField());
        QTRY_COMPARE(page.roleSelector()->chips().size(), 2);
        QCOMPARE(chosenLabels(page.roleSelector()), QStringList{"Manager"});
        QCOMPARE(chosenLabels(page.branchesSelector()), (QStringList{"Downtown", "Harbour"}));
        // Downtown and Harbour go off and Airport goes on, which leaves b3 as the single branch.
        tapChip(page.roleSelector(), QStringLiteral("Chemist"));
        tapChip(page.branchesSelector(), QStringLiteral("Downtown"));
        tapChip(page.branchesSelector(), QStringLiteral("Harbour"));
        tapChip(page.branchesSelector(), QStringLiteral("Airport"));
        page.saveControl()->button()->click();
        QTRY_VERIFY(*env.closed);
    }
    QCOMPARE(user->responsibilities.size(), 2);
    QCOMPARE(user->responsibilities.at(1).role, role("r1", "Chemist"));
    QCOMPARE(branchIds(user->responsibilities.at(1).workspace->branches), QStringList{"b3"});
    // The other workspace's role was Chemist from the start; together with branch x9 below, this
    // shows that the save changed entry 1 and left entry 0 as it was.
    QCOMPARE(user->responsibilities.at(0).role, role("r1", "Chemist"));
    QCOMPARE(branchIds(user->responsibilities.at(0).workspace->branches), QStringList{"x9"});
    // The workspace the form was opened with keeps all of its branches.
    QCOMPARE(branchIds(shown->branches), (QStringList{"b1", "b2", "b3"}));

    *env.closed = false;
    AddUserScreen again(*env.openForm(address, argument));
    again.show();
    QTRY_COMPARE(again.roleSelector()->chips().size(), 2);
    QCOMPARE(chosenLabels(again.roleSelector()), QStringList{"Chemist"});
    QCOMPARE(chosenLabels(again.branchesSelector()), QStringList{"Airport"});
    // Drops the first form's requests, so the body checked below can come from the second save
    // alone.
    env.server.clearRequests();
    again.saveControl()->button()->click();
    QTRY_VERIFY(*env.closed);
    QCOMPARE(env.sent().last().body,
             QByteArray(R"({"userId":"u7","workspaceId":"w1","roleId":"r1","branchesId":["b3"]})"));
}

// Picking again and dismissing the dialog keeps the earlier picture, shown
// and sent; picking another one shows and sends that one.
void TestForms::dismissedSecondPickKeepsWhatIsSent() {
    Environment env;
    AddWorkSpacePage page(
        env.openForm(QStringLiteral("/operations/workspaces/manage_workspace/add_workspace")));
    page.show();
    WorkspaceImagePicker *picker = page.imagePicker();
    QCOMPARE(picker->button()->accessibleName(), QStringLiteral("Pick image"));
    // The picker reports absolute paths, so the expected ones are made absolute before they are
    // compared.
    const QString first = QFileInfo(env.pictureFile(QStringLiteral("first.png"), Qt::red)).absoluteFilePath();
    const QString second =
        QFileInfo(env.pictureFile(QStringLiteral("second.png"), Qt::blue)).absoluteFilePath();

    env.dialogs->answers.enqueue(first);
    picker->button()->click();
    QTRY_COMPARE(picker->previewedFile(), std::optional<QString>(first));
    QCOMPARE(page.pickedImage(), std::optional<QString>(first));
    QCOMPARE(picker->button()->accessibleName(), QStringLiteral("Change image"));

    // An empty answer stands for a dialog dismissed without a choice.
    env.dialogs->answers.enqueue(std::nullopt);
    picker->button()->click();
    // Dismissing changes nothing that could be waited for, so the test waits until the controller
    // is no longer busy and then lets pending events run. Comparing earlier could pass before the
    // dismissal was handled.
    QTRY_VERIFY(!picker->controller()->busy());
    settle();
    QCOMPARE(picker->previewedFile(), std::optional<QString>(first));
    QCOMPARE(page.pickedImage(), std::optional<QString>(first));

    env.dialogs->answers.enqueue(second);
    picker->button()->click();
    QTRY_COMPARE(picker->previewedFile(), std::optional<QString>(second));
    // Dismissing once more after the second pick shows that the latest picture is kept, and not
    // the first one.
    env.dialogs->answers.enqueue(std::nullopt);
    picker->button()->click();
    QTRY_VERIFY(!picker->controller()->busy());
    settle();
    QCOMPARE(picker->previewedFile(), std::optional<QString>(second));

    fill(&page, {"name=Nile Lab"});
    page.saveControl()->button()->click();
    QTRY_VERIFY(*env.closed);
    const QList<Request> sent = env.sent();
    // One upload and one create request: picking a picture uploads nothing by itself, or the first
    // one would be counted as well.
    QCOMPARE(sent.size(), 2);
    QVERIFY(sent.first().body.contains("filename=\"second.png\""));
    QVERIFY(!sent.first().body.contains("first.png"));
}

// "manage workspace" closes the form without a result; "workspaces" opens
// the list over it.
void TestForms::breadcrumbClosesOrOpens() {
    Environment env;
    auto page = openPage(env, Form::user);
    page->resize(1200, 600);
    page->show();
    // The simulated clicks go to the middle of each entry, so the header must be laid out before
    // they are sent.
    settle();
    const QList<QWidget *> entries = page->header()->breadcrumb()->clickableEntries();
    QCOMPARE(entries.size(), 3); // home, workspaces, manage workspace
    QTest::mouseClick(entries.at(1), Qt::LeftButton);
    QCOMPARE(env.stackPaths().last(), QStringLiteral("/operations/workspaces"));
    // Takes the list off again, so that the form is the current page for the second click.
    env.navigator.pop();
    // The entries are fetched anew instead of reusing the pointers from before the navigation.
    QTest::mouseClick(page->header()->breadcrumb()->clickableEntries().at(2), Qt::LeftButton);
    QTRY_VERIFY(*env.closed);
    // An invalid result lets the page below tell a form that was left from one that saved.
    QVERIFY(!env.result->isValid());
    QCOMPARE(env.stackPaths(), (QStringList{"/dashboard", "/my_account"}));
}

void TestForms::closedWhileRequestRuns_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<Pairs>("inputs");
    QTest::newRow("workspace") << int(Form::workspace) << Pairs{"name=Nile Lab"};
    QTest::newRow("new branch") << int(Form::branch)
                                << Pairs{"name=Doki branch", "phone=01152544552", "address=22 doki- cairo",
                                         "location=https://maps/d"};
    QTest::newRow("edited branch") << int(Form::branchEdit) << Pairs{"name=Downtown 2"};
    QTest::newRow("invited user") << int(Form::user)
                                  << Pairs{"user_phone=01152544552", "role=Manager", "branches=Harbour"};
    QTest::newRow("access change") << int(Form::userEdit) << Pairs{"branches=Downtown"};
}

// The user leaves the form while its save is on the wire: when the answer
// comes, nothing else closes, no snack bar shows, nothing touches the page.
void TestForms::closedWhileRequestRuns() {
    QFETCH(int, form);
    QFETCH(Pairs, inputs);
    // The delay keeps the save unanswered while the page is closed and destroyed. The roles are
    // exempt because fill() needs their chips before anything can be saved.
    Environment env([](const Request &request) {
        Reply reply = defaultReply(request);
        if (request.path() != "/api/roles")
            reply.delayMs = 300;
        return reply;
    });
    auto page = openPage(env, Form(form));
    page->show();
    fill(page.get(), inputs);
    // Holding the shared record keeps it alive after the page is gone, so the check at the end can
    // still read it. The workspace and user rows leave it null and skip that check.
    BranchModelPtr edited;
    if (auto *branchPage = qobject_cast<CreateBranchScreen *>(page.get()))
        edited = branchPage->controller()->editedBranch();
    saveControl(page.get())->button()->click();
    // Checked straight after the click without a wait: the spinner has to appear at once, before
    // any answer.
    QVERIFY(saveControl(page.get())->spinner()->isVisibleTo(page.get()));
    // The request must have reached the server before the form is left; otherwise the test would
    // cover a save that was never sent.
    QTRY_COMPARE(env.sent().size(), 1);
    // Popping the route and then destroying the page leaves the pending save with no page to
    // return to.
    QVERIFY(env.navigator.pop());
    page.reset();
    // The answer has come and the save that asked for it has ended; nothing
    // more went out.
    QTRY_VERIFY(env.settled());
    settle();
    QVERIFY(httpSettled());
    QCOMPARE(env.sent().size(), 1);

    QVERIFY(*env.closed);
    // The save succeeded on the server, but the form was left first, so the opener gets no record
    // and no snack bar tells of it.
    QVERIFY(!env.result->isValid());
    QCOMPARE(env.snackBars, QList<SnackBarService::Message>{});
    QCOMPARE(env.stackPaths(), (QStringList{"/dashboard", "/my_account"}));
    // The registry outlives the pages, so a controller still found here would have been kept by
    // the finished save and could be picked up by the next form.
    QVERIFY(!ControllerRegistry::instance().find<CreateWorkspaceController>());
    QVERIFY(!ControllerRegistry::instance().find<CreateBranchController>());
    QVERIFY(!ControllerRegistry::instance().find<AddUserController>());
    // The server took the change: the listed branch shows it all the same.
    if (edited)
        QCOMPARE(edited->name, QStringLiteral("Downtown 2"));
}

void TestForms::everyControlHasAName() {
    for (const Form form : {Form::workspace, Form::branch, Form::branchEdit, Form::user, Form::userEdit}) {
        Environment env;
        auto page = openPage(env, form);
        page->resize(1000, 700);
        page->show();
        // The role chips arrive after the page is shown; without the wait they would be missing
        // from the check.
        if (auto *userPage = qobject_cast<AddUserScreen *>(page.get()))
            QTRY_COMPARE(userPage->roleSelector()->chips().size(), 2);
        // The workspace page is checked both before and after a picture is chosen, because the
        // picker button changes its name from "Pick image" to "Change image".
        if (auto *workspacePage = qobject_cast<AddWorkSpacePage *>(page.get())) {
            QVERIFY2(pagelook::unnamedControls(*page).isEmpty(),
                     qPrintable(pagelook::unnamedControls(*page).join(", ")));
            env.dialogs->answers.enqueue(env.pictureFile(QStringLiteral("logo.png"), Qt::darkCyan));
            workspacePage->imagePicker()->button()->click();
            QTRY_VERIFY(workspacePage->imagePicker()->previewedFile());
        }
        // The empty forms now show their messages, while the two edit forms hold valid data and
        // start saving. The second check therefore covers both of those states.
        saveControl(page.get())->button()->click();
        settle();
        QVERIFY2(pagelook::unnamedControls(*page).isEmpty(),
                 qPrintable(pagelook::unnamedControls(*page).join(", ")));
    }
}

// The three forms after a save with nothing entered, so that every message
// shows; the user form also in edit mode.
void TestForms::screenshots() {
    for (const auto &look : pagelook::looks) {
        pagelook::apply(look);
        for (const Form form : {Form::workspace, Form::branch, Form::user, Form::userEdit}) {
            Environment env;
            auto page = openPage(env, form);
            if (auto *userPage = qobject_cast<AddUserScreen *>(page.get())) {
                // Waits for the role chips, so that the picture shows them and does not depend on
                // timing.
                QTRY_COMPARE(userPage->roleSelector()->chips().size(), 2);
                // The access form opens with valid data. Deselecting both branches makes the save
                // fail its checks, so that the message shows in the picture.
                if (form == Form::userEdit)
                    fill(page.get(), {"branches=Downtown,Harbour"});
            }
            saveControl(page.get())->button()->click();
            settle();
            if (auto *workspacePage = qobject_cast<AddWorkSpacePage *>(page.get()))
                QVERIFY(workspacePage->imagePicker()->button()->isVisibleTo(page.get()));
            const QImage shot = pagelook::grab(*page, 1000);
            // A pixel near the corner shows the page background. Lightness runs from 0 to 255, so
            // below 128 counts as dark, and this has to agree with the look that was applied.
            QCOMPARE(shot.pixelColor(2, 2).lightness() < 128, look.dark);
            // Indexed by the enum value, so "branch-edit" holds its place although that form is
            // not pictured here. Form::userEdit is 4 and gives "user-access".
            static const char *names[] = {"workspace", "branch", "branch-edit", "user", "user-access"};
            QVERIFY(pagelook::save(shot, QStringLiteral("form-%1-%2").arg(names[int(form)], look.name)));
        }
    }
    // The look applies to the whole process, so the one set in initTestCase() is put back.
    pagelook::apply(pagelook::looks[0]);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because a Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"

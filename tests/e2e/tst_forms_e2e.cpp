// The workspace, branch and user forms through the console's real window
// against txp-server: workspaces created with and without a picture are in
// the server's workspaces listing; a branch is created and edited; a user is
// invited with a role and two branches, the access is changed to one branch,
// and the form opened again (from the record in hand and from the server's
// users' list) shows exactly that branch chosen.
#include "ConsoleDriver.h"
#include "MemoryKeyStore.h"
#include "ServerProcess.h"
#include "TestImages.h"

#include "core/config/di/ServiceLocator.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/navigation/NavigationService.h"
#include "records/user/UserModelX.h"
#include "records/workspace/AddUserPageArguments.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/PageStackView.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/BranchesSelector.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/RoleSelector.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/views/operations/forms/AddUserScreen.h"
#include "ui/views/operations/forms/AddWorkSpacePage.h"
#include "ui/views/operations/forms/CreateBranchScreen.h"
#include "ui/views/operations/forms/FormSaveButton.h"
#include "ui/views/operations/forms/WorkspaceImagePicker.h"

#include <QCoroTask>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using ConsoleDriver::kAdministrator;

namespace {

constexpr int kServerAnswerMs = 10000;

// Runs an event loop until the task ends, so network replies still arrive while the test stands at
// this line.
template <typename T> T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

void type(MyTextFormField *field, const QString &text) {
    // Typing adds to the present text, so clearing first lets the same helper fill an empty form
    // and replace a value in an edit form.
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

// Clicks the first chip with exactly this label, and returns false when there is none. The click
// toggles the chip: tapping a chosen branch takes it out of the choice.
bool tap(MyChipSelectorField *selector, const QString &label) {
    for (MyChip *chip : selector->chips()) {
        if (chip->text() == label) {
            QTest::mouseClick(chip, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// The labels come in the order of the chips, not of the taps, so comparisons with this list depend
// on the order as well as the content.
QStringList chosen(MyChipSelectorField *selector) {
    QStringList labels;
    for (MyChip *chip : selector->chips())
        if (chip->isChecked())
            labels << chip->text();
    return labels;
}

} // namespace

// The test functions run in the order of their declaration and build on each other in one window
// and one session. The workspace test leaves m_plain, the branch test adds two branches to it, and
// the user test needs both. Running a later function alone stops at its first check.
class TestFormsEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void workspacesWithAndWithoutPicture();
    void branchCreatedAndEdited();
    void userInvitedAndAccessChanged();

private:
    // Opens the address by the page stack, the way the pages that open the
    // forms do; the form's widget once it shows.
    template <typename Page> Page *open(const QString &address, const QVariant &argument = {}) {
        *m_result = QVariant();
        *m_closed = false;
        // The page's result as its entry hands it over when it leaves the
        // stack (what an awaited push resumes with).
        PageEntry *entry = m_window->navigation()->open(address, argument);
        // The result is stored before the flag is set, so once saved() sees the flag, m_result is
        // complete. A page that closes without a result leaves an invalid QVariant. Both were
        // cleared before the page opened, so an earlier form's result cannot be taken for this
        // one's.
        connect(entry, &PageEntry::closed, this,
                [result = m_result, closed = m_closed](const QVariant &value) {
                    *result = value;
                    *closed = true;
                });
        // Lets the event loop show the new page before the current frame is searched for it.
        QTest::qWait(50);
        MyLayout *frame = ConsoleDriver::frameOf(*m_window);
        return frame ? frame->findChild<Page *>() : nullptr;
    }
    // The form closed itself (with or without a result); otherwise says
    // which pages stand.
    bool saved() {
        // Only waits for the page to leave the stack. It is therefore also true after a plain
        // pop(), and callers check m_result or the server's records to know what was stored.
        if (QTest::qWaitFor([this] { return *m_closed; }, kServerAnswerMs))
            return true;
        QStringList paths;
        for (const PageEntry *entry : m_window->navigation()->stack())
            paths << entry->path();
        std::fprintf(
            stderr, "%s\n",
            qPrintable(QStringLiteral("The form did not close; pages: ") + paths.join(QLatin1String(", "))));
        return false;
    }
    std::shared_ptr<SetupWorkspaceRepository> repository() {
        return serviceLocator().get<SetupWorkspaceRepository>();
    }
    // The workspace as the server's workspaces listing gives it, page by page.
    WorkspaceModelPtr listed(const QString &id) {
        // Asks for pages of 55 until the id turns up, and gives up with null on a failure or an
        // empty page. With 60 workspaces and no match, page 0 brings 55 rows, page 1 brings 5, and
        // the empty page 2 ends the loop.
        for (int page = 0;; ++page) {
            const auto answer = await(repository()->getWorkspaces(page, 55));
            if (answer.isFailure() || answer.value().first.isEmpty())
                return nullptr;
            for (const WorkspaceWrapper &row : answer.value().first)
                if (row.workSpace->id == id)
                    return row.workSpace;
        }
    }
    // Reads the list from the server on each call and returns a separate copy, so the record
    // shares no object with one that a form was given earlier.
    UserModelPtr listedUser(const QString &workspaceId, const QString &userId) {
        const auto users = await(repository()->getUsers(workspaceId));
        if (users.isFailure())
            return nullptr;
        for (const UserModel &user : users.value())
            if (user.id == userId)
                return std::make_shared<UserModel>(user);
        return nullptr;
    }

    // Lives as long as the test object, so the server is still there while cleanupTestCase() takes
    // the console down.
    std::unique_ptr<ServerProcess> m_server;
    QTemporaryDir m_dir;
    // Becomes null by itself when the window is destroyed.
    QPointer<MyApp> m_window;
    std::shared_ptr<QVariant> m_result = std::make_shared<QVariant>();
    std::shared_ptr<bool> m_closed = std::make_shared<bool>(false);
    // The bytes of the picked file, kept to compare with what the server gives back.
    QByteArray m_picture;
    // The workspace without a picture. It stays null unless the workspace test reached its end,
    // which the later tests check first.
    WorkspaceModelPtr m_plain;
    // In order of creation, North before South; the branch test edits the first.
    QList<BranchModelPtr> m_branches;
};

void TestFormsEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    // The file has to exist before start-up, because its path goes into the start options as the
    // answer of the open-file dialog.
    m_picture = pngOf(QSize(12, 12), Qt::darkMagenta);
    const QString picture = m_dir.filePath(QStringLiteral("lab-logo.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(m_picture) == m_picture.size());
    // Closing writes out what QFile still buffers, so the console reads the whole picture.
    file.close();
    m_window = QCoro::waitFor(AppStartup::run(
        ConsoleDriver::startOptions(m_dir.path(), std::make_shared<MemoryKeyStore>(), picture)));
    QVERIFY(m_window);
    m_window->resize(1280, 800);
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));
}

void TestFormsEndToEnd::cleanupTestCase() {
    // The window goes first, while the controllers and services its pages may use still exist.
    // Deleting a null pointer does nothing, so this also holds when start-up failed.
    delete m_window;
    ConsoleDriver::resetConsole();
}

void TestFormsEndToEnd::workspacesWithAndWithoutPicture() {
    const QString address = QStringLiteral("/operations/workspaces/manage_workspace/add_workspace");
    QList<WorkspaceModelPtr> created;
    // The order matters below: created[0] is the workspace with the picture and created[1] the one
    // without.
    for (const bool withPicture : {true, false}) {
        auto *page = open<AddWorkSpacePage>(address);
        QVERIFY(page);
        if (withPicture) {
            QTest::mouseClick(page->imagePicker()->button(), Qt::LeftButton);
            // The dialog answers through a coroutine, so the preview is waited for and not read
            // right after the click.
            QVERIFY(QTest::qWaitFor([&] { return page->imagePicker()->previewedFile().has_value(); }));
            ConsoleDriver::saveScreenshot(m_window, QStringLiteral("forms-e2e-workspace-picked"));
        }
        type(page->nameField(),
             withPicture ? QStringLiteral("E2E Picture Lab") : QStringLiteral("E2E Plain Lab"));
        QTest::mouseClick(page->saveControl()->button(), Qt::LeftButton);
        QVERIFY(saved());
        const auto workspace = m_result->value<WorkspaceModelPtr>();
        QVERIFY(workspace && workspace->id);
        created << workspace;
        // The closed form has to uncover the dashboard, so no page of an earlier round is left on
        // the stack.
        QCOMPARE(m_window->navigation()->current()->path(), QStringLiteral("/dashboard"));
    }

    const WorkspaceModelPtr pictured = listed(*created[0]->id);
    const WorkspaceModelPtr plain = listed(*created[1]->id);
    QVERIFY(pictured && plain);
    QCOMPARE(pictured->name, QStringLiteral("E2E Picture Lab"));
    QCOMPARE(plain->name, QStringLiteral("E2E Plain Lab"));
    // The server lists a missing picture as an empty text, which differs from an optional without
    // a value.
    QCOMPARE(plain->imageUrl, std::optional<QString>(QString()));
    QVERIFY(pictured->imageUrl && !pictured->imageUrl->isEmpty());
    // The stored picture is the picked file.
    QNetworkAccessManager manager;
    // Fetched by a network manager of the test's own, so nothing the console holds in memory can
    // stand in for the server's answer.
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(*pictured->imageUrl)));
    QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, kServerAnswerMs));
    QCOMPARE(reply->readAll(), m_picture);
    reply->deleteLater();
    m_plain = created[1];
}

void TestFormsEndToEnd::branchCreatedAndEdited() {
    QVERIFY(m_plain);
    const QString address =
        NavigationService::address(QStringLiteral("/operations/workspaces/manage_workspace/add_branch"),
                                   {{QStringLiteral("workspaceId"), *m_plain->id}});
    for (const QString &name : {QStringLiteral("North"), QStringLiteral("South")}) {
        auto *page = open<CreateBranchScreen>(address);
        QVERIFY(page);
        type(page->field(CreateBranchController::nameField), name + QStringLiteral(" branch"));
        // The number of branches made so far is the last digit, which keeps the numbers apart:
        // North gets 01152544550 and South 01152544551.
        type(page->field(CreateBranchController::phoneField),
             QStringLiteral("0115254455") + QString::number(m_branches.size()));
        type(page->field(CreateBranchController::addressField), QStringLiteral("22 doki- cairo"));
        type(page->field(CreateBranchController::locationField), QStringLiteral("https://maps/") + name);
        QTest::mouseClick(page->saveControl()->button(), Qt::LeftButton);
        QVERIFY(saved());
        const auto branch = m_result->value<BranchModelPtr>();
        QVERIFY(branch && branch->id && !branch->id->isEmpty());
        // Both sides are optional, and m_plain->id is known to hold a value because the workspace
        // test checked it.
        QCOMPARE(branch->workSpaceId, m_plain->id);
        m_branches << branch;
    }

    // The manage workspace page hands its own branch record to the edit form.
    const BranchModelPtr north = m_branches.first();
    // Address and page are the same as for creating; the record passed as the argument makes it an
    // edit, which the filled-in name confirms.
    auto *edit = open<CreateBranchScreen>(address, QVariant::fromValue(north));
    QVERIFY(edit);
    QCOMPARE(edit->field(CreateBranchController::nameField)->lineEdit()->text(),
             QStringLiteral("North branch"));
    type(edit->field(CreateBranchController::nameField), QStringLiteral("North gate"));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("forms-e2e-branch-edit"));
    QTest::mouseClick(edit->saveControl()->button(), Qt::LeftButton);
    QVERIFY(saved());
    // The variant carried a shared pointer, so north is the very object the form received. This
    // checks that saving updated that object, and the next line checks the result.
    QCOMPARE(north->name, QStringLiteral("North gate"));
    QCOMPARE(m_result->value<BranchModelPtr>()->name, QStringLiteral("North gate"));

    const auto branches = await(repository()->getBranches(*m_plain->id));
    QVERIFY(branches.isValue());
    QStringList names;
    // The location is joined to the name to show that changing the name alone left the location as
    // it was.
    for (const auto &branch : branches.value())
        names << branch->name + QLatin1Char('|') + branch->location.value_or(QString());
    QCOMPARE(names, (QStringList{"North gate|https://maps/North", "South branch|https://maps/South"}));
    // The user form gets this workspace record as its argument, so the record needs the branches
    // before the next test.
    m_plain->branches = branches.value();
}

void TestFormsEndToEnd::userInvitedAndAccessChanged() {
    QVERIFY(m_plain && m_plain->branches.size() == 2);
    const QString address = QStringLiteral("/operations/workspaces/manage_workspace/add_user");
    // No user in the arguments means an invitation; the later calls pass one to change that user's
    // access.
    auto *invite = open<AddUserScreen>(address, AddUserPageArguments{m_plain, nullptr}.toArgument());
    QVERIFY(invite);
    // Two chips are needed because the next line takes the role at index 1.
    QVERIFY(QTest::qWaitFor([&] { return invite->roleSelector()->chips().size() >= 2; }, kServerAnswerMs));
    const QString roleName = invite->roleSelector()->chips().at(1)->text();
    type(invite->phoneField(), QStringLiteral("01277776543"));
    QVERIFY(tap(invite->roleSelector(), roleName));
    QVERIFY(tap(invite->branchesSelector(), QStringLiteral("North gate")));
    QVERIFY(tap(invite->branchesSelector(), QStringLiteral("South branch")));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("forms-e2e-user-invite"));
    QTest::mouseClick(invite->saveControl()->button(), Qt::LeftButton);
    QVERIFY(saved());
    const auto invited = m_result->value<UserModelPtr>();
    QVERIFY(invited && !invited->id.isEmpty());

    // The users' list of the workspace, as the manage workspace page reads it.
    UserModelPtr user = listedUser(*m_plain->id, invited->id);
    QVERIFY(user);
    const auto *duty = UserModelX::currentResponsibility(*user, m_plain->id);
    QVERIFY(duty);
    QCOMPARE(duty->role.name, roleName);
    QCOMPARE(duty->workspace->branches.size(), 2);

    auto *access = open<AddUserScreen>(address, AddUserPageArguments{m_plain, user}.toArgument());
    QVERIFY(access);
    // The form has no phone field for a user who already exists.
    QVERIFY(!access->phoneField());
    // The role chips can arrive after the page shows, and reading the choice before then would
    // give an empty list.
    QVERIFY(QTest::qWaitFor([&] { return !access->roleSelector()->chips().isEmpty(); }, kServerAnswerMs));
    QCOMPARE(chosen(access->roleSelector()), QStringList{roleName});
    QCOMPARE(chosen(access->branchesSelector()), (QStringList{"North gate", "South branch"}));
    // Both branches are chosen at this point, so the tap removes North gate and leaves South
    // branch alone.
    QVERIFY(tap(access->branchesSelector(), QStringLiteral("North gate")));
    QTest::mouseClick(access->saveControl()->button(), Qt::LeftButton);
    QVERIFY(saved());
    // Changing access closes the form without a result, unlike the invitation, which returned the
    // new user.
    QVERIFY(!m_result->isValid());

    // Opened again with the record in hand, and with the server's record.
    for (const UserModelPtr &record : {user, listedUser(*m_plain->id, invited->id)}) {
        // The first round uses the record fetched before the change and not read again since, so
        // it passes only if saving updated that object. The second uses a fresh one from the
        // server.
        QVERIFY(record);
        auto *again = open<AddUserScreen>(address, AddUserPageArguments{m_plain, record}.toArgument());
        QVERIFY(again);
        QVERIFY(QTest::qWaitFor([&] { return !again->roleSelector()->chips().isEmpty(); }, kServerAnswerMs));
        QCOMPARE(chosen(again->branchesSelector()), QStringList{"South branch"});
        QCOMPARE(chosen(again->roleSelector()), QStringList{roleName});
        ConsoleDriver::saveScreenshot(m_window, QStringLiteral("forms-e2e-user-access"));
        // Leaves without saving. Waiting for the close keeps this page off the stack when the next
        // round opens its own.
        m_window->navigation()->pop();
        QVERIFY(saved());
    }
}

QTEST_MAIN(TestFormsEndToEnd)
#include "tst_forms_e2e.moc"

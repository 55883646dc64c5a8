// The route table's guards and the page stack: where each path leads for
// each session state, query parameters and arguments, and page results that
// always reach the caller awaiting them.
#include "core/config/session/Session.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "records/user/UserModel.h"

#include <QCoroTask>
#include <QtTest>

namespace {

// The three cases differ in what myUser holds: a null pointer, a user with only a phone number, or
// one that also has a name, gender and image.
enum class StoredUser { none, incomplete, complete };

std::shared_ptr<UserModel> userOf(StoredUser kind) {
    if (kind == StoredUser::none)
        return nullptr;
    auto user = std::make_shared<UserModel>();
    user->phoneNumber = QStringLiteral("1001234567");
    if (kind == StoredUser::complete) {
        user->userName = QStringLiteral("Mona");
        user->gender = QStringLiteral("F");
        user->imageUrl = QStringLiteral("http://127.0.0.1/a.png");
    }
    return user;
}

// Sets the session globals for one case and puts them back afterwards.
struct SessionState {
    // Declare it as a named local: a temporary would be destroyed at the end of its own statement
    // and the case would run signed out.
    SessionState(bool loggedIn, StoredUser user) {
        isLoggedIn = loggedIn;
        myUser = userOf(user);
    }
    // Runs on an early return from a failed check as well. It sets the fixed signed-out state, not
    // the values found before, so two of these must not overlap.
    ~SessionState() {
        isLoggedIn = false;
        myUser.reset();
    }
};

QStringList allPaths() {
    QStringList paths;
    for (const Route &route : getPageRoute())
        paths.append(route.path);
    return paths;
}

} // namespace

// Needed for the enum to be a test data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(StoredUser)

class TestRoutes : public QObject {
    Q_OBJECT
private slots:
    void table();
    void signedOutOpensLoginEverywhere();
    void guards_data();
    void guards();
    void queryAndArgument();
    void pushedPageGivesItsResult();
    void everyWayOffTheStackResumesTheCaller();
};

void TestRoutes::table() {
    const auto &routes = getPageRoute();
    QCOMPARE(routes.size(), 19);
    QCOMPARE(routes.front().path, QStringLiteral("/"));
    QCOMPARE(routes.back().path, QStringLiteral("/operations/workspaces/manage_workspace/add_branch"));
    const QStringList paths = allPaths();
    // A set drops duplicates, so 19 entries here mean that no two routes share a path.
    QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), 19);
}

// Also at addresses outside the table, which only signed-in users reach.
void TestRoutes::signedOutOpensLoginEverywhere() {
    // A complete user is stored on purpose, so the login page can only follow from the signed-out
    // flag and not from missing account data.
    const SessionState state(false, StoredUser::complete);
    QStringList paths = allPaths();
    paths << "/operations/workspaces/manage_workspace/order_view"
          << "/apps/operations/workspaces"
          << "/nowhere";
    for (const QString &path : std::as_const(paths)) {
        const auto resolution = resolveRoute(path);
        // The route is a pointer that may be null, so it is checked before its page is read below.
        QVERIFY2(resolution.route, qPrintable(path));
        QCOMPARE(resolution.path, QStringLiteral("/auth/login"));
        QCOMPARE(resolution.route->page, QStringLiteral("LoginPage"));
    }
}

void TestRoutes::guards_data() {
    QTest::addColumn<StoredUser>("user");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<QString>("expectedPage");

    const QString complete = QStringLiteral("/complete_account_data");
    // Each of these three paths must lead an incomplete user to the account form.
    for (const char *path : {"/", "/dashboard", "/my_account"})
        QTest::addRow("incomplete user: %s", path)
            << StoredUser::incomplete << path << complete << QStringLiteral("CompleteAccountDataPage");
    QTest::newRow("incomplete user: workspaces have no account guard")
        << StoredUser::incomplete << "/operations/workspaces"
        << "/operations/workspaces"
        << "WorkspacesPage";
    // The form has to resolve to itself; if it were guarded like the dashboard, an incomplete user
    // would be sent from it back to it.
    QTest::newRow("incomplete user: the profile form itself")
        << StoredUser::incomplete << complete << complete << "CompleteAccountDataPage";
    QTest::newRow("no stored user: the account guard lets the dashboard open")
        << StoredUser::none << "/dashboard"
        << "/dashboard"
        << "DashboardPage";
    QTest::newRow("complete user: my account") << StoredUser::complete << "/my_account"
                                               << "/my_account"
                                               << "AccountPage";
    QTest::newRow("complete user: root") << StoredUser::complete << "/"
                                         << "/"
                                         << "DashboardPage";
    // For a signed-in user an unknown address keeps its path but gets no route. Matching is exact:
    // "/dashboard/" with its trailing slash is not "/dashboard".
    for (const char *path : {"/operations/workspaces/manage_workspace/order_view",
                             "/apps/operations/workspaces", "/ecommerce/master_tests", "/dashboard/", ""})
        QTest::addRow("outside the table: '%s'", path) << StoredUser::complete << path << path << "";
}

void TestRoutes::guards() {
    QFETCH(StoredUser, user);
    QFETCH(QString, path);
    QFETCH(QString, expectedPath);
    QFETCH(QString, expectedPage);
    // Each row is signed in, so only the stored user and the path decide the outcome.
    const SessionState state(true, user);
    const auto resolution = resolveRoute(path);
    QCOMPARE(resolution.path, expectedPath);
    // A null route is compared as an empty page name, which is how the rows outside the table
    // state that no page is found.
    QCOMPARE(resolution.route ? resolution.route->page : QString(), expectedPage);
}

void TestRoutes::queryAndArgument() {
    const SessionState state(true, StoredUser::complete);
    NavigationService stack;
    // The id holds characters that have a meaning in an address. Left unescaped, "w 1&x=2/ü" would
    // split at the ampersand into workspaceId "w 1" and a second parameter x with "2/ü"; the check
    // on x below rules that out.
    const QString id = QStringLiteral("w 1&x=2/ü");
    const QString address = NavigationService::address(
        QStringLiteral("/operations/workspaces/manage_workspace"), {{QStringLiteral("workspaceId"), id}});
    PageEntry *entry = stack.open(address, QStringLiteral("the workspace"));
    QCOMPARE(entry->page(), QStringLiteral("ManageWorkspaceScreen"));
    QCOMPARE(entry->queryParameter(QStringLiteral("workspaceId")), id);
    QCOMPARE(entry->queryParameter(QStringLiteral("x")), QString());
    QCOMPARE(entry->argument().toString(), QStringLiteral("the workspace"));

    // Sent to the login page instead: nothing meant for the page travels on.
    isLoggedIn = false;
    PageEntry *redirected = stack.open(address, QStringLiteral("the workspace"));
    QCOMPARE(redirected->path(), QStringLiteral("/auth/login"));
    QVERIFY(!redirected->argument().isValid());
    QCOMPARE(redirected->queryParameter(QStringLiteral("workspaceId")), QString());
}

void TestRoutes::pushedPageGivesItsResult() {
    const SessionState state(true, StoredUser::complete);
    NavigationService stack;
    stack.open(QStringLiteral("/dashboard"));
    QVERIFY(!stack.pop()); // the last page stays

    // Empty until the caller resumes, which tells "still waiting" apart from "resumed with an
    // invalid QVariant".
    std::optional<QVariant> result;
    // The lambda captures nothing and takes what it needs as parameters, because captures belong
    // to the lambda object and not to the coroutine. The references must outlive the task, so
    // stack and result are declared before it.
    auto waiting = [](NavigationService &service, std::optional<QVariant> &out) -> QCoro::Task<void> {
        const QString addBranch = QStringLiteral("/operations/workspaces/manage_workspace/add_branch");
        out = co_await service.push(addBranch);
    };
    // The coroutine runs at once up to its co_await, so the pushed page is already on top when the
    // next line looks at it.
    auto task = waiting(stack, result);
    QCOMPARE(stack.current()->page(), QStringLiteral("CreateBranchScreen"));
    QVERIFY(!result);

    // Attached after the push and the refused pop, so it counts just the one page closed below.
    QSignalSpy closedPages(&stack, &NavigationService::pageClosed);
    QVERIFY(stack.pop(QStringLiteral("saved branch")));
    // Runs the event loop until the coroutine has finished, so the result may be read afterwards
    // even if the caller is resumed later than pop() returns.
    QCoro::waitFor(std::move(task));
    QCOMPARE(result->toString(), QStringLiteral("saved branch"));
    QCOMPARE(closedPages.size(), 1);
    QCOMPARE(stack.current()->path(), QStringLiteral("/dashboard"));
}

// Replacing the stack, replacing the top page, and the stack going away all
// resume a caller waiting for a result, with no result.
void TestRoutes::everyWayOffTheStackResumesTheCaller() {
    const SessionState state(true, StoredUser::complete);
    // run takes the owning pointer by reference so that an ending can destroy the stack itself.
    // pathsLeft lists the remaining pages from bottom to top.
    struct Ending {
        const char *name;
        std::function<void(std::unique_ptr<NavigationService> &)> run;
        QStringList pathsLeft;
    };
    // Each case starts with the dashboard and the picker above it. Replacing all leaves just the
    // login page, replacing the top swaps only the picker, and destroying the stack leaves
    // nothing.
    const std::vector<Ending> endings{
        {"replace all",
         [](auto &stack) { stack->replaceAll(QStringLiteral("/auth/login")); },
         {"/auth/login"}},
        {"replace top",
         [](auto &stack) { stack->replace(QStringLiteral("/my_account")); },
         {"/dashboard", "/my_account"}},
        {"stack destroyed", [](auto &stack) { stack.reset(); }, {}},
    };
    for (const Ending &ending : endings) {
        auto stack = std::make_unique<NavigationService>();
        stack->open(QStringLiteral("/dashboard"));
        bool resumed = false;
        // Starts as a valid value, so an invalid one at the end shows that the resumed caller
        // really stored an empty result.
        QVariant result = QStringLiteral("untouched");
        auto waiting = [](NavigationService &service, bool &done, QVariant &out) -> QCoro::Task<void> {
            const QString picker = QStringLiteral("/users/create_platform_user/responsibilities_picker");
            // The service must not be used after this co_await: in the last case it no longer
            // exists when the caller resumes. Only the two locals of the test are written then.
            out = co_await service.push(picker);
            done = true;
        };
        auto task = waiting(*stack, resumed, result);
        ending.run(stack);
        // Would not return if an ending left the caller suspended.
        QCoro::waitFor(std::move(task));
        QVERIFY2(resumed, ending.name);
        QVERIFY2(!result.isValid(), ending.name);
        QStringList pathsLeft;
        // Null after the last ending, where the list stays empty as expected.
        if (stack) {
            for (const PageEntry *entry : stack->stack())
                pathsLeft.append(entry->path());
        }
        QCOMPARE(pathsLeft, ending.pathsLeft);
    }
}

// No widgets are created here; a core application is enough, as its event loop is all that
// waitFor() needs.
QTEST_GUILESS_MAIN(TestRoutes)
#include "tst_routes.moc"

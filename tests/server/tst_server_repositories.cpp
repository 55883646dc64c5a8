// The console's repositories against a running txp-server with demo data:
// every operation succeeds and what it sent comes back; refusals reach the
// caller as the server's own words.
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServerTestSupport.h"

#include "records/workspace/WorkspaceModelX.h"

#include <QFile>
#include <QMap>

using namespace servertest;

namespace {

// Serves as the picture in the upload tests. The server must hand back exactly these bytes, so any
// re-encoding or truncation on the way shows up in the comparison.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=");

// Puts the bytes under the given name in the temporary folder and returns the full path for an
// upload. The QFile is local, so it is closed and flushed before the caller uses the path. The
// path is good only as long as the folder object lives.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

// One server and one signed-in console serve all the tests, and whatever a test creates stays in
// the database for those after it. Qt Test runs the slots in the order of their declaration, with
// initTestCase() first. The tests therefore look up their own records by id or name and compare
// totals with ones read earlier, or with lower bounds, rather than with fixed sums.
class TestServerRepositories : public QObject {
    Q_OBJECT

private:
    // Declared before the console, which is built on a reference to it: members are destroyed in
    // reverse order, so the console goes first while the server still exists.
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ServerFixture> m_console;
    // The first workspace of page 0, set once in initTestCase(). Tests that need an existing
    // workspace with branches, orders and price lists use it.
    QString m_workspaceId;

    // The bytes behind an address the server handed out.
    QByteArray fetch(const QString &url) {
        // Only the path of the address is used. The request goes to this test's own server
        // whatever host the address names, and without the console's repositories. No answer, or
        // any status but 200, gives an empty array, which cannot equal the uploaded bytes.
        RawClient raw(*m_server);
        const auto answer = raw.http().Get(QUrl(url).path().toStdString());
        return answer && answer->status == 200 ? QByteArray::fromStdString(answer->body) : QByteArray();
    }

private slots:
    // A failed check here makes Qt Test skip the test functions, so none of them runs without a
    // server, a session or a workspace id.
    void initTestCase() {
        m_server = std::make_unique<ServerProcess>();
        // On failure the server's own output becomes the message, as it is the best clue to why
        // the process did not come up.
        QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
        m_console = std::make_unique<ServerFixture>(*m_server);
        // signInAs() reports problems as text, so an empty string means that the sign-in worked.
        QCOMPARE(m_console->signInAs(QString::fromLatin1(ServerFixture::kAdministratorPhone)), QString());
        TAKE(page, await(m_console->workspaces->getWorkspaces(0, 1)));
        // Asks for a page of one entry and takes its id, which relies on the demo data holding at
        // least one workspace.
        m_workspaceId = *page.first.first().workSpace->id;
    }

    void workspacesArePagedFromZeroWithTheirTotal() {
        TAKE(first, await(m_console->workspaces->getWorkspaces(0, 55)));
        // Pages count from zero, so page 2 at 55 entries a page begins after the first 110
        // workspaces.
        TAKE(last, await(m_console->workspaces->getWorkspaces(2, 55)));
        QCOMPARE(first.first.size(), 55);
        QCOMPARE(first.second, last.second);
        // The bound also guarantees that page 2 has entries, which the reads of its first element
        // below depend on.
        QVERIFY(first.second >= 150);
        // The last page read may be partly filled: with a total of 150 it holds min(55, 150 - 110)
        // = 40 entries, and from a total of 165 on it is full.
        QCOMPARE(last.first.size(), qMin<qint64>(55, first.second - 110));
        QVERIFY(*first.first.first().workSpace->id != *last.first.first().workSpace->id);
    }

    void searchesMatchSubstringsInAnyCase_data() {
        QTest::addColumn<QString>("query");
        QTest::newRow("lower case latin") << QStringLiteral("lab");
        QTest::newRow("upper case latin") << QStringLiteral("LABS");
        QTest::newRow("arabic") << QStringLiteral("مختبر");
    }
    void searchesMatchSubstringsInAnyCase() {
        QFETCH(QString, query);
        TAKE(found, await(m_console->workspaces->searchWorkspaces(query)));
        // Without this check an empty result would pass, because the loop below would have nothing
        // to test.
        QVERIFY(!found.isEmpty());
        for (const auto &workspace : found)
            QVERIFY2(workspace->name.contains(query, Qt::CaseInsensitive), qPrintable(workspace->name));
    }

    // The counters of a workspace are the orders that its pages list.
    void analyticsCountTheWorkspacesOrders() {
        TAKE(details, await(m_console->workspaces->getSpecificWorkspaceWithAnalytics(m_workspaceId)));
        QVERIFY(details.workspaceOrdersAnalytics.has_value());
        const WorkspaceOrdersAnalytics &figures = *details.workspaceOrdersAnalytics;
        QMap<QString, qint64> byStatus;
        qint64 listed = 0;
        // The page count is not known beforehand, so pages are read until the first empty one.
        // Every order is tallied by its status name on the way.
        for (int page = 0;; ++page) {
            TAKE(orders, await(m_console->orders->getOrders(page, m_workspaceId)));
            if (orders.isEmpty())
                break;
            for (const TarvexOrderModel &order : orders) {
                ++byStatus[order.orderStatus.name()];
                QVERIFY(order.receivedWorkSpace && order.senderBranch);
                QVERIFY(!order.orderItems.isEmpty());
            }
            listed += orders.size();
        }
        // Guards against a workspace without orders, where the comparisons below would only set
        // zero against zero.
        QVERIFY(listed > 0);
        QCOMPARE(listed, figures.totalOrders());
        // The counters are finer than the status of an order, so several add up to one status.
        // SUBMITTED takes in the submitted and the pending counters, each received and sent: 3 + 1
        // + 2 + 0 would have to match 6 listed orders. value() gives 0 for a status that no order
        // has.
        QCOMPARE(byStatus.value(QStringLiteral("SUBMITTED")),
                 figures.receivedSubmittedOrders + figures.sentSubmittedOrders +
                     figures.receivedPendingOrders + figures.sentPendingOrders);
        // Orders counted under pickup are listed with the status PROCESSING, so both pairs of
        // counters belong in this sum.
        QCOMPARE(byStatus.value(QStringLiteral("PROCESSING")),
                 figures.receivedPickupOrders + figures.sentPickupOrders + figures.receivedProcessingOrders +
                     figures.sentProcessingOrders);
        // Canceled orders are listed as FINISHED too. Leaving their counters out would make the
        // sum too small as soon as one order was canceled.
        QCOMPARE(byStatus.value(QStringLiteral("FINISHED")),
                 figures.receivedCanceledOrders + figures.sentCanceledOrders +
                     figures.receivedFinishedOrders + figures.sentFinishedOrders);
    }

    // Sends one workspace through creation and then four separate updates, each of which must
    // succeed on its own. A single read at the end shows their combined effect.
    void aCreatedWorkspaceKeepsWhatWasSentAndItsChanges() {
        auto input = std::make_shared<WorkspaceModel>();
        input->name = QStringLiteral("Round Trip Lab");
        const QString image = writeFile(m_console->dir, QStringLiteral("logo.png"), kPng);
        TAKE(created, await(m_console->workspaces->createWorkspace(input, image)));
        QVERIFY(created->id && !created->id->isEmpty());
        QCOMPARE(created->name, input->name);
        // The test sets nothing but a name on its input, and the workspace comes back active.
        QCOMPARE(created->active, 1);
        QCOMPARE(fetch(*created->imageUrl), kPng);

        created->name = QStringLiteral("Renamed Lab");
        // The object carries 0 through the name and image calls. Only the activation call further
        // down follows a change to 1, the value expected in the final read.
        created->active = 0;
        QVERIFY(await(m_console->workspaces->updateWorkspaceName(created)).isValue());
        // This assigns an empty string rather than resetting the optional, and the final read
        // expects the same: a value that is present but empty.
        created->imageUrl = QString();
        QVERIFY(await(m_console->workspaces->updateWorkspaceImageLnk(created)).isValue());
        QVERIFY(await(m_console->workspaces->updateWorkspaceVerify(true, *created->id)).isValue());
        created->active = 1;
        QVERIFY(await(m_console->workspaces->updateWorkspaceActivation(created)).isValue());

        TAKE(read, await(m_console->workspaces->getSpecificWorkspaceWithAnalytics(*created->id)));
        QCOMPARE(read.workSpace->name, QStringLiteral("Renamed Lab"));
        QCOMPARE(read.workSpace->imageUrl, QString());
        QCOMPARE(read.workSpace->verified, 1.0);
        QCOMPARE(read.workSpace->active, 1);
        // No order can belong to a workspace created a moment ago, so its analytics must be there
        // and add up to zero.
        QCOMPARE(read.workspaceOrdersAnalytics->totalOrders(), 0);
    }

    void branchesAreCreatedAndChanged() {
        auto branch = std::make_shared<BranchModel>();
        branch->name = QStringLiteral("Harbour Branch");
        branch->address = QStringLiteral("1 Quay Road");
        branch->phone = QStringLiteral("0123456789");
        branch->location = QStringLiteral("Port Said");
        branch->workSpaceId = m_workspaceId;
        TAKE(id, await(m_console->workspaces->createBranch(branch)));
        // The id exists only once the server has assigned it. The update sends the same object
        // again and needs the id to name the branch to change.
        branch->id = id;
        branch->name = QStringLiteral("Harbour Branch 2");
        branch->active = 0;
        QVERIFY(await(m_console->workspaces->updateBranch(branch)).isValue());

        TAKE(branches, await(m_console->workspaces->getBranches(m_workspaceId)));
        const auto found = std::find_if(branches.begin(), branches.end(),
                                        [&](const BranchModelPtr &b) { return b->id == id; });
        // Must come before the reads below, since dereferencing the end iterator is undefined.
        QVERIFY(found != branches.end());
        QCOMPARE((*found)->name, QStringLiteral("Harbour Branch 2"));
        // Address, phone and location were not altered before the update, so these lines show that
        // changing the name and the active flag leaves them intact.
        QCOMPARE((*found)->address, branch->address);
        QCOMPARE((*found)->phone, branch->phone);
        QCOMPARE((*found)->location, branch->location);
        QCOMPARE((*found)->active, 0.0);
        QCOMPARE((*found)->workSpaceId, m_workspaceId);

        TAKE(platformBranches, await(m_console->priceLists->getAllPlatformBranches(0)));
        // This listing is paged and spans the platform. Page 0 must come back full, at 20
        // branches.
        QCOMPARE(platformBranches.size(), 20);
    }

    void workspaceUsersAreInvitedAndChanged() {
        TAKE(roles, await(m_console->workspaces->getRoles()));
        // Two different roles are needed: the invitation uses the first and the later access
        // change the second.
        QVERIFY(roles.size() >= 2);
        TAKE(branches, await(m_console->workspaces->getBranches(m_workspaceId)));
        CreateUserRequestModel invitation{
            QStringLiteral("01277770001"), m_workspaceId, *roles[0].id, {*branches.first()->id}};
        TAKE(invited, await(m_console->workspaces->addUser(invitation)));
        QCOMPARE(invited.phoneNumber, QStringLiteral("01277770001"));
        QCOMPARE(invited.responsibilities.size(), 1);
        QCOMPARE(invited.responsibilities.first().role, roles[0]);

        // Moves the user to another role and sends an empty branch list in place of the one branch
        // from the invitation.
        UpdateUserAccessRequestModel access{invited.id, m_workspaceId, *roles[1].id, {}};
        QVERIFY(await(m_console->workspaces->updateUserAccess(access)).isValue());
        // The activation value travels as the text "0" but is read back below as the number 0.0.
        ActivateUserRequestModel activation{invited.id, m_workspaceId, QStringLiteral("0")};
        QVERIFY(await(m_console->workspaces->updateUserActivation(activation)).isValue());

        TAKE(users, await(m_console->workspaces->getUsers(m_workspaceId)));
        const auto found =
            std::find_if(users.begin(), users.end(), [&](const UserModel &u) { return u.id == invited.id; });
        QVERIFY(found != users.end());
        // Still one responsibility after the access change: the new role replaced the old one in
        // the same workspace instead of adding a second entry.
        QCOMPARE(found->responsibilities.size(), 1);
        QCOMPARE(found->responsibilities.first().role, roles[1]);
        QCOMPARE(found->responsibilities.first().active, 0.0);
        QCOMPARE(*found->responsibilities.first().workspace->id, m_workspaceId);
    }

    void priceListsAndTestPricesRoundTrip() {
        TAKE(lists, await(m_console->priceLists->getPriceListForWorkspace(m_workspaceId)));
        QVERIFY(lists.size() >= 2 && lists.size() <= 4);
        // However many lists a workspace has, exactly one is the main one. The list created below
        // must not take that place, which the read of mainPriceList confirms.
        QCOMPARE(std::count_if(lists.begin(), lists.end(),
                               [](const PriceListModel &l) { return l.mainPriceList; }),
                 1);

        TAKE(branches, await(m_console->priceLists->getAllPlatformBranches(1)));
        PriceListModel input;
        input.name = QStringLiteral("Weekend prices");
        input.workspaceId = m_workspaceId;
        input.serviceFeesPercent = 0.15;
        input.minimumFees = 25;
        input.branchesIds = {*branches[0]->id, *branches[1]->id};
        TAKE(created, await(m_console->priceLists->createPriceList(input)));
        QVERIFY(created.id.has_value());
        created.active = 0;
        created.minimumFees = 30;
        // Two branches were sent at creation and one is sent now. The read below must show just
        // that one, so an update replaces the set of branches and does not merge into it.
        created.branchesIds = {*branches[1]->id};
        QVERIFY(await(m_console->priceLists->updateSpecificPriceList(created)).isValue());
        TAKE(read, await(m_console->priceLists->getSpecificPriceList(*created.id)));
        QCOMPARE(read.name, input.name);
        QCOMPARE(read.workspaceId, m_workspaceId);
        QCOMPARE(read.serviceFeesPercent, 0.15);
        QCOMPARE(read.minimumFees, 30.0);
        QCOMPARE(read.active, 0.0);
        QCOMPARE(read.mainPriceList, false);
        QCOMPARE(read.branchesIds, QStringList{*branches[1]->id});

        TAKE(tests, await(m_console->masterTests->getTests(3)));
        TestPricingDataModel pricing;
        // A test price is identified by the pair of price list id and test id. The list is new and
        // has no prices yet, so this pair cannot collide with an existing one.
        pricing.id = Id{*created.id, tests.first.first().id};
        pricing.instructions = QStringLiteral("Fasting for 12 hours");
        pricing.name = tests.first.first().name;
        pricing.duration = 3;
        pricing.price = 120.5;
        pricing.commissionFies = 0.1;
        pricing.fixedFies = 5;
        TAKE(added, await(m_console->priceLists->addNewTestPricingInPriceList(pricing)));
        QCOMPARE(added.id, pricing.id);
        QCOMPARE(added.price, 120.5);
        // Only the price and the active flag change between adding and updating. The stored row
        // must show these two new values next to the untouched remaining ones.
        pricing.price = 99;
        pricing.active = 0;
        QVERIFY(await(m_console->priceLists->updateTestPricingData(pricing)).isValue());

        TAKE(page, await(m_console->priceLists->getTestsPricingDataForSpecificPriceList(0, *created.id)));
        // The second part of the result is the total for the list, and it stays at one: the update
        // changed the existing price and added no row.
        QCOMPARE(page.second, 1);
        const TestPricingDataModel &stored = page.first.first();
        QCOMPARE(stored.id, pricing.id);
        QCOMPARE(stored.name, pricing.name);
        QCOMPARE(stored.instructions, pricing.instructions);
        QCOMPARE(stored.duration, 3);
        QCOMPARE(stored.price, 99.0);
        QCOMPARE(stored.active, 0.0);
        QCOMPARE(stored.commissionFies, 0.1);
        QCOMPARE(stored.fixedFies, 5.0);
        // The upper-case name checks that the search within a price list ignores case, and that a
        // switched-off price is still found.
        TAKE(found,
             await(m_console->priceLists->searchForTestInPriceList(*created.id, pricing.name.toUpper())));
        QCOMPARE(found.size(), 1);

        // The catalogue's figures follow the price lists.
        TAKE(catalogue, await(m_console->masterTests->searchForTests(pricing.name)));
        QVERIFY(!catalogue.isEmpty());
        // The price went from 120.5 to 99 and was switched off, yet the range of the catalogue
        // entry must still take in 99.
        QVERIFY(catalogue.first().lowest <= 99.0 && catalogue.first().highest >= 99.0);
    }

    void masterTestsArePagedCreatedAndSwitched() {
        TAKE(first, await(m_console->masterTests->getTests(0)));
        QCOMPARE(first.first.size(), 20);
        QVERIFY(first.second >= 2500);
        QVERIFY(await(m_console->masterTests->createMasterTest(QStringLiteral("Zinc (Serum) Round Trip")))
                    .isValue());
        // Searches for part of the name in lower case. The parentheses have to match as plain
        // characters, not as part of a pattern.
        TAKE(found, await(m_console->masterTests->searchForTests(QStringLiteral("zinc (serum) round"))));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().active, 1.0);
        MasterTestModel changed = found.first();
        changed.active = 0;
        QVERIFY(await(m_console->masterTests->changeTextActivationValue(changed)).isValue());
        // A switched-off test must remain findable, otherwise there would be no first entry to
        // read below.
        TAKE(after, await(m_console->masterTests->searchForTests(QStringLiteral("Zinc (Serum) Round Trip"))));
        QCOMPARE(after.first().active, 0.0);
        TAKE(total, await(m_console->masterTests->getTests(0)));
        // The total is compared with the one read at the start, so it does not depend on the size
        // of the demo catalogue. The new test counts although it is inactive by now.
        QCOMPARE(total.second, first.second + 1);
    }

    void platformUsersKeepTheirTypeAndResponsibilities() {
        TAKE(users, await(m_console->platformUsers->getAllPlatformsUsers()));
        QVERIFY(users.size() >= 40);
        QSet<QString> types;
        for (const UserModel &user : users)
            types.insert(user.types.first().type);
        // The demo users must cover four distinct types between them; the set drops the repeats.
        QCOMPARE(types.size(), 4);

        TAKE(workspace, await(m_console->workspaces->getSpecificWorkspaceWithAnalytics(m_workspaceId)));
        // Builds the responsibility from a workspace the server returned, so that the list read
        // back later can be compared with it as a whole.
        const PlatformUserResponsibility duty =
            WorkspaceModelX::toPlatformUserResponsibilityModel(*workspace.workSpace);
        CreatePlatformUserRequestModel request{
            QStringLiteral("01088880001"), QStringLiteral("ADMIN"), {duty}};
        TAKE(created, await(m_console->platformUsers->createNewUser(request)));
        QCOMPARE(created.types.first().type, QStringLiteral("ADMIN"));
        TAKE(duties, await(m_console->platformUsers->getAdminResponsibilities(created.id)));
        QCOMPARE(duties, QList<PlatformUserResponsibility>{duty});

        // The creation request is reused with the same phone number and without the new user's id.
        // Type and responsibilities are both replaced, the latter by one with an empty branch
        // list.
        request.userType = QStringLiteral("SORTING_AGENT");
        request.responsibilities = {PlatformUserResponsibility{m_workspaceId, {}}};
        QVERIFY(await(m_console->platformUsers->updateUser(request)).isValue());
        QVERIFY(await(m_console->platformUsers->changeUserActivation(created.id, 0.0)).isValue());
        TAKE(after, await(m_console->platformUsers->getAllPlatformsUsers()));
        const auto found =
            std::find_if(after.begin(), after.end(), [&](const UserModel &u) { return u.id == created.id; });
        QVERIFY(found != after.end());
        QCOMPARE(found->types.first().type, QStringLiteral("SORTING_AGENT"));
        QCOMPARE(found->isUserActivePlatformUser, 0);
        TAKE(dutiesAfter, await(m_console->platformUsers->getAdminResponsibilities(created.id)));
        // Compares the whole list, so the first responsibility must be gone and not merely joined
        // by the new one.
        QCOMPARE(dutiesAfter, request.responsibilities);
    }

    void anIncompleteProfileIsCompleted() {
        // A console of its own keeps this sign-in apart from the administrator's session in
        // m_console, which other tests go on using.
        ServerFixture other(*m_server);
        QCOMPARE(other.signInAs(QString::fromLatin1(ServerFixture::kIncompletePhone)), QString());
        QVERIFY(other.signedInUser.has_value());
        UserModel user = *other.signedInUser;
        // Makes sure the profile really starts without a name; otherwise the checks at the end
        // would not prove that it was completed.
        QVERIFY(!user.userName || user.userName->isEmpty());
        user.userName = QStringLiteral("Nadia Fathy");
        user.gender = QStringLiteral("F");
        const QString image = writeFile(other.dir, QStringLiteral("me.png"), kPng);
        TAKE(completed, await(other.signIn->completeUserProfile(image, user)));
        QCOMPARE(fetch(*completed.imageUrl), kPng);

        // Signs in again by a direct request, so the comparison uses what the server stored and
        // not what the console may still hold.
        RawClient raw(*m_server);
        const auto answer = raw.http().Post("/auth/login", {{"PackageID", Env::adminAppId().toStdString()}},
                                            R"({"phoneNum":"01000000002","timestamp":"2024-05-01T09:07"})",
                                            "application/json");
        // The answer is dereferenced when it is parsed, so a failed connection has to stop the
        // test here.
        QVERIFY(answer);
        const UserModel stored = UserModel::fromJson(nlohmann::json::parse(answer->body));
        QCOMPARE(stored.userName, user.userName);
        QCOMPARE(stored.gender, user.gender);
        QCOMPARE(stored.imageUrl, completed.imageUrl);
    }

    // Refusals change nothing and reach the repository's caller as the
    // server's plain-text message.
    void refusalsCarryTheServersMessage_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown workspace") << "details"
                                           << "No workspace has the id no-such-id.";
        QTest::newRow("branch of unknown workspace") << "branch"
                                                     << "No workspace has the id no-such-id.";
        QTest::newRow("fee above one") << "priceList"
                                       << "\"serviceFeesPercent\" must be a fraction from 0 to 1.";
        QTest::newRow("blank test name") << "masterTest"
                                         << "\"name\" must not be empty.";
        QTest::newRow("price twice") << "pricing"
                                     << "This test already has a price in the list.";
        QTest::newRow("equal rank") << "platformUser"
                                    << "You have no authority over users of type SUPER_ADMIN.";
        QTest::newRow("unknown role") << "invite"
                                      << "No role has the id no-such-id.";
    }
    // Each row names an operation, and the matching branch provokes one refusal with input that is
    // otherwise acceptable. The outcome starts empty, so an operation without a branch fails the
    // comparison at the end.
    void refusalsCarryTheServersMessage() {
        QFETCH(QString, operation);
        QFETCH(QString, message);
        const QString missing = QStringLiteral("no-such-id");
        QString outcome;
        if (operation == "details") {
            outcome = failureOf(await(m_console->workspaces->getSpecificWorkspaceWithAnalytics(missing)));
        } else if (operation == "branch") {
            auto branch = std::make_shared<BranchModel>();
            branch->name = QStringLiteral("Nowhere");
            branch->workSpaceId = missing;
            outcome = failureOf(await(m_console->workspaces->createBranch(branch)));
        } else if (operation == "priceList") {
            PriceListModel list;
            list.name = QStringLiteral("Too dear");
            list.workspaceId = m_workspaceId;
            list.serviceFeesPercent = 1.5;
            outcome = failureOf(await(m_console->priceLists->createPriceList(list)));
        } else if (operation == "masterTest") {
            // Blanks alone must be refused with the same message as an empty name.
            outcome = failureOf(await(m_console->masterTests->createMasterTest(QStringLiteral("   "))));
        } else if (operation == "pricing") {
            TAKE(lists, await(m_console->priceLists->getPriceListForWorkspace(m_workspaceId)));
            TAKE(page,
                 await(m_console->priceLists->getTestsPricingDataForSpecificPriceList(0, *lists[0].id)));
            // Sends back a price that the list already holds, unchanged, so the only objection
            // left is the duplicate. This needs at least one price in the workspace's first list.
            outcome =
                failureOf(await(m_console->priceLists->addNewTestPricingInPriceList(page.first.first())));
        } else if (operation == "platformUser") {
            // The signed-in super administrator edits itself: no one has
            // authority over a super administrator.
            CreatePlatformUserRequestModel request{
                QString::fromLatin1(ServerFixture::kAdministratorPhone), QStringLiteral("ADMIN"), {}};
            outcome = failureOf(await(m_console->platformUsers->updateUser(request)));
        } else if (operation == "invite") {
            // Phone number and workspace are acceptable here, which leaves the role id as the
            // reason for the refusal.
            CreateUserRequestModel request{QStringLiteral("01277770002"), m_workspaceId, missing, {}};
            outcome = failureOf(await(m_console->workspaces->addUser(request)));
        }
        QCOMPARE(outcome, message);
        // A refusal is an ordinary failure of one operation and must not sign the user out; later
        // rows need the same session.
        QCOMPARE(m_console->sessionEnds, 0);
    }
};

// Runs the tests with an event loop but without a graphical interface. The moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestServerRepositories)
#include "tst_server_repositories.moc"

// The branches of a workspace user, as the console reads them: the branches
// of the user's responsibility for the workspace. They come back from the
// invitation, from the users' list of the workspace, after an access change
// and on the user's other workspaces, and never mix two workspaces.
#include "ServerFixture.h"
#include "ServerTestSupport.h"

#include "records/user/UserModelX.h"

using namespace servertest;

namespace {

using Ids = QStringList;

QStringList branchIdsIn(const UserModel &user, const QString &workspaceId) {
    const auto *duty = UserModelX::currentResponsibility(user, workspaceId);
    QStringList ids;
    // Without a responsibility for the workspace the list stays empty, just as for a
    // responsibility with no branches.
    if (duty)
        for (const auto &branch : duty->workspace->branches)
            ids << branch->id.value_or(QStringLiteral("<none>")) + QLatin1Char('@') +
                       branch->workSpaceId.value_or(QString());
    return ids;
}

} // namespace

// The workspaces, branches and roles are made once in initTestCase and shared by the tests. What
// keeps the tests apart is that each data row, and the refusal test, invites a user under a phone
// number of its own.
class TestServerWorkspaceUsers : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerProcess> m_server;
    // Built on *m_server, so it is declared after it: members are destroyed in reverse order and
    // the console goes before the server.
    std::unique_ptr<ServerFixture> m_console;
    QList<RoleModel> m_roles;
    // Two fresh workspaces of three branches each: "A" and "B".
    QMap<QString, QString> m_workspace;
    // Kept in creation order, which branchIds relies on: branch n of a workspace is at index n -
    // 1.
    QMap<QString, QStringList> m_branches;
    int m_phone = 0;

    // Returns an empty id when the workspace can't be created, and fills m_branches[name] on the
    // way.
    QString newWorkspace(const QString &name) {
        auto input = std::make_shared<WorkspaceModel>();
        input->name = name;
        const auto created = await(m_console->workspaces->createWorkspace(input, std::nullopt));
        if (created.isFailure())
            return {};
        const QString id = *created.value()->id;
        for (int n = 1; n <= 3; ++n) {
            auto branch = std::make_shared<BranchModel>();
            branch->name = name + QString::number(n);
            branch->workSpaceId = id;
            const auto branchId = await(m_console->workspaces->createBranch(branch));
            // A branch that fails is left out, which would shift the ones after it; the size check
            // in initTestCase stops the run in that case.
            if (branchId.isValue())
                m_branches[name] << branchId.value();
        }
        return id;
    }

    // "A1" -> the id of the first branch of workspace A.
    QStringList branchIds(const QStringList &names) const {
        // "A3" splits into the key "A" and the number 3, hence index 2. Workspace names must
        // therefore be one character long.
        QStringList ids;
        for (const QString &name : names)
            ids << m_branches.value(name.left(1)).value(name.mid(1).toInt() - 1);
        return ids;
    }
    // The same, as the console reads them back: "id@workspace id".
    QStringList readBack(const QStringList &names) const {
        QStringList ids;
        for (const QString &name : names)
            ids << branchIds({name}).constFirst() + QLatin1Char('@') + m_workspace.value(name.left(1));
        return ids;
    }

    // Asks the server for the list anew on each call. A failed request and a user who isn't in the
    // list both give nullopt.
    std::optional<UserModel> listed(const QString &workspaceId, const QString &userId) {
        const auto users = await(m_console->workspaces->getUsers(workspaceId));
        if (users.isFailure())
            return std::nullopt;
        for (const UserModel &user : users.value())
            if (user.id == userId)
                return user;
        return std::nullopt;
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
        m_console = std::make_unique<ServerFixture>(*m_server);
        QCOMPARE(m_console->signInAs(QString::fromLatin1(ServerFixture::kAdministratorPhone)), QString());
        TAKE(roles, await(m_console->workspaces->getRoles()));
        // The tests invite with role 0 and change access to role 1, so two are needed.
        QVERIFY(roles.size() >= 2);
        m_roles = roles;
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
            m_workspace[name] = newWorkspace(name);
            QVERIFY(!m_workspace[name].isEmpty());
            QCOMPARE(m_branches[name].size(), 3);
        }
    }

    // Invited into A with some branches, then (optionally) into B, then an
    // access change in A: each workspace's list shows that workspace's
    // branches of the user and nothing else.
    void branchesOfAResponsibility_data() {
        QTest::addColumn<Ids>("invitedA");
        QTest::addColumn<Ids>("invitedB");
        QTest::addColumn<Ids>("changedA");

        QTest::newRow("two branches, then another one") << Ids{"A1", "A2"} << Ids{} << Ids{"A3"};
        QTest::newRow("one branch, then all three") << Ids{"A2"} << Ids{} << Ids{"A1", "A2", "A3"};
        // After the change A must show A2 alone, since the new list replaces A1 and A3, while B
        // still shows B2.
        QTest::newRow("a second workspace stays apart") << Ids{"A1", "A3"} << Ids{"B2"} << Ids{"A2"};
        QTest::newRow("access change to no branch") << Ids{"A1"} << Ids{"B1", "B3"} << Ids{};
    }
    void branchesOfAResponsibility() {
        QFETCH(Ids, invitedA);
        QFETCH(Ids, invitedB);
        QFETCH(Ids, changedA);
        // The counter is padded to four digits: the first row gets 01288880001.
        const QString phone = QStringLiteral("0128888%1").arg(++m_phone, 4, 10, QLatin1Char('0'));
        const QString a = m_workspace["A"];
        const QString b = m_workspace["B"];

        TAKE(invited, await(m_console->workspaces->addUser(
                          CreateUserRequestModel{phone, a, *m_roles[0].id, branchIds(invitedA)})));
        QCOMPARE(branchIdsIn(invited, a), readBack(invitedA));
        auto inA = listed(a, invited.id);
        QVERIFY(inA);
        QCOMPARE(branchIdsIn(*inA, a), readBack(invitedA));

        if (!invitedB.isEmpty()) {
            // The same phone as in A, so this must reach the same user: B's list is searched for
            // invited.id further down.
            TAKE(again, await(m_console->workspaces->addUser(
                            CreateUserRequestModel{phone, b, *m_roles[1].id, branchIds(invitedB)})));
            QCOMPARE(branchIdsIn(again, b), readBack(invitedB));
        }

        UpdateUserAccessRequestModel access{invited.id, a, *m_roles[1].id, branchIds(changedA)};
        QVERIFY(await(m_console->workspaces->updateUserAccess(access)).isValue());
        inA = listed(a, invited.id);
        QVERIFY(inA);
        // Only the responsibility for A may be listed, even for a user who was also invited into
        // B.
        QCOMPARE(inA->responsibilities.size(), 1);
        QCOMPARE(inA->responsibilities.first().role, m_roles[1]);
        QCOMPARE(branchIdsIn(*inA, a), readBack(changedA));
        if (!invitedB.isEmpty()) {
            const auto inB = listed(b, invited.id);
            QVERIFY(inB);
            QCOMPARE(branchIdsIn(*inB, b), readBack(invitedB));
        }
    }

    // A branch of another workspace is refused and changes nothing.
    void aForeignBranchIsRefused() {
        const QString a = m_workspace["A"];
        TAKE(invited, await(m_console->workspaces->addUser(CreateUserRequestModel{
                          QStringLiteral("01288889999"), a, *m_roles[0].id, branchIds({"A1"})})));
        // A2 alone would be valid; paired with B1 it shows that the request is refused whole, with
        // A2 not applied either.
        UpdateUserAccessRequestModel access{invited.id, a, *m_roles[0].id, branchIds({"A2", "B1"})};
        const auto refused = await(m_console->workspaces->updateUserAccess(access));
        QVERIFY(refused.isFailure());
        const auto inA = listed(a, invited.id);
        QVERIFY(inA);
        QCOMPARE(branchIdsIn(*inA, a), readBack({"A1"}));
    }
};

QTEST_GUILESS_MAIN(TestServerWorkspaceUsers)
#include "tst_server_workspace_users.moc"

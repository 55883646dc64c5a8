// Page arguments carry handles: the page that opens another and the page
// opened hold one record object, so a change made on either shows on both;
// an argument that is missing or of another kind reads as none.
#include "records/platform_user/ResponsibilityPickerArguments.h"
#include "records/price_list/PriceListDetailsPageArguments.h"
#include "records/workspace/AddUserPageArguments.h"

#include <QtTest>

class TestPageArguments : public QObject {
    Q_OBJECT
private slots:
    void priceListDetailsShareTheListedPriceList();
    void addUserTravelsAsAMapOfHandles();
    void responsibilityPickerReadsItsArguments();
    void anArgumentOfAnotherKindReadsAsNone();
};

void TestPageArguments::priceListDetailsShareTheListedPriceList() {
    QList<PriceListModelPtr> listed{std::make_shared<PriceListModel>()};
    const QVariant argument = PriceListDetailsPageArguments{listed.front()}.toArgument();

    const auto read = PriceListDetailsPageArguments::fromArgument(argument);
    QVERIFY(read);
    read->priceList->active = 0;
    read->priceList->mainPriceList = true;
    QCOMPARE(listed.front()->active, 0.0);
    QVERIFY(listed.front()->mainPriceList);
}

void TestPageArguments::addUserTravelsAsAMapOfHandles() {
    auto workspace = std::make_shared<WorkspaceModel>();
    auto user = std::make_shared<UserModel>();
    const QVariant edit = AddUserPageArguments{workspace, user}.toArgument();
    QCOMPARE(edit.toMap().keys(), (QStringList{QStringLiteral("userModel"), QStringLiteral("workspace")}));
    const auto read = AddUserPageArguments::fromArgument(edit);
    QCOMPARE(read.workspace, workspace);
    QCOMPARE(read.userModel, user);

    // Inviting a user: no "userModel" entry.
    const QVariant invite = AddUserPageArguments{workspace, nullptr}.toArgument();
    QCOMPARE(invite.toMap().keys(), QStringList{QStringLiteral("workspace")});
    QVERIFY(!AddUserPageArguments::fromArgument(invite).userModel);
    // Without a workspace the map has no "workspace" entry: the route's fallback case.
    QVERIFY(!AddUserPageArguments{}.toArgument().toMap().contains(QStringLiteral("workspace")));
}

void TestPageArguments::responsibilityPickerReadsItsArguments() {
    const QList<PlatformUserResponsibility> current{{QStringLiteral("w1"), {QStringLiteral("b1")}},
                                                    {QStringLiteral("w2"), {}}};
    const auto read = ResponsibilityPickerArguments::fromArgument(
        ResponsibilityPickerArguments{QStringLiteral("SORTING_AGENT"), current}.toArgument());
    QVERIFY(read);
    QCOMPARE(read->type, QStringLiteral("SORTING_AGENT"));
    QCOMPARE(read->responsibilities, current);
}

void TestPageArguments::anArgumentOfAnotherKindReadsAsNone() {
    const QVariant workspace = QVariant::fromValue(std::make_shared<WorkspaceModel>());
    QVERIFY(!PriceListDetailsPageArguments::fromArgument(workspace));
    QVERIFY(!PriceListDetailsPageArguments::fromArgument(QVariant()));
    QVERIFY(!ResponsibilityPickerArguments::fromArgument(workspace));
    const auto addUser = AddUserPageArguments::fromArgument(workspace);
    QVERIFY(!addUser.workspace && !addUser.userModel);
    // A map whose entries hold other kinds.
    const QVariantMap foreign{{QStringLiteral("workspace"), QStringLiteral("w1")}};
    QVERIFY(!AddUserPageArguments::fromArgument(foreign).workspace);
}

QTEST_GUILESS_MAIN(TestPageArguments)
#include "tst_page_arguments.moc"

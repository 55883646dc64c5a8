// Page arguments carry handles: the page that opens another and the page
// opened hold one record object, so a change made on either shows on both.
#include "models/platform_user/ResponsibilityPickerArguments.h"
#include "models/price_list/PriceListDetailsPageArguments.h"
#include "models/workspace/AddUserPageArguments.h"

#include <QVariant>
#include <QtTest>

class TestPageArguments : public QObject {
    Q_OBJECT
private slots:
    void priceListDetailsShareTheListedPriceList();
    void addUserSharesWorkspaceAndUser();
    void anArgumentOfAnotherKindReadsAsNone();
};

void TestPageArguments::priceListDetailsShareTheListedPriceList() {
    QList<PriceListModelPtr> listed{std::make_shared<PriceListModel>()};
    listed.front()->active = 1;
    const QVariant argument = QVariant::fromValue(PriceListDetailsPageArguments{listed.front()});

    QVERIFY(argument.canConvert<PriceListDetailsPageArguments>());
    PriceListModelPtr onDetails = argument.value<PriceListDetailsPageArguments>().priceList;
    onDetails->active = 0;
    onDetails->mainPriceList = true;
    QCOMPARE(listed.front()->active, 0.0);
    QVERIFY(listed.front()->mainPriceList);
}

void TestPageArguments::addUserSharesWorkspaceAndUser() {
    auto workspace = std::make_shared<WorkspaceModel>();
    auto user = std::make_shared<UserModel>();
    const QVariant edit = QVariant::fromValue(AddUserPageArguments{workspace, user});
    const auto read = edit.value<AddUserPageArguments>();
    QCOMPARE(read.workspace, workspace);
    QCOMPARE(read.userModel, user);
    // Inviting a new user: no user to edit.
    const QVariant invite = QVariant::fromValue(AddUserPageArguments{workspace, nullptr});
    QVERIFY(!invite.value<AddUserPageArguments>().userModel);
}

void TestPageArguments::anArgumentOfAnotherKindReadsAsNone() {
    const QVariant other = QVariant::fromValue(std::make_shared<WorkspaceModel>());
    QVERIFY(!other.canConvert<PriceListDetailsPageArguments>());
    QVERIFY(!other.value<PriceListDetailsPageArguments>().priceList);
    QVERIFY(!QVariant().value<AddUserPageArguments>().workspace);
}

QTEST_GUILESS_MAIN(TestPageArguments)
#include "tst_page_arguments.moc"

/*
 * Fills the shared PageFactory with one builder per page name, once per process. Each builder runs
 * later, when PageFactory::build() meets its name, and makes a fresh widget from the entry's query
 * parameters and argument. The builders also choose the surroundings: most wrap the page in
 * MyLayout, some call the page's own framing function, and a few return it without that frame. The
 * names must match those the entries carry, or the not-found page appears.
 */
#include "ui/frame/Pages.h"

#include "core/navigation/PageEntry.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/PageFactory.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/views/account/AccountPage.h"
#include "ui/views/account/CompleteAccountDataPage.h"
#include "ui/views/auth/fields/OtpPinField.h"
#include "ui/views/auth/layout/AuthLayout.h"
#include "ui/views/auth/pages/LoginPage.h"
#include "ui/views/dashboard/DashboardPage.h"
#include "ui/views/master_tests/CreateMasterTestPage.h"
#include "ui/views/master_tests/MasterTestsListPage.h"
#include "ui/views/operations/forms/AddUserScreen.h"
#include "ui/views/operations/forms/AddWorkSpacePage.h"
#include "ui/views/operations/forms/CreateBranchScreen.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceScreen.h"
#include "ui/views/operations/price_list_details/PriceListDetailsPage.h"
#include "ui/views/operations/price_list_forms/AddTestPricingToPriceListPage.h"
#include "ui/views/operations/price_list_forms/CreatePriceListPage.h"
#include "ui/views/operations/price_list_forms/EditTestPricingDataPage.h"
#include "ui/views/operations/workspaces/WorkspacesPage.h"
#include "ui/views/platform_users/CreatePlatformUserPage.h"
#include "ui/views/platform_users/PlatformUsersPage.h"
#include "ui/views/platform_users/ResponsibilitiesPicker.h"

void registerPages() {
    auto &factory = PageFactory::instance();
    // LoginPage is the first name added, so its presence stands for the whole set and a repeated
    // call changes nothing. Keep the name here and in the first add() the same.
    if (factory.has(QStringLiteral("LoginPage")))
        return;
    factory.add(QStringLiteral("LoginPage"), [](const PageEntry &) { return new LoginPage(); });
    // Uses AuthLayout rather than MyLayout, so this page appears without the left menu and top
    // bar.
    factory.add(QStringLiteral("CompleteAccountDataPage"),
                [](const PageEntry &) { return new AuthLayout(new CompleteAccountDataPage()); });
    factory.add(QStringLiteral("DashboardPage"),
                [](const PageEntry &) { return MyLayout::standard(new DashboardPage()); });
    factory.add(QStringLiteral("AccountPage"),
                [](const PageEntry &) { return MyLayout::standard(new AccountPage()); });
    factory.add(QStringLiteral("MasterTestsListPage"), [](const PageEntry &) {
        // The refresh action is the function itself, with no page captured, so it holds no pointer
        // that could outlive the widget. pageSizes supplies the minimum content widths that decide
        // when the page scrolls sideways.
        return MyLayout::twoDScrollStyle(new MasterTestsListPage(), &MasterTestsListPage::refreshList,
                                         MasterTestsListPage::pageSizes);
    });
    factory.add(QStringLiteral("CreateMasterTestPage"),
                [](const PageEntry &) { return MyLayout::standard(new CreateMasterTestPage()); });
    // The id comes from the query, the argument from whoever opened the page.
    // PageFactory::missesItsArgument() does not test this page, so either may be empty here.
    // inFrame() returns the widget used as is, hence no MyLayout call.
    factory.add(QStringLiteral("ManageWorkspaceScreen"), [](const PageEntry &entry) {
        return ManageWorkspaceScreen::inFrame(entry.queryParameter(QStringLiteral("workspaceId")),
                                              entry.argument());
    });
    factory.add(QStringLiteral("PriceListDetailsPage"), [](const PageEntry &entry) {
        return PriceListDetailsPage::inFrame(entry.queryParameter(QStringLiteral("priceListId")),
                                             entry.argument());
    });
    factory.add(QStringLiteral("AddWorkSpacePage"),
                [](const PageEntry &entry) { return MyLayout::standard(new AddWorkSpacePage(&entry)); });
    factory.add(QStringLiteral("CreateBranchScreen"),
                [](const PageEntry &entry) { return MyLayout::standard(new CreateBranchScreen(entry)); });
    // PageFactory::build() has already turned away entries whose argument map has no "workspace"
    // key, so this builder runs only when the key is there.
    factory.add(QStringLiteral("AddUserScreen"),
                [](const PageEntry &entry) { return MyLayout::standard(new AddUserScreen(entry)); });
    factory.add(QStringLiteral("CreatePriceListPage"),
                [](const PageEntry &entry) { return MyLayout::standard(new CreatePriceListPage(entry)); });
    // A non-empty priceListId is assured by the same check in PageFactory::build(); a new form
    // that depends on handed-over data needs its own case there.
    factory.add(QStringLiteral("AddTestPricingToPriceListPage"), [](const PageEntry &entry) {
        return MyLayout::standard(new AddTestPricingToPriceListPage(entry));
    });
    factory.add(QStringLiteral("EditTestPricingDataPage"), [](const PageEntry &entry) {
        return MyLayout::standard(new EditTestPricingDataPage(entry));
    });
    factory.add(QStringLiteral("WorkspacesPage"),
                [](const PageEntry &) { return WorkspacesPage::frame(new WorkspacesPage()); });
    factory.add(QStringLiteral("PlatformUsersPage"), [](const PageEntry &entry) {
        auto *page = new PlatformUsersPage(entry.argument());
        // The frame stores this action, and a refresh can be asked for at a time the page no
        // longer exists. The QPointer then reads null, where a raw pointer would dangle.
        return MyLayout::standard(page, [guarded = QPointer<PlatformUsersPage>(page)] {
            return PlatformUsersPage::reload(guarded);
        });
    });
    factory.add(QStringLiteral("CreatePlatformUserPage"), [](const PageEntry &entry) {
        return MyLayout::standard(new CreatePlatformUserPage(entry.argument()));
    });
    // The picker stands on its own, without the frame.
    factory.add(QStringLiteral("ResponsibilitiesPicker"),
                [](const PageEntry &entry) { return new ResponsibilitiesPicker(entry.argument()); });
}

/*
 * Fills the page factory with one builder per page name; a builder makes a new widget each time it
 * runs. The builders differ in the frame they put around the page and in what they take from the
 * entry: nothing, its argument, a query parameter or the whole entry. Names are looked up by their
 * exact text, so a name here has to equal the page name the entry carries, or the user gets the
 * not-found page.
 */
#include "dashboard_app/Pages.h"

#include "dashboard_app/PageFactory.h"
#include "helpers/services/PageEntry.h"
#include "views/account/AccountPage.h"
#include "views/account/CompleteAccountDataPage.h"
#include "views/auth/fields/OtpPinField.h"
#include "views/auth/layout/AuthLayout.h"
#include "views/auth/pages/LoginPage.h"
#include "views/dashboard/DashboardPage.h"
#include "views/layouts/MyLayout.h"
#include "views/master_tests/CreateMasterTestPage.h"
#include "views/master_tests/MasterTestsListPage.h"
#include "views/operations/forms/AddUserScreen.h"
#include "views/operations/forms/AddWorkSpacePage.h"
#include "views/operations/forms/CreateBranchScreen.h"
#include "views/operations/manage_workspace/ManageWorkspaceScreen.h"
#include "views/operations/price_list_details/PriceListDetailsPage.h"
#include "views/operations/price_list_forms/AddTestPricingToPriceListPage.h"
#include "views/operations/price_list_forms/CreatePriceListPage.h"
#include "views/operations/price_list_forms/EditTestPricingDataPage.h"
#include "views/operations/workspaces/WorkspacesPage.h"
#include "views/platform_users/CreatePlatformUserPage.h"
#include "views/platform_users/PlatformUsersPage.h"
#include "views/platform_users/ResponsibilitiesPicker.h"
#include "widgets/buttons/MyButton.h"

void registerPages() {
    auto &factory = PageFactory::instance();
    // LoginPage is the first name added and stands for the whole set: if it is there, an earlier
    // window has already filled the factory, which outlives the windows.
    if (factory.has(QStringLiteral("LoginPage")))
        return;
    factory.add(QStringLiteral("LoginPage"), [](const PageEntry &) { return new LoginPage(); });
    factory.add(QStringLiteral("CompleteAccountDataPage"),
                [](const PageEntry &) { return new AuthLayout(new CompleteAccountDataPage()); });
    factory.add(QStringLiteral("DashboardPage"),
                [](const PageEntry &) { return MyLayout::standard(new DashboardPage()); });
    factory.add(QStringLiteral("AccountPage"),
                [](const PageEntry &) { return MyLayout::standard(new AccountPage()); });
    // The frame gets two more things from the list page: refreshList, passed as a function and not
    // called here, and pageSizes.
    factory.add(QStringLiteral("MasterTestsListPage"), [](const PageEntry &) {
        return MyLayout::twoDScrollStyle(new MasterTestsListPage(), &MasterTestsListPage::refreshList,
                                         MasterTestsListPage::pageSizes);
    });
    factory.add(QStringLiteral("CreateMasterTestPage"),
                [](const PageEntry &) { return MyLayout::standard(new CreateMasterTestPage()); });
    // missesItsArgument() does not check this page, so the workspaceId or the argument can be
    // missing when this runs.
    factory.add(QStringLiteral("ManageWorkspaceScreen"), [](const PageEntry &entry) {
        return ManageWorkspaceScreen::inFrame(entry.queryParameter(QStringLiteral("workspaceId")),
                                              entry.argument());
    });
    factory.add(QStringLiteral("PriceListDetailsPage"), [](const PageEntry &entry) {
        return PriceListDetailsPage::inFrame(entry.queryParameter(QStringLiteral("priceListId")),
                                             entry.argument());
    });
    // This form takes the entry as a pointer, while the forms below take a reference.
    factory.add(QStringLiteral("AddWorkSpacePage"),
                [](const PageEntry &entry) { return MyLayout::standard(new AddWorkSpacePage(&entry)); });
    factory.add(QStringLiteral("CreateBranchScreen"),
                [](const PageEntry &entry) { return MyLayout::standard(new CreateBranchScreen(entry)); });
    factory.add(QStringLiteral("AddUserScreen"),
                [](const PageEntry &entry) { return MyLayout::standard(new AddUserScreen(entry)); });
    // Runs only with a workspace in the argument, since build() has sent other entries to the
    // fallback page.
    factory.add(QStringLiteral("CreatePriceListPage"),
                [](const PageEntry &entry) { return MyLayout::standard(new CreatePriceListPage(entry)); });
    // The entry has a non-empty priceListId in its query by now; build() checked it first.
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
        // The frame may call this after the page is gone. The QPointer is null by then, so
        // reload() receives null instead of a dangling pointer.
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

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
#include "views/platform_users/CreatePlatformUserPage.h"
#include "views/platform_users/PlatformUsersPage.h"
#include "views/platform_users/ResponsibilitiesPicker.h"
#include "widgets/buttons/MyButton.h"

void registerPages() {
    auto &factory = PageFactory::instance();
    if (factory.has(QStringLiteral("LoginPage")))
        return;
    factory.add(QStringLiteral("LoginPage"), [](const PageEntry &) { return new LoginPage(); });
    factory.add(QStringLiteral("CompleteAccountDataPage"),
                [](const PageEntry &) { return new AuthLayout(new CompleteAccountDataPage()); });
    factory.add(QStringLiteral("DashboardPage"),
                [](const PageEntry &) { return MyLayout::standard(new DashboardPage()); });
    factory.add(QStringLiteral("AccountPage"),
                [](const PageEntry &) { return MyLayout::standard(new AccountPage()); });
    factory.add(QStringLiteral("PlatformUsersPage"), [](const PageEntry &entry) {
        auto *page = new PlatformUsersPage(entry.argument());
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

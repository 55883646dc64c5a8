#include "dashboard_app/Pages.h"

#include "dashboard_app/PageFactory.h"
#include "views/account/AccountPage.h"
#include "views/account/CompleteAccountDataPage.h"
#include "views/auth/fields/OtpPinField.h"
#include "views/auth/layout/AuthLayout.h"
#include "views/auth/pages/LoginPage.h"
#include "views/dashboard/DashboardPage.h"
#include "views/layouts/MyLayout.h"
#include "views/operations/workspaces/WorkspacesPage.h"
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
    factory.add(QStringLiteral("WorkspacesPage"),
                [](const PageEntry &) { return WorkspacesPage::frame(new WorkspacesPage()); });
}

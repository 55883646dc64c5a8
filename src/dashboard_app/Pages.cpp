#include "dashboard_app/Pages.h"

#include "dashboard_app/PageFactory.h"
#include "views/auth/fields/OtpPinField.h"
#include "views/auth/pages/LoginPage.h"
#include "widgets/buttons/MyButton.h"

void registerPages() {
    auto &factory = PageFactory::instance();
    if (factory.has(QStringLiteral("LoginPage")))
        return;
    factory.add(QStringLiteral("LoginPage"), [](const PageEntry &) { return new LoginPage(); });
}

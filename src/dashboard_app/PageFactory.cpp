#include "dashboard_app/PageFactory.h"

#include "config/session/Session.h"
#include "helpers/services/PageEntry.h"
#include "views/fallback/FallbackPage.h"
#include "views/fallback/NotFoundPage.h"
#include "views/layouts/MyLayout.h"

#include <QVariantMap>

namespace {

// The two forms reached only from inside the program need what the opening
// page hands over; typed as an address they have nothing to work on.
bool missesItsArgument(const PageEntry &entry) {
    if (entry.page() == QLatin1String("CreatePriceListPage"))
        return !entry.argument().isValid();
    if (entry.page() == QLatin1String("AddUserScreen"))
        return !entry.argument().toMap().contains(QStringLiteral("workspace"));
    return false;
}

} // namespace

PageFactory &PageFactory::instance() {
    static PageFactory factory;
    return factory;
}

PageFactory::PageFactory() = default;

void PageFactory::add(const QString &page, Builder builder) {
    m_builders.insert(page, std::move(builder));
}

QWidget *PageFactory::build(const PageEntry &entry) const {
    if (missesItsArgument(entry))
        return new FallbackPage();
    const auto it = m_builders.constFind(entry.page());
    if (!entry.found() || it == m_builders.constEnd()) {
        // A signed-in user keeps the menus to go on from there.
        auto *page = new NotFoundPage(entry.path());
        return isLoggedIn ? static_cast<QWidget *>(MyLayout::standard(page)) : page;
    }
    return (*it)(entry);
}

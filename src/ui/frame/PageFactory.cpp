/*
 * Maps route page names to builder functions and turns a navigation entry into a widget. build()
 * first checks what the form needs, then looks the name up, and falls back to substitute pages
 * when either step fails. Builders come in through add() and must be registered before entries are
 * built.
 */
#include "ui/frame/PageFactory.h"

#include "core/config/session/Session.h"
#include "core/navigation/PageEntry.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"
#include "records/workspace/WorkspaceModel.h"
#include "ui/frame/MyLayout.h"
#include "ui/views/fallback/FallbackPage.h"
#include "ui/views/fallback/NotFoundPage.h"

#include <QVariantMap>

bool PageFactory::missesItsArgument(const PageEntry &entry) {
    // value() gives a default-constructed handle when the argument is absent or of another type,
    // so one test catches both cases.
    if (entry.page() == QLatin1String("CreatePriceListPage"))
        return !entry.argument().value<WorkspaceModelPtr>();
    // The row to edit is the details page's own; the add form needs the list.
    if (entry.page() == QLatin1String("EditTestPricingDataPage"))
        return !entry.argument().value<TestPricingDataModelPtr>();
    if (entry.page() == QLatin1String("AddTestPricingToPriceListPage"))
        return entry.queryParameter(QStringLiteral("priceListId")).isEmpty();
    // An argument that is not a map converts to an empty one; only the presence of the key is
    // checked, not its value.
    if (entry.page() == QLatin1String("AddUserScreen"))
        return !entry.argument().toMap().contains(QStringLiteral("workspace"));
    return false;
}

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
    // Runs after the argument check, so a form lacking its input gets the fallback page even if
    // its name has no builder.
    const auto it = m_builders.constFind(entry.page());
    if (!entry.found() || it == m_builders.constEnd()) {
        // A signed-in user keeps the menus to go on from there.
        auto *page = new NotFoundPage(entry.path());
        return isLoggedIn ? static_cast<QWidget *>(MyLayout::standard(page)) : page;
    }
    return (*it)(entry);
}

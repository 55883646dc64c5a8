/*
 * Shows the state of a SearchMasterTestsController as one of three widgets: a loader, a message
 * that nothing was found, or a plain table of the results. rebuild() discards the shown widget and
 * makes a new one on each refresh that is untagged or concerns the list. A caller may append
 * further columns, whose titles, widths and cells follow the shared ones.
 */
#include "ui/views/master_tests/SearchedTestsTable.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/master_tests/SearchMasterTestsController.h"
#include "core/services/Translator.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/master_tests/MasterTestColumns.h"
#include "ui/views/master_tests/MasterTestsMetrics.h"

#include <QVBoxLayout>

// Without a controller the registered one is looked up. If there is none either, nothing is
// connected and the widget stays on the loader.
SearchedTestsTable::SearchedTestsTable(SearchMasterTestsController *controller, FurtherColumns further,
                                       QWidget *parent)
    : QWidget(parent)
    , m_controller(controller ? controller
                              : ControllerRegistry::instance().find<SearchMasterTestsController>())
    , m_further(std::move(further)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    if (m_controller) {
        connect(m_controller, &MyController::refreshed, this, [this](const QStringList &tags) {
            if (tags.isEmpty() || tags.contains(SearchMasterTestsController::listTag))
                rebuild();
        });
    }
    rebuild();
}

// The order must match the titles put together in rebuild(): five leading cells, the active mark,
// then the further cells. Here the active state is a plain mark and cannot be switched.
QList<TableCell> SearchedTestsTable::cellsOf(const MasterTestModel &test) const {
    QList<TableCell> cells = MasterTestColumns::leadingCells(test);
    cells << TableCell::label(MasterTestColumns::isActive(test) ? QStringLiteral("✅") : QStringLiteral("🚫"));
    if (m_further.cells)
        cells << m_further.cells(test);
    return cells;
}

void SearchedTestsTable::rebuild() {
    if (m_shown) {
        m_shown->hide();
        m_shown->deleteLater();
    }
    // m_table is set again only in the branch with results, so it stays null while the loader or
    // the message is shown.
    m_shown = nullptr;
    m_table = nullptr;
    QWidget *shown = nullptr;
    const auto *controller = m_controller.data();
    if (!controller || controller->isLoading()) {
        auto *loader = new ShimmerDataTableLoader(MasterTestsMetrics::kResultsLoaderColumns,
                                                  MasterTestsMetrics::kResultsLoaderRows);
        loader->setFixedHeight(MasterTestsMetrics::kResultsLoaderHeight);
        loader->setAccessibleName(Translator::translate(QStringLiteral("loading")));
        shown = loader;
    } else if (controller->searchedTests().isEmpty()) {
        MyText::Overrides primary;
        primary.color = AdminTheme::primaryOnSurface();
        primary.alignment = Qt::AlignCenter;
        auto *message = MyText::titleMedium(
            Translator::translate(QStringLiteral("no_tests_with_this_name_found")), primary);
        shown = new EmptyTableWidget({}, {message}, MasterTestsMetrics::kResultsEmptySize);
    } else {
        PlainDataTable::Settings settings;
        settings.columns = MasterTestColumns::titles() + m_further.titles;
        // Two further titles with one width make 8 columns and 7 widths, so the loop below adds
        // one stretching width.
        settings.columnWidths = MasterTestColumns::widths() + m_further.widths;
        // Further columns without a width stretch.
        while (settings.columnWidths.size() < settings.columns.size())
            settings.columnWidths << TableColumnWidth::stretching();
        settings.columnSpacing = MasterTestsMetrics::kColumnSpacing;
        settings.windowWidthShare = MasterTestsMetrics::kResultsWindowShare;
        settings.minimumWidth = MasterTestsMetrics::kResultsMinimumWidth;
        settings.accessibleName = Translator::translate(QStringLiteral("searched_tests"));
        m_table = new PlainDataTable(settings);
        QList<TableRow> rows;
        for (const MasterTestModel &test : controller->searchedTests())
            rows << TableRow{cellsOf(test), std::nullopt, {}, true, false};
        m_table->setRows(rows);
        shown = m_table;
    }
    m_shown = shown;
    layout()->addWidget(shown);
    // The widget must already be in the layout, and so have its parent, when its place in the
    // focus order is set.
    FocusOrder::placeInPageOrder(shown);
}

#pragma once

#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include <QPointer>
#include <QWidget>

class CustomPaginatedTable;
class EmptyTableWidget;
class MyButton;
class MyCard;
class MySearchField;
class PlainDataTable;
class PriceListController;
class QVBoxLayout;
class ShimmerDataTableLoader;
struct TableRow;

// The test prices of one list: an add button, a search field whose results
// replace the paged table while a search is on, and the table area (a
// skeleton while loading, the table in a card, or the empty view with what
// to do next).
class TestsPricingTable : public QWidget {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Tests pricing list");
    static inline const QString searchHint = QStringLiteral("Search for: covid ....");
    static inline const QString noResults = QStringLiteral("No tests found.");
    static inline const QString instructions = QStringLiteral(
        "To set table:\n1. Click on (export excel) button to get the sheet format.\n2. Open excel "
        "and edit the data the way suits your business.\n3. Set active to 1 for the item you want "
        "to show.\n4. Do not edit test_id or list_id.\n5. save your edits and click on import to "
        "upload the file.");

    explicit TestsPricingTable(PriceListController *controller, QWidget *parent = nullptr);

    MySearchField *searchField() const { return m_search; }
    MyButton *addButton() const { return m_add; }
    CustomPaginatedTable *table() const { return m_table; }
    PlainDataTable *searchedTable() const { return m_searched; }
    ShimmerDataTableLoader *loader() const { return m_loader; }
    // The empty view of the search, and the one of the paged table.
    EmptyTableWidget *noResultsView() const { return m_noResults; }
    EmptyTableWidget *emptyView() const { return m_empty; }
    // What the area shows now: "loader", "searched", "table", "noResults" or "empty".
    QString shownState() const;

    // Shows the controller's state.
    void updateArea();

private:
    TableRow rowOf(const TestPricingDataModelPtr &row) const;
    static QStringList columns();

    QPointer<PriceListController> m_controller;
    MySearchField *m_search = nullptr;
    MyButton *m_add = nullptr;
    ShimmerDataTableLoader *m_loader = nullptr;
    MyCard *m_searchedCard = nullptr;
    PlainDataTable *m_searched = nullptr;
    MyCard *m_tableCard = nullptr;
    CustomPaginatedTable *m_table = nullptr;
    EmptyTableWidget *m_noResults = nullptr;
    EmptyTableWidget *m_empty = nullptr;
    int m_shownLoaded = 0;
};

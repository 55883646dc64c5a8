#pragma once

#include "core/controllers/master_tests/SearchMasterTestsController.h"

#include "records/master_test/MasterTestModel.h"
#include "ui/kit/tables/TableColumnWidth.h"
#include "ui/kit/tables/TableRow.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class PlainDataTable;

// The tests found by a SearchTestsField: a skeleton while the answer is on
// its way, the empty-table view with "no tests with this name found" when
// nothing matched, otherwise a table of id, name, lowest and highest price,
// count and active ("✅" or "🚫").
//
// Reuse with further columns: a page that needs more than the catalogue's
// columns (the price lists' add test pricing page adds a "pick" column) gives
// FurtherColumns: their translated titles, optionally their widths, and a
// function that builds that page's cells for one test. The further cells
// follow the standard ones in every row, one per further title:
//
//     SearchedTestsTable::FurtherColumns pick;
//     pick.titles = {Translator::translate("action")};
//     pick.cells = [page](const MasterTestModel &test) {
//         return QList<TableCell>{TableCell::button(..., [page, test] { page->pick(test); })};
//     };
//     new SearchedTestsTable(field->controller(), pick);
//
// The table follows the controller's "tests_list" refreshes.
class SearchedTestsTable : public QWidget {
    Q_OBJECT
public:
    struct FurtherColumns {
        QStringList titles;
        // One per title; titles without one stretch.
        QList<TableColumnWidth> widths;
        // The cells of the further columns for one test, one per title.
        std::function<QList<TableCell>(const MasterTestModel &test)> cells;
    };

    // Without a controller it shows the live one of the registry.
    explicit SearchedTestsTable(SearchMasterTestsController *controller = nullptr,
                                FurtherColumns further = {}, QWidget *parent = nullptr);

    // Present only while there are results.
    PlainDataTable *table() const { return m_table; }
    QWidget *shownState() const { return m_shown; }
    // The cells of one result row.
    QList<TableCell> cellsOf(const MasterTestModel &test) const;

private:
    void rebuild();

    QPointer<SearchMasterTestsController> m_controller;
    FurtherColumns m_further;
    QWidget *m_shown = nullptr;
    PlainDataTable *m_table = nullptr;
};

#pragma once

#include "core/controllers/master_tests/MasterTestController.h"

#include "records/master_test/MasterTestModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class CustomPaginatedTable;
class MyButton;
class MyLinearProgress;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class SearchTestsField;
class SearchedTestsTable;
struct TableRow;

// The platform's catalogue of master tests: a paged table of every test with
// its activation switch, a search box whose results replace the table while
// a search is on, and buttons to import a workbook, export the catalogue
// (through the downloads bar) and create a test. It registers its
// MasterTestController when built and removes it when destroyed; the frame
// around it is the caller's.
class MasterTestsListPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString pageSizes = QStringLiteral("xl-1200 lg-1200 md-1200 sm-1200");

    explicit MasterTestsListPage(QWidget *parent = nullptr);
    ~MasterTestsListPage() override;

    // The frame's refresh action: the live list loads again from page 0.
    static QCoro::Task<void> refreshList();

    MasterTestController *controller() const { return m_controller; }
    SearchTestsField *searchField() const { return m_search; }
    CustomPaginatedTable *table() const { return m_table; }
    SearchedTestsTable *searchedTable() const { return m_searched; }
    MyLinearProgress *progress() const { return m_progress; }
    MyButton *importButton() const { return m_import; }
    MyButton *exportButton() const { return m_export; }
    MyButton *createButton() const { return m_create; }
    // True while the top bar is one row (wide windows).
    bool isTopBarRow() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onRefreshed(const QStringList &tags);
    void rebuildHeader();
    void rebuildButtons();
    void rebuildTable();
    void updateTableArea();
    void arrangeTopBar();
    TableRow rowOf(const MasterTestModelPtr &test) const;
    void exportCatalogue();
    void openCreatePage();

    QPointer<MasterTestController> m_controller;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_header = nullptr;
    QBoxLayout *m_topBar = nullptr;
    SearchTestsField *m_search = nullptr;
    QWidget *m_buttons = nullptr;
    QHBoxLayout *m_buttonsLayout = nullptr;
    MyButton *m_import = nullptr;
    MyButton *m_export = nullptr;
    MyButton *m_create = nullptr;
    QVBoxLayout *m_tableArea = nullptr;
    MyLinearProgress *m_progress = nullptr;
    CustomPaginatedTable *m_table = nullptr;
    SearchedTestsTable *m_searched = nullptr;
    // What the table was last given: a shorter list means it started over.
    int m_shownLoaded = 0;
    // The language the texts were built in.
    QString m_language;
};

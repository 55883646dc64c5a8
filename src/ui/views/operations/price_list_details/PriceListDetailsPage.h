#pragma once

#include "core/controllers/operations/price_list_details/PriceListController.h"
#include "ui/views/operations/manage_workspace/RebuiltSection.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class MyButton;
class MyFieldEditor;
class MyLayout;
class MySwitchButton;
class QVBoxLayout;
class TestsPricingTable;

// The page of one price list: its data panel (fees in place, main-list and
// activation switches), the branches it applies to (for a list that is not
// the main one), the Excel import and export buttons, and the table of its
// test prices. It registers a fresh PriceListController when built and
// removes it when destroyed. Opened without the list (a typed address), it
// loads the list first; when that fails it offers to try again and keeps
// every action on the list off.
class PriceListDetailsPage : public QWidget {
    Q_OBJECT
public:
    // The page's "priceListId" parameter and its argument.
    PriceListDetailsPage(const QString &priceListId, const QVariant &argument, QWidget *parent = nullptr);
    ~PriceListDetailsPage() override;

    // The frame: two-way scrolling with the page's sizes and the refresh action.
    static MyLayout *inFrame(const QString &priceListId, const QVariant &argument);

    PriceListController *controller() const { return m_controller; }
    // Null while the list loads.
    TestsPricingTable *testsTable() const { return m_table; }
    MyButton *importButton() const { return m_import; }
    MyButton *exportButton() const { return m_export; }
    MyButton *retryButton() const { return m_retry; }
    // Null for a main list, while loading, or when the list is missing.
    MyButton *addBranchButton() const { return m_addBranch; }
    QWidget *branchesPanel() const { return m_branches; }
    QWidget *dataPanel() const { return m_data; }

    // Asks for a workbook and imports it; a dismissed picker does nothing.
    QCoro::Task<void> pickAndImport();
    // Opens the branches picker; a saved list replaces the shown one.
    QCoro::Task<void> addBranches();

private:
    // Between picking the workbook and sending it.
    QCoro::Task<bool> confirmImport(const QString &file);

    void onRefreshed(const QStringList &tags);
    void buildBody();
    QWidget *_buildContent();
    QWidget *_buildHeader();
    QWidget *_buildExcelButtons();
    QWidget *_buildImportButton();
    QWidget *_buildDataPanel();
    QWidget *_buildBranchesPanel();
    QWidget *_buildRetry();

    QPointer<PriceListController> m_controller;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    TestsPricingTable *m_table = nullptr;
    RebuiltSection *m_importSection = nullptr;
    MyButton *m_import = nullptr;
    MyButton *m_export = nullptr;
    MyButton *m_retry = nullptr;
    MyButton *m_addBranch = nullptr;
    RebuiltSection *m_data = nullptr;
    RebuiltSection *m_branches = nullptr;
};

#pragma once

#include "core/controllers/operations/price_list_details/AddBranchesToPriceListController.h"
#include "records/price_list/PriceListModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class MyButton;
class MyLinearProgress;
class MyModalDialog;
class PriceListsRepository;
class QScrollArea;
class QVBoxLayout;
class SelectableBranchGrid;

// The content of the branches picker (800 by 600): the "Add (n)" button while
// something is picked, a grid of the platform's branches that the list does
// not have yet, and at the bottom a progress line while a page loads or
// "More?". Scrolling past 0.7 of the grid loads the next page. It registers
// a fresh AddBranchesToPriceListController (which starts loading page 0) and
// removes it when destroyed.
class BranchesPickerDialog : public QWidget {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Pick Branches you want to add ");

    explicit BranchesPickerDialog(PriceListModelPtr priceList,
                                  std::shared_ptr<PriceListsRepository> repository = nullptr,
                                  QWidget *parent = nullptr);
    ~BranchesPickerDialog() override;

    // The modal dialog over host's window; it is accepted after a save.
    static std::shared_ptr<MyModalDialog> dialog(QWidget *host, PriceListModelPtr priceList);
    // The saved list, or none when the dialog was closed without a save.
    static QCoro::Task<PriceListModelPtr> pick(QWidget *host, PriceListModelPtr priceList);

    AddBranchesToPriceListController *controller() const { return m_controller; }
    SelectableBranchGrid *grid() const { return m_grid; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // Hidden while nothing is picked.
    MyButton *addButton() const { return m_add; }
    MyButton *moreButton() const { return m_more; }
    MyLinearProgress *progress() const { return m_progress; }

Q_SIGNALS:
    void saved();

private:
    void onRefreshed();
    void rebuildAddButton();
    void onScrolled(int value);

    QPointer<AddBranchesToPriceListController> m_controller;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_addRow = nullptr;
    MyButton *m_add = nullptr;
    QScrollArea *m_scroll = nullptr;
    SelectableBranchGrid *m_grid = nullptr;
    MyLinearProgress *m_progress = nullptr;
    MyButton *m_more = nullptr;
    int m_shownBranches = -1;
    bool m_shownSaving = false;
    int m_shownSelected = -1;
};

/*
 * Lets the user pick branches from a growing list and add them to a price list. The widget creates
 * its own controller, and state flows one way: clicks and scrolling call the controller, its
 * refreshed signal runs onRefreshed, and that updates the grid, the progress line and the add
 * button. The controller's saved signal is passed on and accepts the modal dialog built around the
 * widget, which pick awaits to report the result. The last drawn values are remembered so that a
 * refresh rebuilds only what has changed.
 */
#include "ui/views/operations/price_list_details/BranchesPickerDialog.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/price_list_details/AddBranchesToPriceListController.h"
#include "core/services/Translator.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/SelectableBranchGrid.h"
#include "ui/kit/dialogs/MyDialogBox.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/price_list_details/PriceListDetailsMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace M = PriceListDetailsMetrics;
using Controller = AddBranchesToPriceListController;

// The controller is registered here and removed in the destructor, so it lives as long as the
// dialog's content. The callbacks below still hold it through a QPointer, in case it goes first.
BranchesPickerDialog::BranchesPickerDialog(PriceListModelPtr priceList,
                                           std::shared_ptr<PriceListsRepository> repository, QWidget *parent)
    : QWidget(parent)
    , m_controller(
          ControllerRegistry::instance().replace<Controller>(std::move(priceList), std::move(repository))) {
    setObjectName(QStringLiteral("BranchesPickerDialog"));
    setAccessibleName(title);
    setFixedSize(M::kPickerWidth, M::kPickerHeight);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins({});
    m_layout->setSpacing(M::kPickerSpacing);

    // Holds the add button, which is replaced whenever its label or icon changes. The row keeps
    // its place at the top and is hidden while nothing is selected.
    m_addRow = new QWidget;
    auto *addLayout = new QHBoxLayout(m_addRow);
    addLayout->setContentsMargins({});
    m_layout->addWidget(m_addRow);

    const QPointer<Controller> controller = m_controller;
    // Starts without options; onRefreshed fills it once branches arrive.
    m_grid = new SelectableBranchGrid({}, {}, [controller](const QString &id) {
        if (controller)
            controller->selectBranch(id);
    });
    m_grid->setAccessibleName(title);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_grid);
    m_scroll->setAccessibleName(title);
    m_layout->addWidget(m_scroll, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &BranchesPickerDialog::onScrolled);

    m_progress = new MyLinearProgress;
    m_progress->setAccessibleName(Translator::translate(QStringLiteral("loading_branches")));
    m_layout->addWidget(m_progress);
    MyText::Overrides look;
    look.color = AdminTheme::primaryOnSurface();
    m_more = MyButton::text(MyText::labelLarge(QStringLiteral("More?"), look), [controller] {
        if (controller)
            startDetached(controller->loadMore(), QStringLiteral("Loading more branches"));
    });
    m_more->setAccessibleName(QStringLiteral("More?"));
    m_layout->addWidget(m_more, 0, Qt::AlignHCenter);

    // The signals are connected before the load starts, so no refresh or save can be missed. The
    // direct call to onRefreshed then draws the initial state.
    connect(m_controller, &MyController::refreshed, this, &BranchesPickerDialog::onRefreshed);
    connect(m_controller, &Controller::saved, this, &BranchesPickerDialog::saved);
    onRefreshed();
    startDetached(m_controller->getAllPlatformBranches(), QStringLiteral("Loading the platform's branches"));
}

BranchesPickerDialog::~BranchesPickerDialog() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// The caller owns the dialog through the returned pointer and still has to show it. The dialog
// takes its fixed size from the box, whose content already has a fixed size of its own.
std::shared_ptr<MyModalDialog> BranchesPickerDialog::dialog(QWidget *host, PriceListModelPtr priceList) {
    auto *content = new BranchesPickerDialog(std::move(priceList));
    auto *box = new MyDialogBox(content, title);
    box->setAccessibleName(title);
    auto dialog = MyModalDialog::make(box, MyModalDialog::fixedSize(box->sizeHint()), host);
    // A successful save is what accepts the dialog from here.
    QObject::connect(content, &BranchesPickerDialog::saved, dialog.get(), &QDialog::accept);
    return dialog;
}

QCoro::Task<PriceListModelPtr> BranchesPickerDialog::pick(QWidget *host, PriceListModelPtr priceList) {
    // Kept because the parameter is moved into the dialog on the next line, and the same list is
    // returned at the end.
    const PriceListModelPtr list = priceList;
    // The pointer lives in the coroutine frame, which keeps the dialog alive while the await below
    // is suspended.
    const auto shown = dialog(host, std::move(priceList));
    const bool accepted = co_await MyModalDialog::showAndWait(shown);
    // A null result tells the caller that the dialog was closed without saving.
    if (!accepted)
        co_return PriceListModelPtr();
    co_return list;
}

void BranchesPickerDialog::onRefreshed() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    const bool loading = controller->isLoading();
    m_progress->setVisible(loading);
    m_more->setVisible(!loading);
    const auto &branches = controller->branches();
    // The options are set again only when the number of branches changes, so a refresh caused by a
    // selection does not rebuild the whole grid.
    if (branches.size() != m_shownBranches) {
        m_shownBranches = static_cast<int>(branches.size());
        m_grid->setOptions(branches);
    }
    // Comes after setOptions, so that newly added branches are also marked according to the
    // selection.
    m_grid->setSelectedIds(controller->selectedBranchesIds());
    // The button shows just the saving state and the selected count, so it is rebuilt only when
    // one of them differs from what was last drawn.
    if (m_shownSaving != controller->isSaving() ||
        m_shownSelected != controller->selectedBranchesIds().size())
        rebuildAddButton();
}

void BranchesPickerDialog::rebuildAddButton() {
    auto *controller = m_controller.data();
    if (!controller)
        return; // nothing to rebuild without the controller
    // Stored first, before any early return for an empty selection, so the next refresh compares
    // with what is really shown.
    m_shownSaving = controller->isSaving();
    m_shownSelected = static_cast<int>(controller->selectedBranchesIds().size());
    if (m_add) {
        // This can run from a refresh set off by the button's own click, so deletion is left to
        // the event loop. Hiding it at once keeps the old and new buttons from showing side by
        // side.
        m_add->hide();
        m_add->deleteLater();
        m_add = nullptr;
    }
    if (m_shownSelected == 0) {
        m_addRow->hide();
        return;
    }
    auto *face = new QWidget;
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins({});
    row->setSpacing(8);
    // While saving, a spinner takes the place of the plus icon and the count stays: with three
    // branches selected the label is "Add (3)" in both states.
    if (m_shownSaving) {
        row->addWidget(new MyCircleLoader(M::kPickerSaveLoaderSize));
    } else {
        auto *glyph = new QLabel(LineIcons::glyph(QStringLiteral("lni-plus")));
        glyph->setFont(LineIcons::font(M::kButtonIconSize));
        glyph->setStyleSheet(QStringLiteral("color: white;"));
        row->addWidget(glyph);
    }
    MyText::Overrides white;
    white.color = Qt::white;
    const QString label = QStringLiteral("Add (%1)").arg(m_shownSelected);
    row->addWidget(MyText::labelLarge(label, white));
    const QPointer<Controller> owner = controller;
    m_add = MyButton::rounded(
        face,
        [owner] {
            if (auto *live = owner.data())
                startDetached(live->addBranchToPriceList(),
                              QStringLiteral("Adding branches to a price list"));
        },
        QMargins(16, 10, 16, 10));
    m_add->setObjectName(QStringLiteral("addBranchesButton"));
    m_add->setAccessibleName(label);
    static_cast<QHBoxLayout *>(m_addRow->layout())->addWidget(m_add, 0, Qt::AlignLeading);
    m_addRow->show();
}

void BranchesPickerDialog::onScrolled(int value) {
    const int maximum = m_scroll->verticalScrollBar()->maximum();
    auto *controller = m_controller.data();
    // A maximum of zero means that everything fits and there is nothing to scroll. The loading
    // check stops the many value changes of one scroll from each starting another request.
    if (!controller || maximum <= 0 || controller->isLoading())
        return;
    // kLoadMoreAt is a share of the scroll range, so the next load starts before the very end is
    // reached, however long the list has become.
    if (value > M::kLoadMoreAt * maximum)
        startDetached(controller->getAllPlatformBranches(), QStringLiteral("Loading more branches"));
}

/*
 * Builds the page of one price list and keeps it in step with its controller. The constructor
 * registers the controller, draws a first body and starts the loading; after that the controller's
 * refreshed signal drives the drawing, either as a whole new body or as single sections picked by
 * tag. Presses and edits go back to the controller as coroutines. Since the page or the controller
 * can go away while such a task waits, callbacks hold guarded pointers and test them before going
 * on. Pointers to the parts of a body are cleared before the next body is built.
 */
#include "ui/views/operations/price_list_details/PriceListDetailsPage.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/FilePickerHelper.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/extensions/StringExtensions.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "core/utils/validators/MyNumValidator.h"
#include "records/price_list/PriceListDetailsPageArguments.h"
#include "ui/frame/MyLayout.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/tables/ShimmerPageLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/manage_workspace/RebuiltSection.h"
#include "ui/views/operations/manage_workspace/WorkspacePanels.h"
#include "ui/views/operations/price_list_details/BranchesPickerDialog.h"
#include "ui/views/operations/price_list_details/PriceListDetailsMetrics.h"
#include "ui/views/operations/price_list_details/TestsPricingTable.h"
#include "ui/views/price_list_import/ImportPreviewDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace M = PriceListDetailsMetrics;
using Controller = PriceListController;

namespace {

QString tr_(const char *key) {
    return Translator::translate(QString::fromLatin1(key));
}

QString capitalized(const char *key) {
    return StringExtensions::capitalizeWords(tr_(key));
}

// A task that is finished at once. It gives the refresh action in inFrame something of the same
// type to return when the controller is gone.
QCoro::Task<void> nothing() {
    co_return;
}

// The guarded pointer is taken by value, so the coroutine keeps its own copy in its frame however
// long the refresh runs.
QCoro::Task<void> refreshFrom(QPointer<Controller> controller) {
    if (controller)
        co_await controller->refreshAll();
}

// Opening the page: without the list handed over, the list loads before its
// first page of test prices is asked for (and only when it exists).
QCoro::Task<void> openPage(QPointer<Controller> controller, bool loadList) {
    auto *live = controller.data();
    if (!live)
        co_return;
    // With a list handed over this step is skipped and the test prices are asked for straight
    // away.
    if (loadList) {
        co_await live->getSpecificPriceList();
        live = controller.data(); // it may have gone while the list loaded
        // A failed load also ends the task here, so no test prices are requested for a list that
        // never arrived.
        if (!live || live->priceListMissing())
            co_return;
    }
    co_await live->getTestsPricingForSpecificPriceList();
}

// Both arguments are taken by value. The callers pass temporaries, and a reference to one would
// dangle once the save is suspended.
QCoro::Task<void> saveChanges(QPointer<Controller> controller, Controller::ListChanges changes) {
    if (controller)
        co_await controller->updateSpecificPriceList(changes);
}

// Text that does not parse as a number counts as 0, so a fee change carries a number in either
// case.
double realOf(const QString &text) {
    return MyNumValidator::parseNumber(text).value_or(0);
}

// Sets one fee and leaves the other fields of ListChanges as they are constructed. With
// serviceFees true and the text "0.15" serviceFeesPercent is assigned, and minimumFees is not
// touched.
Controller::ListChanges feeChange(bool serviceFees, const QString &text) {
    Controller::ListChanges changes;
    if (serviceFees)
        changes.serviceFeesPercent = realOf(text);
    else
        changes.minimumFees = realOf(text);
    return changes;
}

// The two switches share this helper, but their fields differ in kind: the main-list mark takes
// the bool as it is, while active is a number, 1 for on and 0 for off. The data panel reads it
// back with the same meaning.
Controller::ListChanges switchChange(bool mainList, bool on) {
    Controller::ListChanges changes;
    if (mainList)
        changes.mainPriceList = on;
    else
        changes.active = on ? 1 : 0;
    return changes;
}

// Bridges the button's plain callback to the member coroutine. A page that is already gone makes
// it end without doing anything; later waits are guarded inside pickAndImport itself.
QCoro::Task<void> importFrom(QPointer<PriceListDetailsPage> page) {
    if (page)
        co_await page->pickAndImport();
}

QCoro::Task<void> addBranchesFrom(QPointer<PriceListDetailsPage> page) {
    if (page)
        co_await page->addBranches();
}

// A filled button: an icon (or the given busy mark) then the label, in white.
MyButton *filledButton(const QString &icon, const QString &label, std::function<void()> onPressed,
                       QWidget *busyMark = nullptr) {
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins({});
    row->setSpacing(8);
    // The busy mark takes the icon's place instead of standing beside it. Adding it to the row
    // also hands it to content as its parent, so the caller need not delete it.
    if (busyMark) {
        row->addWidget(busyMark);
    } else {
        auto *glyph = new QLabel(LineIcons::glyph(icon));
        glyph->setFont(LineIcons::font(M::kButtonIconSize));
        glyph->setStyleSheet(QStringLiteral("color: white;"));
        row->addWidget(glyph);
    }
    MyText::Overrides white;
    white.color = Qt::white;
    row->addWidget(MyText::labelLarge(label, white));
    auto *button = MyButton::rounded(content, std::move(onPressed), QMargins(16, 10, 16, 10));
    // The label is a child widget, not the button's own text, so the name is given to assistive
    // tools explicitly.
    button->setAccessibleName(label);
    return button;
}

// Puts the label at the leading edge and the switch at the trailing one, with the stretch between
// them. The row becomes the parent of the switch, which also takes the label as its name.
QWidget *switchRow(const QString &label, MySwitchButton *toggle) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(MyText::bodyMedium(label));
    layout->addStretch();
    toggle->setSwitchName(label);
    layout->addWidget(toggle);
    return row;
}

} // namespace

// The order matters: the controller is registered first, the signal is connected next, the first
// body is drawn from the controller's state, and only then does the loading start.
PriceListDetailsPage::PriceListDetailsPage(const QString &priceListId, const QVariant &argument,
                                           QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PriceListDetailsPage"));
    const auto arguments = PriceListDetailsPageArguments::fromArgument(argument);
    PriceListModelPtr priceList = arguments ? arguments->priceList : nullptr;
    // This has to be worked out before the next statement, which moves priceList away and leaves
    // the local pointer null.
    const bool loadList = !priceList;
    m_controller = ControllerRegistry::instance().replace<Controller>(priceListId, std::move(priceList));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(MyLayout::pagePadding, 0, MyLayout::pagePadding, 0);
    // The stretch stays last in the column for the page's whole life. Bodies are inserted above it
    // at index 0, so a short body keeps to the top.
    m_column->addStretch();
    // Connected before openPage is started, because a QCoro task runs at once up to its first real
    // wait and may cause a refresh on the way.
    connect(m_controller, &MyController::refreshed, this, &PriceListDetailsPage::onRefreshed);
    buildBody();
    startDetached(openPage(m_controller, loadList), QStringLiteral("Opening a price list"));
}

PriceListDetailsPage::~PriceListDetailsPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// The refresh action holds a guarded pointer to the controller and not the page. It can therefore
// be called after the page has been destroyed, and then gets the empty task.
MyLayout *PriceListDetailsPage::inFrame(const QString &priceListId, const QVariant &argument) {
    auto *page = new PriceListDetailsPage(priceListId, argument);
    const QPointer<Controller> controller = page->controller();
    return MyLayout::twoDScrollStyle(
        page, [controller]() { return controller ? refreshFrom(controller) : nothing(); }, M::pageSizes);
}

void PriceListDetailsPage::onRefreshed(const QStringList &tags) {
    // No tags means that anything may have changed, so the whole body is drawn again. With tags,
    // only the sections they name are updated, and the other widgets keep their state.
    if (tags.isEmpty()) {
        buildBody();
        return;
    }
    if (!m_table)
        return; // the skeleton is shown
    // Both tags lead to the same redraw, so a refresh that carries the two of them updates the
    // table once.
    if (tags.contains(Controller::testsTag) || tags.contains(Controller::activationTag))
        m_table->updateArea();
    // The import section is created in the same pass as the table, so the test of m_table above
    // covers this pointer too.
    if (tags.contains(Controller::excelTag))
        m_importSection->rebuild();
    if (tags.contains(Controller::dataTag))
        m_data->rebuild();
    // The body of a main list has no branches panel, hence the extra test.
    if (tags.contains(Controller::branchesTag) && m_branches)
        m_branches->rebuild();
}

void PriceListDetailsPage::buildBody() {
    auto *controller = m_controller.data();
    if (!controller)
        return; // nothing to build without the controller
    // The old body leaves the layout and is hidden now, but is deleted later from the event loop.
    // A rebuild may be reached from a handler of a widget inside that body, which must outlive the
    // call.
    if (m_body) {
        m_column->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the old body and would dangle after it is deleted. While the skeleton is
    // shown they stay null, and onRefreshed relies on that for m_table.
    m_table = nullptr;
    m_importSection = m_data = m_branches = nullptr;
    m_import = m_export = m_retry = m_addBranch = nullptr;
    if (controller->isLoadingPriceList()) {
        m_body = new ShimmerPageLoader;
        m_body->setAccessibleName(tr_("loading"));
    } else {
        m_body = _buildContent();
    }
    m_column->insertWidget(0, m_body);
    FocusOrder::placeInPageOrder(m_body);
}

// The workspace crumb carries a callback that pops the navigator and so goes back to the page
// below. Routes announced by the breadcrumb's signal are opened instead. Both look the navigator
// up at the moment of the press and do nothing without one.
QWidget *PriceListDetailsPage::_buildHeader() {
    const QString title = capitalized("price_list_details");
    const QList<MyBreadcrumbItem> items{
        MyBreadcrumbItem{tr_("workspaces"), QString::fromLatin1(Routes::workspaces), false, {}},
        MyBreadcrumbItem{capitalized("manage_workspace"), QString::fromLatin1(Routes::manageWorkspace), false,
                         [] {
                             if (auto *navigator = NavigationService::navigatorKey())
                                 navigator->pop();
                         }},
        MyBreadcrumbItem{title, {}, true, {}}};
    auto *header = new MyPageHeader(title, items);
    connect(header->breadcrumb(), &MyBreadcrumb::routeRequested, this, [](const QString &route) {
        if (auto *navigator = NavigationService::navigatorKey())
            navigator->open(route);
    });
    return header;
}

QWidget *PriceListDetailsPage::_buildContent() {
    auto *controller = m_controller.data();
    // The builders return an empty widget, not null, when the controller is gone, since the result
    // goes straight into a layout.
    if (!controller)
        return new QWidget;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(_buildHeader());
    column->addSpacing(M::kHeaderGap);

    auto *grid = new QWidget;
    auto *flex = new MyFlex(grid);
    auto *side = new QWidget;
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins({});
    sideColumn->setSpacing(M::kPanelGap);
    sideColumn->addWidget(_buildExcelButtons());
    // The section builders below are kept and called again on each rebuild, long after this method
    // has returned, so they capture a guarded pointer in place of a bare this.
    const QPointer<PriceListDetailsPage> self(this);
    // When the list could not be loaded, the card with RETRY stands where the data panel would be.
    if (controller->priceListMissing()) {
        sideColumn->addWidget(_buildRetry());
    } else {
        m_data = new RebuiltSection([self] { return self ? self->_buildDataPanel() : new QWidget; });
        sideColumn->addWidget(m_data);
    }
    // A list that is missing gets the panel as well, though disabled; only a loaded main list goes
    // without it.
    const PriceListModelPtr list = controller->priceListModel();
    if (!list || !list->mainPriceList) {
        m_branches = new RebuiltSection([self] { return self ? self->_buildBranchesPanel() : new QWidget; });
        // Nothing to add branches to until the list has loaded.
        m_branches->setEnabled(!controller->priceListMissing());
        sideColumn->addWidget(m_branches);
    }
    sideColumn->addStretch();
    flex->addWidget(side, M::sideColumn);

    m_table = new TestsPricingTable(controller);
    flex->addWidget(m_table, M::tableColumn);
    column->addWidget(grid);
    column->addStretch();
    return content;
}

// Only the import button sits in a section of its own, because its icon changes while an import
// runs. The export button is made once per body, and its enabled state is settled here until the
// next full rebuild.
QWidget *PriceListDetailsPage::_buildExcelButtons() {
    auto *controller = m_controller.data();
    if (!controller)
        return new QWidget;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->setSpacing(M::kButtonGap);
    const QPointer<PriceListDetailsPage> self(this);
    m_importSection = new RebuiltSection([self] { return self ? self->_buildImportButton() : new QWidget; });
    layout->addWidget(m_importSection);
    const QPointer<Controller> owner = controller;
    m_export = filledButton(QStringLiteral("lni-download-1"), tr_("export_excel"), [owner] {
        auto *downloads = ControllerRegistry::instance().find<DownloadsController>();
        // The list is read when the button is pressed, not when it is built. If the controller has
        // taken over another model since, the export uses the id and name of that one.
        auto *live = owner.data();
        const PriceListModelPtr list = live ? live->priceListModel() : nullptr;
        if (!downloads || !list)
            return;
        startDetached(downloads->downloadPriceListExcelFile(list->id.value_or(QString()), list->name),
                      QStringLiteral("Exporting a price list"));
    });
    m_export->setObjectName(QStringLiteral("exportButton"));
    m_export->setEnabled(!controller->priceListMissing());
    layout->addWidget(m_export);
    layout->addStretch();
    return row;
}

// Runs again on each refresh with excelTag and points m_import at the new button, so
// importButton() does not keep the replaced one.
QWidget *PriceListDetailsPage::_buildImportButton() {
    auto *controller = m_controller.data();
    if (!controller)
        return new QWidget;
    const QPointer<PriceListDetailsPage> self(this);
    // It stays pressable while an import runs.
    m_import = filledButton(
        QStringLiteral("lni-upload-1"), tr_("import excel"),
        [self] { startDetached(importFrom(self), QStringLiteral("Importing a price list")); },
        controller->isImporting() ? new MyCircleLoader(M::kImportLoaderSize) : nullptr);
    m_import->setObjectName(QStringLiteral("importButton"));
    m_import->setEnabled(!controller->priceListMissing());
    return m_import;
}

// Draws the editors and switches from the model as it is now. Each edit sends a change of one
// field through saveChanges; the shown values are read again when dataTag rebuilds the section.
QWidget *PriceListDetailsPage::_buildDataPanel() {
    auto *controller = m_controller.data();
    if (!controller)
        return new QWidget;
    const PriceListModelPtr list = controller->priceListModel();
    const QPointer<Controller> owner = controller;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(M::kEditorGap);
    MyText::Overrides name;
    name.fontWeight = 700;
    name.fontSize = 16;
    name.muted = true;
    column->addWidget(MyText::titleMedium(list ? list->name : QString(), name));

    // The validator is made with 0 and 1, the range of a fraction: a fee of 15 percent is entered
    // as 0.15, not as 15.
    MyFieldValidatorRules<QString> fraction{std::make_shared<MyNumValidator>(0, 1)};
    column->addWidget(new MyFieldEditor(
        tr_("service_fees_percent"),
        list ? std::optional<QString>(WorkspacePanels::decimalText(list->serviceFeesPercent)) : std::nullopt,
        QStringLiteral("serviceFeesPercent"), std::nullopt,
        [owner](QString text) { return saveChanges(owner, feeChange(true, text)); }, fraction));
    // Minimum fees are an amount, not a share, so this validator is given no bounds.
    MyFieldValidatorRules<QString> number{std::make_shared<MyNumValidator>()};
    column->addWidget(new MyFieldEditor(
        tr_("minimum_fees"),
        list ? std::optional<QString>(WorkspacePanels::decimalText(list->minimumFees)) : std::nullopt,
        QStringLiteral("minimumFees"), std::nullopt,
        [owner](QString text) { return saveChanges(owner, feeChange(false, text)); }, number));

    auto *mainSwitch =
        new MySwitchButton([owner](bool on) { return saveChanges(owner, switchChange(true, on)); },
                           list && list->mainPriceList, M::kSwitchScale);
    mainSwitch->setObjectName(QStringLiteral("mainPriceListSwitch"));
    column->addWidget(switchRow(tr_("is_main_priceList"), mainSwitch));
    // Only the value 1 shows the switch as on; any other number shows it as off.
    auto *activeSwitch =
        new MySwitchButton([owner](bool on) { return saveChanges(owner, switchChange(false, on)); },
                           list && list->active == 1, M::kSwitchScale);
    activeSwitch->setObjectName(QStringLiteral("activeSwitch"));
    column->addWidget(switchRow(tr_("is_active"), activeSwitch));
    auto *card = new MyCard(content);
    card->setAccessibleName(list ? list->name : QString());
    return card;
}

// Draws the add button and one row per branch, all from the model at the time of the call. It runs
// again on branchesTag, which is how a row changes between its remove button and its spinner.
QWidget *PriceListDetailsPage::_buildBranchesPanel() {
    auto *controller = m_controller.data();
    if (!controller)
        return new QWidget;
    const PriceListModelPtr list = controller->priceListModel();
    const bool missing = !list;
    const QPointer<PriceListDetailsPage> self(this);
    const QPointer<Controller> owner = controller;
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins({});
    column->setSpacing(M::kButtonGap);

    m_addBranch = filledButton(QStringLiteral("lni-plus"), capitalized("add_branch"), [self] {
        startDetached(addBranchesFrom(self), QStringLiteral("Adding branches to a price list"));
    });
    m_addBranch->setObjectName(QStringLiteral("addBranchButton"));
    m_addBranch->setEnabled(!missing);
    column->addWidget(m_addBranch, 0, Qt::AlignTrailing);

    // An empty list stands in for a missing one, so the title reads "Branches (0)" and the loop
    // below needs no test of its own.
    const QList<BranchModelPtr> branches = list ? list->branches : QList<BranchModelPtr>();
    const QString title = QStringLiteral("Branches (%1)").arg(branches.size());
    auto *content = new QWidget;
    auto *cardColumn = new QVBoxLayout(content);
    cardColumn->setContentsMargins({});
    MyText::Overrides bold;
    bold.fontWeight = 700;
    cardColumn->addWidget(MyText::titleSmall(title, bold));

    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins({});
    rowsLayout->setSpacing(0);
    // The controller names at most one branch as being deleted. It is read once here so that all
    // rows are drawn from the same answer.
    const std::optional<QString> deleting = controller->deletingBranchId();
    for (const BranchModelPtr &branch : branches) {
        if (!branch)
            continue;
        const QString id = branch->id.value_or(QString());
        auto *row = new QWidget;
        // The height of the scroll area below is counted in rows of exactly this height, so the
        // two must change together.
        row->setFixedHeight(M::kBranchRowHeight);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto *avatar = new PopUpImage(PopUpImage::defaultPlaceholder, M::kAvatarSize, std::nullopt, false);
        avatar->setAccessibleName(branch->name);
        rowLayout->addWidget(avatar);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(MyText::bodyMedium(branch->name));
        if (branch->phone) {
            MyText::Overrides muted;
            muted.muted = true;
            texts->addWidget(MyText::bodySmall(*branch->phone, muted));
        }
        rowLayout->addLayout(texts, 1);
        // The spinner replaces the remove button, so the same branch cannot be removed a second
        // time while the first request is under way.
        if (deleting && *deleting == id) {
            auto *spinner = new MyCircleLoader(M::kDeletingSpinnerSize);
            spinner->setAccessibleName(tr_("loading") + QStringLiteral(": ") + branch->name);
            rowLayout->addWidget(spinner);
        } else {
            auto *remove = new QToolButton;
            remove->setText(LineIcons::glyph(QStringLiteral("lni-trash-3")));
            remove->setFont(LineIcons::font(M::kDeleteIconSize));
            remove->setAutoRaise(true);
            remove->setCursor(Qt::PointingHandCursor);
            remove->setAccessibleName(tr_("remove_branch") + QStringLiteral(": ") + branch->name);
            remove->setToolTip(remove->accessibleName());
            remove->setEnabled(!missing);
            // The id is captured by value because branch is a loop variable. With the button as
            // context object, the connection ends when a rebuild deletes the button.
            connect(remove, &QToolButton::clicked, remove, [owner, id] {
                if (auto *live = owner.data())
                    startDetached(live->deletePriceListBranches(id), QStringLiteral("Removing a branch"));
            });
            rowLayout->addWidget(remove);
        }
        rowsLayout->addWidget(row);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rows);
    // The area grows with its rows up to the limit and scrolls beyond it: 3 branches give 180
    // pixels, 8 give 480, and 9 would need 540 but get 500. Without branches the height is 0.
    scroll->setFixedHeight(
        std::min<int>(M::kBranchRowHeight * static_cast<int>(branches.size()), M::kBranchListMaxHeight));
    scroll->setAccessibleName(title);
    cardColumn->addWidget(scroll);
    auto *card = new MyCard(content);
    card->setAccessibleName(title);
    column->addWidget(card);
    panel->setEnabled(!missing);
    return panel;
}

// Stands in for the data panel after a failed load. The press only starts the loading again; the
// card itself stays until a refresh makes buildBody replace the whole body.
QWidget *PriceListDetailsPage::_buildRetry() {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const QString message = tr_("price_list_not_loaded");
    auto *text = MyText::bodyMedium(message);
    text->setWordWrap(true);
    column->addWidget(text, 0, Qt::AlignHCenter);
    MyText::Overrides look;
    look.color = AdminTheme::primaryOnSurface();
    const QPointer<Controller> controller = m_controller;
    m_retry = MyButton::text(MyText::titleMedium(QStringLiteral("RETRY"), look), [controller] {
        if (controller)
            startDetached(controller->retryLoading(), QStringLiteral("Loading the price list again"));
    });
    m_retry->setObjectName(QStringLiteral("retryButton"));
    m_retry->setAccessibleName(QStringLiteral("RETRY"));
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    auto *card = new MyCard(content);
    card->setAccessibleName(message);
    return card;
}

// Runs in three steps, each of which can end it: picking a file, confirming the preview, sending
// the workbook. Nothing is sent unless the first two succeed.
QCoro::Task<void> PriceListDetailsPage::pickAndImport() {
    if (auto *controller = m_controller.data(); !controller || controller->priceListMissing())
        co_return;
    // This is a member coroutine, so the page can be destroyed while it waits. After each wait,
    // self is tested before any member is touched.
    const QPointer<PriceListDetailsPage> self(this);
    const auto picker = serviceLocator().get<FilePickerHelper>();
    const QStringList extensions(QStringLiteral("xlsx"));
    const auto picked = co_await picker->pickFile(extensions);
    if (!self || !picked)
        co_return;
    const QString file = picked->file.absoluteFilePath();
    const bool confirmed = co_await confirmImport(file);
    // The test of self has to come first, because m_controller is a member and must not be read
    // once the page is gone.
    if (!self || !confirmed || !m_controller)
        co_return;
    // A local copy is used for the last step. No member is read after this wait, so the page may
    // be closed while the file is being sent.
    const QPointer<Controller> controller = m_controller;
    co_await controller->importExcelFile(file);
}

// The file is taken by reference, which holds because pickAndImport keeps the string in its own
// frame while it awaits the answer.
QCoro::Task<bool> PriceListDetailsPage::confirmImport(const QString &file) {
    // The user sees what the picked workbook would change before anything is sent.
    auto *controller = m_controller.data();
    const PriceListModelPtr list = controller ? controller->priceListModel() : nullptr;
    // Without a list there is nothing to compare the workbook with, and false makes the caller
    // stop as if the user had declined.
    if (!list)
        co_return false;
    const bool confirmed = co_await ImportPreviewDialog::confirm(this, list, file);
    co_return confirmed;
}

QCoro::Task<void> PriceListDetailsPage::addBranches() {
    auto *controller = m_controller.data();
    const PriceListModelPtr list = controller ? controller->priceListModel() : nullptr;
    if (!list)
        co_return;
    const QPointer<PriceListDetailsPage> self(this);
    // The top-level window is the host, not the page, so the dialog belongs to the whole window.
    const PriceListModelPtr saved = co_await BranchesPickerDialog::pick(window(), list);
    if (!self || !saved)
        co_return;
    controller = m_controller.data(); // it may have gone while the dialog was open
    if (!controller)
        co_return;
    // The saved list goes to the controller and not into the widgets, so the page keeps a single
    // source for what it shows.
    controller->updateModelState(saved);
}

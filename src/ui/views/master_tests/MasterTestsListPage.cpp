/*
 * Connects a MasterTestController to a paged table, a search box with its own results table, and
 * the import, export and create buttons. The constructor builds the widgets, listens to the
 * controller and then starts the first load; from there on, refreshed signals drive the page
 * through onRefreshed(), whose tags tell which parts to renew. Header, buttons and table are
 * replaced by new widgets when their texts change, while updateTableArea() feeds the present table
 * from the controller's list. The table asks for further rows through its loadMore callback, and
 * the answer comes back as another refresh.
 */
#include "ui/views/master_tests/MasterTestsListPage.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/controllers/master_tests/MasterTestController.h"
#include "core/extensions/StringExtensions.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/master_tests/MasterTestColumns.h"
#include "ui/views/master_tests/MasterTestsMetrics.h"
#include "ui/views/master_tests/SearchTestsField.h"
#include "ui/views/master_tests/SearchedTestsTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace MasterTestsMetrics;

namespace {

// The pointer is taken by value so that it lives in the coroutine's own frame. A lambda that was
// itself a coroutine would reach its captures through the closure, which may be gone after a
// suspension. If the controller has been destroyed, the task finishes without loading.
QCoro::Task<void> loadNextPage(QPointer<MasterTestController> controller) {
    if (controller)
        co_await controller->getTests();
}

QString currentLanguage() {
    return ThemeCustomizer::instance().currentLanguage.code();
}

// A filled button: an icon (or the given busy mark) then the label, in white.
MyButton *filledButton(const QString &icon, const QString &label, std::function<void()> onPressed,
                       QWidget *busyMark = nullptr) {
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins({});
    row->setSpacing(8);
    // Either mark is put into the row's layout and so becomes a child of the content, which means
    // the caller gives up busyMark here.
    if (busyMark) {
        row->addWidget(busyMark);
    } else {
        auto *glyph = new QLabel(LineIcons::glyph(icon));
        glyph->setFont(LineIcons::font(kButtonIconSize));
        glyph->setStyleSheet(QStringLiteral("color: white;"));
        row->addWidget(glyph);
    }
    MyText::Overrides white;
    white.color = Qt::white;
    row->addWidget(MyText::labelLarge(label, white));
    auto *button = MyButton::rounded(content, std::move(onPressed), MySpacing::xy(16, 10));
    // The text sits in a child label, so the button itself is given the name that assistive tools
    // read.
    button->setAccessibleName(label);
    return button;
}

} // namespace

MasterTestsListPage::MasterTestsListPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<MasterTestController>())
    , m_language(currentLanguage()) {
    setObjectName(QStringLiteral("MasterTestsListPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(MySpacing::x(kPagePadding));
    m_layout->setSpacing(kSectionGap);
    rebuildHeader();

    auto *cardBody = new QWidget;
    auto *body = new QVBoxLayout(cardBody);
    body->setContentsMargins({});
    body->setSpacing(0);

    m_topBar = new QBoxLayout(QBoxLayout::LeftToRight);
    m_topBar->setSpacing(kButtonSpacing);
    // The callback captures this guarded copy rather than the page, and a search reported after
    // the controller is gone is dropped.
    const QPointer<MasterTestController> controller = m_controller;
    m_search = new SearchTestsField(
        [controller](const QString &text) {
            if (controller)
                controller->onSearchingTests(text);
        },
        kSearchWidth);
    m_topBar->addWidget(m_search);
    m_topBar->addStretch();
    m_buttons = new QWidget;
    m_buttonsLayout = new QHBoxLayout(m_buttons);
    m_buttonsLayout->setContentsMargins({});
    m_buttonsLayout->setSpacing(kButtonSpacing);
    m_topBar->addWidget(m_buttons);
    body->addLayout(m_topBar);
    // Needs m_buttonsLayout from just above; later calls replace the buttons inside the same
    // layout.
    rebuildButtons();
    body->addSpacing(kTableGap);

    auto *area = new QWidget;
    m_tableArea = new QVBoxLayout(area);
    m_tableArea->setContentsMargins({});
    m_tableArea->setSpacing(0);
    // This wrapper keeps its fixed height of 2 pixels when the progress bar inside is hidden, so
    // the table does not move up and down as loading starts and ends.
    auto *progressLine = new QWidget;
    progressLine->setFixedHeight(kProgressHeight);
    auto *progressLayout = new QVBoxLayout(progressLine);
    progressLayout->setContentsMargins({});
    m_progress = new MyLinearProgress;
    m_progress->setFixedHeight(kProgressHeight);
    progressLayout->addWidget(m_progress);
    m_tableArea->addWidget(progressLine);
    // The results table listens to the search box's own controller, which is why m_search must be
    // built before it.
    m_searched = new SearchedTestsTable(m_search->controller());
    m_tableArea->addWidget(m_searched);
    rebuildTable();
    body->addWidget(area);

    MyCard::Options card;
    card.padding = MySpacing::all(kCardPadding);
    m_layout->addWidget(new MyCard(cardBody, card));
    m_layout->addStretch();

    // The signal is connected before onInit() starts so that no refresh of the first load is
    // missed. updateTableArea() is called once by hand to show the state before any signal; it
    // uses m_table, m_searched and m_progress unchecked, so all three must exist by now.
    connect(m_controller, &MyController::refreshed, this, &MasterTestsListPage::onRefreshed);
    updateTableArea();
    startDetached(m_controller->onInit(), QStringLiteral("Loading the master tests"));
}

MasterTestsListPage::~MasterTestsListPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Being static, it has no page to ask and looks the live controller up in the registry. When none
// is registered, the task ends without doing anything.
QCoro::Task<void> MasterTestsListPage::refreshList() {
    auto *controller = ControllerRegistry::instance().find<MasterTestController>();
    if (controller)
        co_await controller->reload();
}

bool MasterTestsListPage::isTopBarRow() const {
    return m_topBar->direction() == QBoxLayout::LeftToRight;
}

void MasterTestsListPage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrangeTopBar();
}

// The width of the top-level window decides, not that of the page: at 576 the bar and the buttons
// inside it both run left to right, at 575 both run top to bottom.
void MasterTestsListPage::arrangeTopBar() {
    const int windowWidth = window() ? window()->width() : width();
    const bool row = windowWidth >= kTopBarRowFromWidth;
    m_topBar->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_buttonsLayout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void MasterTestsListPage::onRefreshed(const QStringList &tags) {
    if (!m_controller)
        return;
    // No tags means that everything may have changed. Header and table are rebuilt only for a new
    // language, but the buttons are rebuilt in either case.
    if (tags.isEmpty()) {
        // A change of theme or language.
        if (m_language != currentLanguage()) {
            m_language = currentLanguage();
            rebuildHeader();
            // The new table starts without rows; updateTableArea() at the end of this method fills
            // it, since empty tags lead there too.
            rebuildTable();
        }
        rebuildButtons();
    }
    // Swaps the import button's icon for the loader when an import starts, and back when it ends.
    if (tags.contains(MasterTestController::importTag))
        rebuildButtons();
    // A change of activation also passes the rows again, so that rowOf() reads the new value and
    // the switching state of each test.
    if (tags.isEmpty() || tags.contains(MasterTestController::listTag) ||
        tags.contains(MasterTestController::activeTag))
        updateTableArea();
}

void MasterTestsListPage::rebuildHeader() {
    const QString title = Translator::translate(QStringLiteral("masterTests"));
    const QList<MyBreadcrumbItem> items{
        MyBreadcrumbItem{Translator::translate(QStringLiteral("operations")), {}, false, {}},
        MyBreadcrumbItem{title, {}, true, {}}};
    auto *header = new MyPageHeader(title, items);
    if (m_header) {
        // replaceWidget() returns the layout item that held the old widget and leaves the widget
        // itself alone, so the item is deleted here and the header separately.
        delete m_layout->replaceWidget(m_header, header);
        m_header->deleteLater();
    } else {
        m_layout->insertWidget(0, header);
    }
    m_header = header;
    FocusOrder::placeInPageOrder(header);
}

void MasterTestsListPage::rebuildButtons() {
    // All three are null on the first call. Later the old buttons are hidden at once but deleted
    // from the event loop, as a refresh may arrive while one of them is still handling its click.
    for (QWidget *old : {static_cast<QWidget *>(m_import), static_cast<QWidget *>(m_export),
                         static_cast<QWidget *>(m_create)}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    const QPointer<MasterTestController> controller = m_controller;
    const auto *current = controller.data();
    const bool importing = current && current->isImporting();
    // It stays pressable while an import runs.
    m_import = filledButton(
        QStringLiteral("lni-upload-1"), Translator::translate(QStringLiteral("import excel")),
        [controller] {
            if (controller)
                startDetached(controller->pickAndImportExcelFile(), QStringLiteral("Importing master tests"));
        },
        importing ? new MyCircleLoader(kImportLoaderSize) : nullptr);
    m_import->setObjectName(QStringLiteral("importButton"));
    m_export =
        filledButton(QStringLiteral("lni-download-1"), Translator::translate(QStringLiteral("export_excel")),
                     [this] { exportCatalogue(); });
    m_export->setObjectName(QStringLiteral("exportButton"));
    m_create = filledButton(
        QStringLiteral("lni-plus"),
        StringExtensions::capitalizeWords(Translator::translate(QStringLiteral("create_masterTest"))),
        [this] { openCreatePage(); });
    m_create->setObjectName(QStringLiteral("createButton"));
    m_buttonsLayout->addWidget(m_import);
    m_buttonsLayout->addWidget(m_export);
    m_buttonsLayout->addWidget(m_create);
    // Done after the buttons are in the layout, and in their visual order, so that the keyboard
    // focus moves through import, export and create.
    for (QWidget *button : {static_cast<QWidget *>(m_import), static_cast<QWidget *>(m_export),
                            static_cast<QWidget *>(m_create)})
        FocusOrder::placeInPageOrder(button);
}

void MasterTestsListPage::rebuildTable() {
    CustomPaginatedTable::Settings settings;
    settings.columns = MasterTestColumns::titles();
    settings.columnWidths = MasterTestColumns::widths();
    settings.initialRowsPerPage = kRowsPerPage;
    settings.rowsPerPageOptions = {10, 15, 20};
    settings.columnSpacing = kColumnSpacing;
    settings.accessibleName = Translator::translate(QStringLiteral("masterTests"));
    const QPointer<MasterTestController> controller = m_controller;
    // The argument is ignored because getTests() takes no page: which rows come next is the
    // controller's business, not the table's.
    settings.loadMore = [controller](int) { return loadNextPage(controller); };
    auto *table = new CustomPaginatedTable(settings);
    table->setMaximumWidth(kTableMaxWidth);
    if (m_table) {
        delete m_tableArea->replaceWidget(m_table, table);
        m_table->hide();
        m_table->deleteLater();
    } else {
        m_tableArea->addWidget(table);
    }
    m_table = table;
    FocusOrder::placeInPageOrder(table);
    // The new table has been given nothing yet, so the next list, whatever its length, cannot
    // count as shorter than the last one.
    m_shownLoaded = 0;
}

TableRow MasterTestsListPage::rowOf(const MasterTestModelPtr &test) const {
    TableRow row;
    row.cells = MasterTestColumns::leadingCells(*test);
    const QPointer<MasterTestController> controller = m_controller;
    // The test's name is part of the switch's accessible name, so that the switches of different
    // rows can be told apart: "Active: Glucose" rather than "Active" on each.
    const QString name = Translator::translate(QStringLiteral("active")) + QStringLiteral(": ") + test->name;
    // The switch's new position is ignored and the controller is handed only the test. The row
    // also carries whether that test is being switched right now, which is read afresh whenever
    // the rows are set.
    row.cells << TableCell::toggle(
        name, MasterTestColumns::isActive(*test),
        [controller, test](bool) {
            if (controller)
                startDetached(controller->changeTextActivationValue(test),
                              QStringLiteral("Switching a master test"));
        },
        m_controller && m_controller->isSwitching(test));
    return row;
}

void MasterTestsListPage::updateTableArea() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    m_progress->setVisible(controller->isLoading());
    const bool searching = controller->isSearching();
    // Exactly one of the two tables is visible. The paged one still receives its items below while
    // hidden, so it is up to date when the search ends.
    m_searched->setVisible(searching);
    m_table->setVisible(!searching);
    const auto &tests = controller->tests();
    const int loaded = static_cast<int>(tests.size());
    // With 30 tests shown, a reload that brings 10 gives 10 < 30 and counts as a new start, while
    // loading on from 30 to 40 does not and leaves the reader on the same page.
    const bool startedOver = loaded < m_shownLoaded;
    m_shownLoaded = loaded;
    // The total goes along with the loaded tests because the list may hold only the first part of
    // the catalogue.
    m_table->setItems<MasterTestModelPtr>(tests, static_cast<int>(controller->totalElements()),
                                          [this](const MasterTestModelPtr &test) { return rowOf(test); });
    // Comes after setItems() so that the first page is shown from the new list; a table already on
    // page 0 is left alone.
    if (startedOver && m_table->paging().currentPage > 0)
        startDetached(m_table->goToPage(0), QStringLiteral("Showing the first page"));
}

void MasterTestsListPage::exportCatalogue() {
    // The download belongs to a shared controller from the registry and not to this page. If none
    // is registered, the press has no effect.
    auto *downloads = ControllerRegistry::instance().find<DownloadsController>();
    if (!downloads)
        return;
    startDetached(downloads->downloadMasterTestsExcelFile(), QStringLiteral("Exporting the master tests"));
}

void MasterTestsListPage::openCreatePage() {
    if (auto *navigator = NavigationService::navigatorKey())
        navigator->open(QString::fromLatin1(Routes::addMasterTest));
}

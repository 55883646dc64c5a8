// The signed-in frame: the left menu full and condensed, groups opened by
// the current address, the account entry's name, the two-way scroll rule,
// the small-window frame with its drawer, pop-ups kept inside the window,
// cut labels, the turning group arrow and the floating action button.
#include "core/config/session/Session.h"
#include "core/navigation/NavigationService.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "records/user/UserModel.h"
#include "ui/frame/ElidedLabel.h"
#include "ui/frame/LeftBar.h"
#include "ui/frame/MenuRow.h"
#include "ui/frame/MobileAppBar.h"
#include "ui/frame/MobileDrawer.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/PopupCard.h"
#include "ui/frame/TopBar.h"
#include "ui/frame/TurningArrow.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/tables/DataTableView.h"
#include "ui/kit/tables/TableRow.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/kit/theme/AppTheme.h"

#include <QAction>
#include <QCoroSignal>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtTest>

namespace {

// Looks at hidden rows too, so a text found here is not necessarily on screen. Labels in the icon
// font are skipped, since their text is a glyph and not a word.
QStringList rowTexts(const QWidget *bar) {
    QStringList texts;
    for (const MenuRow *row : bar->findChildren<MenuRow *>()) {
        for (const QLabel *label : row->findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && label->font().family() != QStringLiteral("Lineicons"))
                texts.append(label->text());
        }
    }
    return texts;
}

// isVisible() also needs every parent to be shown, so this is false for a frame before show().
bool anyVisibleTitle(const QWidget *bar) {
    const auto titles = bar->findChildren<QLabel *>(QStringLiteral("leftBarTitle"));
    return std::any_of(titles.begin(), titles.end(), [](const QLabel *title) { return title->isVisible(); });
}

// Pictures of the frame for a person to look at, beside the test program.
void snapshot(QWidget *widget, const QString &name) {
    // The folder is made on first use. The result of save() is not looked at, so a picture that
    // can't be written fails no test.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    widget->grab().save(folder + QStringLiteral("/frame-%1.png").arg(name));
}

// Waits until the coroutine has ended, so a frame built afterwards finds the new texts. Call it
// before building the frame. A failed QVERIFY here returns from this helper only; the calling test
// goes on, marked as failed.
void useLanguage(const char *code) {
    ThemeCustomizer::instance().currentLanguage = Language::getLanguageFromCode(QString::fromLatin1(code));
    QVERIFY(QCoro::waitFor(Translator::changeLanguage(ThemeCustomizer::instance().currentLanguage)));
}

// The two update calls take no mode, so the mode has to be stored in ThemeCustomizer before them.
void useDarkTheme(bool dark) {
    ThemeCustomizer::instance().theme = dark ? ThemeMode::dark : ThemeMode::light;
    AdminTheme::setTheme();
    AppTheme::updateTheme();
}

// A frame of that size, shown and laid out.
std::unique_ptr<MyLayout> shownFrame(QSize size, QWidget *floatingActionButton = nullptr) {
    MyLayout::Options options;
    options.floatingActionButton = floatingActionButton;
    auto frame = std::make_unique<MyLayout>(new QLabel(QStringLiteral("page")), options);
    frame->resize(size);
    frame->show();
    // The wait has a time limit and its result is not acted on: the frame is returned either way.
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(frame.get());
    // Layout requests are posted events. Delivering them here settles the geometry, so that a test
    // can read positions and widths right after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return frame;
}

// Takes the first visible menu of that name and passes over hidden ones, so the frame must be
// shown first. Returns null when there is none.
CustomPopupMenu *menuNamed(QWidget *within, const QString &name) {
    for (auto *menu : within->findChildren<CustomPopupMenu *>()) {
        if (menu->accessibleName() == name && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// Maps the rectangle to window coordinates, so that widgets with different parents can be compared
// with each other and with frame->rect().
QRect inWindow(const QWidget *widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Lets a test decide when a refresh action ends.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // Emitted by the test itself; a refresh action that awaits it stays unfinished until then.
    void opened();
};

} // namespace

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load(); }
    void init();
    void cleanup();
    void condensingShrinksTheMenu();
    void groupOfTheCurrentPageStartsOpen();
    void accountShowsThePhoneWithoutAName();
    void twoWayScroll_data();
    void twoWayScroll();
    void contentFollowsItsGrowingPage_data();
    void contentFollowsItsGrowingPage();
    void tableRowsReachTheFrameInOnePass();
    void smallWindowsGetTheAppBar();
    void refreshRunsOnceWithItsMark();
    void popupPlacement_data();
    void popupPlacement();
    void notificationsStayInsideTheWindow_data();
    void notificationsStayInsideTheWindow();
    void condensedGroupPopup_data();
    void condensedGroupPopup();
    void cutLabelsEndWithAnEllipsis_data();
    void cutLabelsEndWithAnEllipsis();
    void groupArrowTurnsHalfATurn();
    void drawerLeavesItsButtonAndCloses_data();
    void drawerLeavesItsButtonAndCloses();
    void floatingButtonAtTheTopEnd_data();
    void floatingButtonAtTheTopEnd();

private:
    // Owned here, while setNavigatorKey() gets a plain pointer to it. init() makes a new one and
    // cleanup() drops it.
    std::unique_ptr<NavigationService> m_stack;
};

// Sets up the global session and the navigation stack that a frame is built on, so a test that
// needs another user name, address or setting changes it before building its frame.
void TestFrame::init() {
    isLoggedIn = true;
    myUser = std::make_shared<UserModel>();
    myUser->phoneNumber = QStringLiteral("01000000001");
    myUser->userName = QStringLiteral("Mona");
    ThemeCustomizer::instance().leftBarCondensed = false;
    m_stack = std::make_unique<NavigationService>();
    NavigationService::setNavigatorKey(m_stack.get());
    m_stack->open(QStringLiteral("/dashboard"));
}

// Runs after a failed test too, so direction, language and theme can't leak into the next one. The
// frame is a local of the test and is already gone when the stack and the user are dropped here.
void TestFrame::cleanup() {
    m_stack.reset();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Translator::reset();
    ThemeCustomizer::instance().currentLanguage = Language::getLanguageFromCode(QStringLiteral("en"));
    useDarkTheme(false);
    ThemeCustomizer::instance().leftBarCondensed = false;
    isLoggedIn = false;
    myUser.reset();
}

void TestFrame::condensingShrinksTheMenu() {
    std::unique_ptr<MyLayout> frame(MyLayout::standard(new QLabel(QStringLiteral("page"))));
    frame->resize(1280, 800);
    frame->show();
    LeftBar *bar = frame->leftBar();
    QVERIFY(bar);
    QCOMPARE(bar->width(), LeftBar::fullWidth);
    QVERIFY(anyVisibleTitle(bar));
    QVERIFY(rowTexts(bar).contains(QStringLiteral("Dashboard")));
    snapshot(frame.get(), QStringLiteral("full"));

    ThemeCustomizer::toggleLeftBarCondensed();
    // The new width need not be there as soon as the setting is toggled, so it is polled while
    // events are processed.
    QTRY_COMPARE(bar->width(), LeftBar::condensedWidth);
    snapshot(frame.get(), QStringLiteral("condensed"));
    QTRY_VERIFY(!anyVisibleTitle(bar));
    // No texts but pop-up items: no labels, no prefixed items, no entry texts.
    const QStringList condensed = rowTexts(bar);
    // Rows that are hidden count as well. A pop-up item starts with a space, whereas an item of
    // the full menu starts with "-   " and an entry such as Dashboard with its first letter;
    // either of these two left over fails the check.
    QVERIFY2(
        std::none_of(condensed.begin(), condensed.end(),
                     [](const QString &text) { return text.isEmpty() || text.front() != QLatin1Char(' '); }),
        qPrintable(condensed.join(QLatin1Char('|'))));
    // Section labels are not part of a menu row, so rowTexts() can't see them and they are looked
    // for separately.
    const auto labels = bar->findChildren<QLabel *>();
    QVERIFY(std::none_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->isVisible() && label->text() == QStringLiteral("OPERATIONS");
    }));

    // The way back is tested on the same bar, so condensing must not lose the titles for good.
    ThemeCustomizer::toggleLeftBarCondensed();
    QTRY_COMPARE(bar->width(), LeftBar::fullWidth);
    QTRY_VERIFY(anyVisibleTitle(bar));
}

void TestFrame::groupOfTheCurrentPageStartsOpen() {
    // The address is opened before the frame is built, because the group has to be open from the
    // start and not after a click.
    m_stack->open(QStringLiteral("/operations/workspaces"));
    std::unique_ptr<MyLayout> frame(MyLayout::standard(new QLabel(QStringLiteral("page"))));
    frame->resize(1280, 800);
    frame->show();
    // Menu indexes: 2 master tests, 3 workspaces, 5 platform users.
    QVERIFY(!frame->leftBar()->isGroupOpen(2));
    // The group next to it is checked as closed, so a menu that opens every group would fail.
    QVERIFY(frame->leftBar()->isGroupOpen(3));
    QVERIFY(rowTexts(frame->leftBar()).contains(QStringLiteral("-   Workspaces")));
}

void TestFrame::accountShowsThePhoneWithoutAName() {
    // The second pair has no user name at all; the number expected for it is the phone number set
    // in init().
    for (const auto &[userName, shown] : {std::pair{std::optional<QString>(QStringLiteral("Mona")), "Mona"},
                                          std::pair{std::optional<QString>(), "01000000001"}}) {
        myUser->userName = userName;
        std::unique_ptr<MyLayout> frame(MyLayout::standard(new QLabel(QStringLiteral("page"))));
        frame->resize(1280, 800);
        // The frame is never shown here: the name must be in its label once the frame is built and
        // resized.
        auto *name = frame->topBar()->findChild<QLabel *>(QStringLiteral("accountName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QString::fromLatin1(shown));
    }
}

void TestFrame::twoWayScroll_data() {
    QTest::addColumn<QString>("sizes");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("sideways");
    // One pixel decides: 1303 still scrolls sideways and 1304, which is 1060 + 244, no longer
    // does. Both sides of that border are in the table.
    for (const int width : {576, 700, 900, 1199, 1250, 1303})
        QTest::addRow("sm-1060, %d wide", width) << "sm-1060" << width << true;
    QTest::newRow("sm-1060, 1304 wide") << "sm-1060" << 1304 << false;
    // Without an "sm" entry the widths from 576 to 767 don't scroll sideways, although each is far
    // below the 1000 of the smallest entry listed. At 900 the "md" entry counts and the page
    // scrolls.
    for (const int width : {576, 650, 767})
        QTest::addRow("no small entry, %d wide", width) << "xl-1400 lg-1340 md-1000" << width << false;
    QTest::newRow("md entry, 900 wide") << "xl-1400 lg-1340 md-1000" << 900 << true;
}

void TestFrame::twoWayScroll() {
    QFETCH(QString, sizes);
    QFETCH(int, windowWidth);
    QFETCH(bool, sideways);
    // The rule is checked first by itself and then through a real frame, so a failure tells
    // whether the rule or its use in the frame is wrong.
    QCOMPARE(MyLayout::scrollsSideways(sizes, windowWidth, LeftBar::fullWidth), sideways);

    std::unique_ptr<MyLayout> frame(MyLayout::twoDScrollStyle(new QLabel(QStringLiteral("page")), {}, sizes));
    frame->resize(windowWidth, 700);
    frame->show();
    // The bar is forced on or off; a policy of "as needed" would fail in both cases.
    QCOMPARE(frame->scrollArea()->horizontalScrollBarPolicy(),
             sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TestFrame::contentFollowsItsGrowingPage_data() {
    QTest::addColumn<bool>("twoWay");
    QTest::newRow("standard") << false;
    QTest::newRow("two-way") << true;
}

// A page whose rows arrive after it is shown grows past the window. The
// content's layout takes the new height in after the scroll area may have
// fitted the content to the old one; the frame fits the content in that same
// pass. Here the scroll area's own later requests are held back, so only
// that pass can make the content fit.
void TestFrame::contentFollowsItsGrowingPage() {
    QFETCH(bool, twoWay);
    auto *page = new QWidget;
    page->setMinimumHeight(100);
    std::unique_ptr<MyLayout> frame(twoWay ? MyLayout::twoDScrollStyle(page, {}, QStringLiteral("xl-1400"))
                                           : MyLayout::standard(page));
    frame->resize(1400, 800);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QWidget *content = frame->scrollArea()->widget();
    QTRY_COMPARE(content->height(), frame->scrollArea()->viewport()->height());

    page->setMinimumHeight(2000);
    QCoreApplication::sendPostedEvents(content, QEvent::LayoutRequest);
    QCoreApplication::removePostedEvents(frame->scrollArea()->viewport(), QEvent::LayoutRequest);
    QCoreApplication::removePostedEvents(frame->scrollArea(), QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    // As high as the page needs, and scrolled to its end.
    QCOMPARE(content->height(), content->minimumSizeHint().height());
    QCOMPARE(frame->scrollArea()->verticalScrollBar()->maximum(),
             content->height() - frame->scrollArea()->viewport()->height());
}

// Rows arriving in a table nested in a page's card: the page and the frame's
// content take the table's new height within one turn of the event loop,
// not one turn per level of nesting (under load the footer lay over the
// rows for as many repaints).
void TestFrame::tableRowsReachTheFrameInOnePass() {
    auto *page = new QWidget;
    QWidget *holder = page;
    for (int level = 0; level < 3; ++level) {
        auto *inner = new QWidget;
        (new QVBoxLayout(holder))->addWidget(inner);
        holder = inner;
    }
    auto *table = new DataTableView({QStringLiteral("Name"), QStringLiteral("Count")});
    (new QVBoxLayout(holder))->addWidget(table);
    std::unique_ptr<MyLayout> frame(MyLayout::twoDScrollStyle(page, {}, QStringLiteral("xl-1000")));
    frame->resize(1400, 800);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QWidget *content = frame->scrollArea()->widget();
    QTRY_COMPARE(content->height(), frame->scrollArea()->viewport()->height());

    QList<TableRow> rows;
    for (int row = 0; row < 30; ++row)
        rows << TableRow{
            {TableCell::label(QStringLiteral("Lab %1").arg(row)), TableCell::label(QStringLiteral("1"))}};
    table->setRows(rows);
    // One pass of the posted events.
    QCoreApplication::sendPostedEvents();
    QVERIFY2(page->height() >= page->minimumSizeHint().height(),
             qPrintable(QStringLiteral("%1 < %2").arg(page->height()).arg(page->minimumSizeHint().height())));
    QCOMPARE(content->height(), content->minimumSizeHint().height());
}

void TestFrame::smallWindowsGetTheAppBar() {
    std::unique_ptr<MyLayout> frame(MyLayout::standard(new QLabel(QStringLiteral("page"))));
    frame->resize(500, 800);
    frame->show();
    QVERIFY(frame->isMobile());
    QVERIFY(frame->mobileAppBar());
    QVERIFY(!frame->leftBar());
    frame->resize(1000, 800);
    // Crossing the size limit swaps the frame's parts. The left bar was null before, so it is
    // asked for again after the switch instead of being kept in a variable.
    QTRY_VERIFY(!frame->isMobile());
    QVERIFY(frame->leftBar() && frame->topBar());
    QVERIFY(frame->scrollArea()->isVisible());
}

// F5 runs the refresh action once at a time, with the mark shown until it
// ends; the content's context menu offers the same action.
void TestFrame::refreshRunsOnceWithItsMark() {
    // The gate and the counter are used by reference in the action, so they are declared before
    // the frame and outlive it.
    Gate release;
    int runs = 0;
    std::unique_ptr<MyLayout> frame(
        MyLayout::standard(new QLabel(QStringLiteral("page")), [&]() -> QCoro::Task<void> {
            // Counted before the first co_await. A QCoro task starts running when it is called, so
            // the count is already right when keyClick() returns.
            ++runs;
            co_await qCoro(&release, &Gate::opened);
        }));
    frame->resize(1280, 800);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QVERIFY(!frame->refreshMark()->isVisible());

    QTest::keyClick(frame->scrollArea(), Qt::Key_F5);
    QCOMPARE(runs, 1);
    QVERIFY(frame->isRefreshing());
    QVERIFY(frame->refreshMark()->isVisible());
    // Below the top bar, centred over the content.
    const QRect mark = frame->refreshMark()->geometry();
    QVERIFY(mark.top() >= frame->topBar()->height());
    // Halving an odd width rounds, hence the tolerance of one pixel.
    QVERIFY(qAbs(mark.center().x() - frame->scrollArea()->width() / 2) <= 1);
    // The first run still waits on the gate, so this second key press must be ignored rather than
    // queued or run alongside.
    QTest::keyClick(frame->scrollArea(), Qt::Key_F5);
    QCOMPARE(runs, 1);

    Q_EMIT release.opened();
    // The action may finish only once events are processed, so its end is polled.
    QTRY_VERIFY(!frame->isRefreshing());
    QVERIFY(!frame->refreshMark()->isVisible());

    const auto actions = frame->scrollArea()->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->text(), QStringLiteral("Refresh"));
    // The menu action starts a second run, which also shows that the end of the first one has
    // unlocked refreshing. That run awaits the gate anew and needs its own signal.
    actions.first()->trigger();
    QCOMPARE(runs, 2);
    Q_EMIT release.opened();
    QTRY_VERIFY(!frame->isRefreshing());

    // Without an action there is nothing to offer.
    std::unique_ptr<MyLayout> still(MyLayout::standard(new QLabel(QStringLiteral("page"))));
    QVERIFY(!still->refreshMark());
    QVERIFY(still->scrollArea()->actions().isEmpty());
}

void TestFrame::popupPlacement_data() {
    QTest::addColumn<QRect>("face");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<int>("placement");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QPoint>("expected");
    // A window of 1000 x 600.
    const auto bottom = int(CustomPopupMenu::Placement::bottom);
    const auto right = int(CustomPopupMenu::Placement::right);
    const QSize box(190, 120);
    // Left is 100 + 5 = 105, and top is the face's lower edge plus the offset: 50 + 30 + 7 = 87.
    QTest::newRow("below, start edges aligned")
        << QRect(100, 50, 80, 30) << box << bottom << QPoint(5, 7) << false << QPoint(105, 87);
    // Left is the face's far edge plus the offset, 100 + 80 + 5 = 185; top is 50 + 7 = 57.
    QTest::newRow("after the face") << QRect(100, 50, 80, 30) << box << right << QPoint(5, 7) << false
                                    << QPoint(185, 57);
    // Right edges line up and the horizontal offset is mirrored: 400 + 80 - 190 - 5 = 285. The
    // vertical offset stays as it is.
    QTest::newRow("below, right to left: end edges aligned")
        << QRect(400, 50, 80, 30) << box << bottom << QPoint(5, 7) << true << QPoint(285, 87);
    // The box ends where the face begins, less the mirrored offset: 400 - 190 - 5 = 205.
    QTest::newRow("after the face, right to left: to its left")
        << QRect(400, 50, 80, 30) << box << right << QPoint(5, 7) << true << QPoint(205, 57);
    // Starting at 900 the box would end at 1090, so it is pushed back to 1000 - 190 = 810.
    QTest::newRow("below, at the window's end edge")
        << QRect(900, 20, 80, 30) << box << bottom << QPoint() << false << QPoint(810, 50);
    // Lined up at the right it would start at 10 + 80 - 190 = -100, so it is moved to 0.
    QTest::newRow("below, right to left, at the window's start edge")
        << QRect(10, 20, 80, 30) << box << bottom << QPoint() << true << QPoint(0, 50);
    // From 550 the box would reach down to 670, so it is raised to 600 - 120 = 480. It stays
    // beside the face at 70.
    QTest::newRow("after the face, at the window's bottom")
        << QRect(0, 550, 70, 40) << box << right << QPoint() << false << QPoint(70, 480);
    // The box fits to the left of the face, 930 - 190 = 740, so nothing is corrected.
    QTest::newRow("condensed bar at the right edge, right to left")
        << QRect(930, 100, 70, 40) << box << right << QPoint() << true << QPoint(740, 100);
    // With 1200 in a window of 1000 both edges can't be kept. The left one wins, as 1000 - 1200 =
    // -200 would hide the start.
    QTest::newRow("wider than the window keeps its start")
        << QRect(900, 20, 80, 30) << QSize(1200, 100) << bottom << QPoint() << false << QPoint(0, 50);
}

void TestFrame::popupPlacement() {
    QFETCH(QRect, face);
    QFETCH(QSize, content);
    QFETCH(int, placement);
    QFETCH(QPoint, offset);
    QFETCH(bool, rightToLeft);
    QFETCH(QPoint, expected);
    // The direction is passed in, so the calculation needs neither a window nor the application's
    // layout direction.
    const QRect placed = CustomPopupMenu::placeContent(face, content, QRect(0, 0, 1000, 600),
                                                       CustomPopupMenu::Placement(placement), offset,
                                                       rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // The size is compared too: the content is moved, never shrunk, even where it is wider than
    // the window.
    QCOMPARE(placed, QRect(expected, content));
}

// The bell sits near the end edge when the account name is short; its
// 250-wide pop-up must not run off the window, on either frame or direction.
void TestFrame::notificationsStayInsideTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("rightToLeft");
    // The two sizes give the two kinds of frame, the wide one and the small-window one, each in
    // both directions.
    for (const bool rtl : {false, true}) {
        QTest::addRow("wide, %s", rtl ? "rtl" : "ltr") << QSize(1280, 800) << rtl;
        QTest::addRow("extra small, %s", rtl ? "rtl" : "ltr") << QSize(400, 700) << rtl;
    }
}

void TestFrame::notificationsStayInsideTheWindow() {
    QFETCH(QSize, size);
    QFETCH(bool, rightToLeft);
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Set before the frame is built, since the name decides both the bell's position and the menu
    // name "Account: Al" searched for below.
    myUser->userName = QStringLiteral("Al");
    auto frame = shownFrame(size);
    for (const QString &name : {QStringLiteral("Notifications"), QStringLiteral("Account: Al")}) {
        CustomPopupMenu *menu = menuNamed(frame.get(), name);
        QVERIFY2(menu, qPrintable(name));
        menu->toggle();
        QVERIFY(menu->isOpen());
        const QRect content = menu->content()->geometry();
        QVERIFY2(frame->rect().contains(content), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                 .arg(name)
                                                                 .arg(content.x())
                                                                 .arg(content.y())
                                                                 .arg(content.width())
                                                                 .arg(content.height())));
        // Still under its face.
        QVERIFY(content.top() >= inWindow(menu).bottom());
        // Closed before the next round, so that only one pop-up is open while it is measured.
        menu->close();
    }
}

// A condensed group opens its items on the bar's card colour (the page's
// cards must not show through) and towards the page: right of the bar, or
// left of it in a right-to-left layout.
void TestFrame::condensedGroupPopup_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("light") << false << false;
    QTest::newRow("dark") << true << false;
    QTest::newRow("dark, right to left") << true << true;
}

void TestFrame::condensedGroupPopup() {
    QFETCH(bool, dark);
    QFETCH(bool, rightToLeft);
    // Theme, direction and condensed state are all in place before the frame is built, so it
    // starts out in them.
    useDarkTheme(dark);
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeCustomizer::instance().leftBarCondensed = true;
    auto frame = shownFrame(QSize(1280, 800));
    LeftBar *bar = frame->leftBar();
    QTRY_COMPARE(bar->width(), LeftBar::condensedWidth);
    CustomPopupMenu *group = menuNamed(bar, QStringLiteral("Master Tests"));
    QVERIFY(group);
    // A real click on the face, not toggle(), so the way from the mouse press to the open pop-up
    // is covered too.
    QTest::mouseClick(group, Qt::LeftButton);
    QVERIFY(group->isOpen());
    auto *card = qobject_cast<PopupCard *>(group->content());
    QVERIFY(card);
    QCOMPARE(card->background(), AdminTheme::leftBar().background);
    const QRect popup = card->geometry();
    QCOMPARE(popup.width(), LeftBar::popupWidth);
    QVERIFY(frame->rect().contains(popup));
    const QRect face = inWindow(group);
    // right() is the last pixel inside a rectangle, so the strict comparison rules out any overlap
    // but lets the pop-up touch the bar: a face ending at pixel 69 allows a pop-up from 70 on.
    if (rightToLeft)
        QVERIFY(popup.right() < face.left());
    else
        QVERIFY(popup.left() > face.right());
    QCOMPARE(popup.top(), face.top());

    // What the window shows beside the items' texts is the card, not the page.
    const QImage shot = frame->grab().toImage();
    // A point 12 pixels in from the edge away from the bar, at half height, where the items' texts
    // are not expected to reach. If the card were not painted, the page's colour would be found
    // here.
    const QPoint blank(rightToLeft ? popup.left() + 12 : popup.right() - 12, popup.center().y());
    QCOMPARE(shot.pixelColor(blank).rgb(), AdminTheme::leftBar().background.rgb());
    snapshot(frame.get(), QStringLiteral("group-popup-%1").arg(QString::fromLatin1(QTest::currentDataTag())));

    // Pressing an item opens its page and the pop-up goes with the covered frame.
    auto *item = card->findChildren<MenuRow *>().value(0);
    QVERIFY(item);
    QTest::mouseClick(item, Qt::LeftButton);
    QCOMPARE(m_stack->current()->path(), QStringLiteral("/operations/master_tests"));
    // The test hides the frame itself, standing in for the new page covering it. A pop-up still
    // open would reappear with the frame.
    frame->hide();
    QVERIFY(!group->isOpen());
}

void TestFrame::cutLabelsEndWithAnEllipsis_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("condensed");
    // Each language is run with the full bar and with the condensed one, as the labels sit in
    // different places with different room.
    for (const char *language : {"fr", "es"}) {
        QTest::addRow("%s, full bar", language) << QString::fromLatin1(language) << false;
        QTest::addRow("%s, condensed pop-ups", language) << QString::fromLatin1(language) << true;
    }
}

// Group rows, items and the single entry: a text that does not fit ends
// with an ellipsis inside its room; one that fits is shown whole.
void TestFrame::cutLabelsEndWithAnEllipsis() {
    QFETCH(QString, language);
    QFETCH(bool, condensed);
    // The language comes before the frame, so that the labels are built with the translated texts.
    useLanguage(qPrintable(language));
    ThemeCustomizer::instance().leftBarCondensed = condensed;
    auto frame = shownFrame(QSize(1280, 800));
    LeftBar *bar = frame->leftBar();
    QList<ElidedLabel *> labels;
    if (condensed) {
        for (auto *group : bar->findChildren<CustomPopupMenu *>()) {
            // The pop-ups are left open, because each label must be visible when it is measured
            // below. The layout requests are delivered at once so that the room of each label is
            // final.
            group->toggle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            labels += group->content()->findChildren<ElidedLabel *>();
        }
    } else {
        // Every group open, so that its items are laid out.
        for (auto *row : bar->findChildren<MenuRow *>()) {
            // Rows without an arrow have no group to open. A group that is already open is passed
            // over, as a click would close it and hide its items.
            if (row->arrow() && !row->arrow()->isTurned())
                QTest::mouseClick(row, Qt::LeftButton);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        labels = bar->findChildren<ElidedLabel *>();
    }
    QVERIFY(!labels.isEmpty());
    int cut = 0;
    for (const ElidedLabel *label : labels) {
        QVERIFY(label->isVisible());
        const QFontMetrics metrics = label->fontMetrics();
        // The contents rectangle leaves out the margins, so this is the width the text really has.
        const int room = label->contentsRect().width();
        // Measured on the full text and not on the shown one, which always fits once it has been
        // cut.
        if (metrics.horizontalAdvance(label->fullText()) <= room) {
            QCOMPARE(label->text(), label->fullText());
            continue;
        }
        ++cut;
        QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
        // The ellipsis takes up room as well, so the cut text is measured together with it.
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= room, qPrintable(label->text()));
    }
    // These languages' long labels are what the ellipsis is for.
    QVERIFY(cut > 0);
    snapshot(frame.get(), QStringLiteral("labels-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
}

// Half a turn over 200 ms with an ease-in curve when the group opens and
// back when it closes, and no animation left running at rest.
void TestFrame::groupArrowTurnsHalfATurn() {
    auto frame = shownFrame(QSize(1280, 800));
    MenuRow *group = nullptr;
    for (auto *row : frame->leftBar()->findChildren<MenuRow *>()) {
        // The single entries have no arrow, so the search asks for one before it compares the
        // name.
        if (row->arrow() && row->accessibleName() == QStringLiteral("Master Tests"))
            group = row;
    }
    QVERIFY(group);
    TurningArrow *arrow = group->arrow();
    QCOMPARE(arrow->angle(), 0.0);
    const QVariantAnimation *turn = arrow->animation();
    QCOMPARE(turn->duration(), 200);
    // Ease-in: slow start, so less than half the turn at half the time.
    QVERIFY(turn->easingCurve().valueForProgress(0.5) < 0.4);
    QVERIFY(turn->easingCurve().valueForProgress(0.1) < 0.05);

    QList<qreal> angles;
    // Every step is recorded, because the end angle alone would look the same after a jump.
    connect(turn, &QVariantAnimation::valueChanged, this,
            [&angles](const QVariant &value) { angles.append(value.toReal()); });
    // The first click opens the group and turns the arrow to 180, the second closes it and turns
    // it back to 0.
    for (const qreal target : {180.0, 0.0}) {
        angles.clear();
        QTest::mouseClick(group, Qt::LeftButton);
        // Checked straight after the click, before events are processed again: the turn must start
        // with the click itself.
        QCOMPARE(turn->state(), QAbstractAnimation::Running);
        QTRY_COMPARE(arrow->angle(), target);
        // The last angle can be reached a moment before the animation stops, so each is polled
        // separately.
        QTRY_COMPARE(turn->state(), QAbstractAnimation::Stopped);
        // It turned through the angles between rather than jumping.
        QVERIFY(
            std::any_of(angles.begin(), angles.end(), [](qreal angle) { return angle > 1 && angle < 179; }));
    }
    // After two clicks the group is closed again; 2 is the menu index of Master Tests.
    QCOMPARE(frame->leftBar()->isGroupOpen(2), false);
}

void TestFrame::drawerLeavesItsButtonAndCloses_data() {
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("ltr") << false;
    QTest::newRow("rtl") << true;
}

void TestFrame::drawerLeavesItsButtonAndCloses() {
    QFETCH(bool, rightToLeft);
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Narrow enough for the small-window frame, the one with a drawer.
    auto frame = shownFrame(QSize(420, 760));
    QVERIFY(frame->isMobile());
    MobileDrawer *drawer = frame->drawer();
    auto *button = frame->mobileAppBar()->findChild<QToolButton *>(QStringLiteral("drawerButton"));
    QVERIFY(drawer && button);
    QVERIFY(!drawer->isOpen());

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(drawer->isOpen() && drawer->isVisible());
    QCOMPARE(button->accessibleName(), QStringLiteral("Close menu"));
    // The menu button is not under the drawer: a press there reaches it.
    const QRect buttonRect = inWindow(button);
    // childAt() gives the topmost visible child at that point, so an open drawer lying over the
    // button would be returned instead.
    QCOMPARE(frame->childAt(buttonRect.center()), button);
    // The bar lies along the start edge of the window.
    const QRect barRect = inWindow(drawer->bar());
    // right() is the last pixel inside, so for a window 420 wide the bar must end at 419 in a
    // right-to-left layout; otherwise it starts at 0.
    QCOMPARE(rightToLeft ? barRect.right() : barRect.left(), rightToLeft ? frame->width() - 1 : 0);
    QCOMPARE(barRect.width(), LeftBar::fullWidth);
    snapshot(frame.get(), QStringLiteral("drawer-%1").arg(QString::fromLatin1(QTest::currentDataTag())));

    // The menu button closes it again.
    QTest::mouseClick(button, Qt::LeftButton);
    // The same button closes what it opened, and its accessible name must follow the state both
    // ways.
    QVERIFY(!drawer->isOpen() && !drawer->isVisible());
    QCOMPARE(button->accessibleName(), QStringLiteral("Open menu"));

    // A press beside the drawer closes it; one on the bar does not.
    QTest::mouseClick(button, Qt::LeftButton);
    // In the drawer's coordinates this time, not the window's, because the clicks below are sent
    // to the drawer.
    const QRect bar = drawer->bar()->geometry();
    // Sent to the drawer itself and not to the bar, so the drawer has to tell by the position that
    // the press falls on the bar.
    QTest::mouseClick(drawer, Qt::LeftButton, {}, bar.center());
    QVERIFY(drawer->isOpen());
    // 40 pixels past the bar on the side of the page, which is to its left in a right-to-left
    // layout.
    const QPoint beside(rightToLeft ? bar.left() - 40 : bar.right() + 40, bar.center().y());
    QTest::mouseClick(drawer, Qt::LeftButton, {}, beside);
    QVERIFY(!drawer->isOpen());

    // Esc closes it, wherever the focus is inside it.
    QTest::mouseClick(button, Qt::LeftButton);
    auto *entry = drawer->bar()->findChildren<MenuRow *>().value(0);
    QVERIFY(entry);
    // The key goes to a menu row inside the drawer, so it must find its way from there to the
    // drawer.
    QTest::keyClick(entry, Qt::Key_Escape);
    QVERIFY(!drawer->isOpen());
}

void TestFrame::floatingButtonAtTheTopEnd_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("top");
    for (const bool rtl : {false, true}) {
        QTest::addRow("wide, %s", rtl ? "rtl" : "ltr") << QSize(1280, 800) << rtl << 90;
        QTest::addRow("601 wide, %s", rtl ? "rtl" : "ltr") << QSize(601, 800) << rtl << 90;
        QTest::addRow("600 wide, %s", rtl ? "rtl" : "ltr") << QSize(600, 800) << rtl << 5;
        QTest::addRow("extra small, %s", rtl ? "rtl" : "ltr") << QSize(420, 760) << rtl << 5;
    }
}

void TestFrame::floatingButtonAtTheTopEnd() {
    QFETCH(QSize, size);
    QFETCH(bool, rightToLeft);
    QFETCH(int, top);
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *fab = new QPushButton(QStringLiteral("+"));
    fab->setAccessibleName(QStringLiteral("Add"));
    fab->setFixedSize(56, 56);
    auto frame = shownFrame(size, fab);
    QWidget *area = frame->pageArea();
    QCOMPARE(fab->parentWidget(), area);
    const QRect placed = fab->geometry();
    // From the page area's top (the app bar of small windows lies above the
    // area) and 20 from its end.
    QCOMPARE(placed.top(), top);
    if (rightToLeft)
        QCOMPARE(placed.left(), 20);
    else
        QCOMPARE(area->width() - 1 - placed.right(), 20);
    // Above the content: a press there reaches the button.
    QCOMPARE(area->childAt(placed.center()), fab);
    // It keeps its place when the window grows within its size class.
    frame->resize(size + QSize(0, 50));
    QTRY_COMPARE(fab->geometry().top(), top);
    if (!rightToLeft)
        QCOMPARE(area->width() - 1 - fab->geometry().right(), 20);
}

// Widgets need a QApplication, which this macro sets up. The moc file is included below because
// the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestFrame)
#include "tst_frame.moc"

// The signed-in frame: the left menu full and condensed, groups opened by
// the current address, the account entry's name, the two-way scroll rule and
// the small-window frame.
#include "config/session/Session.h"
#include "helpers/services/NavigationService.h"
#include "helpers/theme/AppFonts.h"
#include "helpers/theme/settings/ThemeCustomizer.h"
#include "models/user/UserModel.h"
#include "views/layouts/LeftBar.h"
#include "views/layouts/MenuRow.h"
#include "views/layouts/MobileAppBar.h"
#include "views/layouts/MyLayout.h"
#include "views/layouts/TopBar.h"

#include <QAction>
#include <QCoroSignal>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

namespace {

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

bool anyVisibleTitle(const QWidget *bar) {
    const auto titles = bar->findChildren<QLabel *>(QStringLiteral("leftBarTitle"));
    return std::any_of(titles.begin(), titles.end(), [](const QLabel *title) { return title->isVisible(); });
}

// Pictures of the frame for a person to look at, beside the test program.
void snapshot(QWidget *widget, const QString &name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    widget->grab().save(folder + QStringLiteral("/frame-%1.png").arg(name));
}

// Lets a test decide when a refresh action ends.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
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
    void smallWindowsGetTheAppBar();
    void refreshRunsOnceWithItsMark();

private:
    std::unique_ptr<NavigationService> m_stack;
};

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

void TestFrame::cleanup() {
    m_stack.reset();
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
    QTRY_COMPARE(bar->width(), LeftBar::condensedWidth);
    snapshot(frame.get(), QStringLiteral("condensed"));
    QTRY_VERIFY(!anyVisibleTitle(bar));
    // No texts but pop-up items: no labels, no prefixed items, no entry texts.
    const QStringList condensed = rowTexts(bar);
    QVERIFY2(
        std::none_of(condensed.begin(), condensed.end(),
                     [](const QString &text) { return text.isEmpty() || text.front() != QLatin1Char(' '); }),
        qPrintable(condensed.join(QLatin1Char('|'))));
    const auto labels = bar->findChildren<QLabel *>();
    QVERIFY(std::none_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->isVisible() && label->text() == QStringLiteral("OPERATIONS");
    }));

    ThemeCustomizer::toggleLeftBarCondensed();
    QTRY_COMPARE(bar->width(), LeftBar::fullWidth);
    QTRY_VERIFY(anyVisibleTitle(bar));
}

void TestFrame::groupOfTheCurrentPageStartsOpen() {
    m_stack->open(QStringLiteral("/operations/workspaces"));
    std::unique_ptr<MyLayout> frame(MyLayout::standard(new QLabel(QStringLiteral("page"))));
    frame->resize(1280, 800);
    frame->show();
    // Menu indexes: 2 master tests, 3 workspaces, 5 platform users.
    QVERIFY(!frame->leftBar()->isGroupOpen(2));
    QVERIFY(frame->leftBar()->isGroupOpen(3));
    QVERIFY(rowTexts(frame->leftBar()).contains(QStringLiteral("-   Workspaces")));
}

void TestFrame::accountShowsThePhoneWithoutAName() {
    for (const auto &[userName, shown] : {std::pair{std::optional<QString>(QStringLiteral("Mona")), "Mona"},
                                          std::pair{std::optional<QString>(), "01000000001"}}) {
        myUser->userName = userName;
        std::unique_ptr<MyLayout> frame(MyLayout::standard(new QLabel(QStringLiteral("page"))));
        frame->resize(1280, 800);
        auto *name = frame->topBar()->findChild<QLabel *>(QStringLiteral("accountName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QString::fromLatin1(shown));
    }
}

void TestFrame::twoWayScroll_data() {
    QTest::addColumn<QString>("sizes");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("sideways");
    for (const int width : {576, 700, 900, 1199, 1250, 1303})
        QTest::addRow("sm-1060, %d wide", width) << "sm-1060" << width << true;
    QTest::newRow("sm-1060, 1304 wide") << "sm-1060" << 1304 << false;
    for (const int width : {576, 650, 767})
        QTest::addRow("no small entry, %d wide", width) << "xl-1400 lg-1340 md-1000" << width << false;
    QTest::newRow("md entry, 900 wide") << "xl-1400 lg-1340 md-1000" << 900 << true;
}

void TestFrame::twoWayScroll() {
    QFETCH(QString, sizes);
    QFETCH(int, windowWidth);
    QFETCH(bool, sideways);
    QCOMPARE(MyLayout::scrollsSideways(sizes, windowWidth, LeftBar::fullWidth), sideways);

    std::unique_ptr<MyLayout> frame(MyLayout::twoDScrollStyle(new QLabel(QStringLiteral("page")), {}, sizes));
    frame->resize(windowWidth, 700);
    frame->show();
    QCOMPARE(frame->scrollArea()->horizontalScrollBarPolicy(),
             sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TestFrame::smallWindowsGetTheAppBar() {
    std::unique_ptr<MyLayout> frame(MyLayout::standard(new QLabel(QStringLiteral("page"))));
    frame->resize(500, 800);
    frame->show();
    QVERIFY(frame->isMobile());
    QVERIFY(frame->mobileAppBar());
    QVERIFY(!frame->leftBar());
    frame->resize(1000, 800);
    QTRY_VERIFY(!frame->isMobile());
    QVERIFY(frame->leftBar() && frame->topBar());
    QVERIFY(frame->scrollArea()->isVisible());
}

// F5 runs the refresh action once at a time, with the mark shown until it
// ends; the content's context menu offers the same action.
void TestFrame::refreshRunsOnceWithItsMark() {
    Gate release;
    int runs = 0;
    std::unique_ptr<MyLayout> frame(
        MyLayout::standard(new QLabel(QStringLiteral("page")), [&]() -> QCoro::Task<void> {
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
    QVERIFY(qAbs(mark.center().x() - frame->scrollArea()->width() / 2) <= 1);
    QTest::keyClick(frame->scrollArea(), Qt::Key_F5);
    QCOMPARE(runs, 1);

    Q_EMIT release.opened();
    QTRY_VERIFY(!frame->isRefreshing());
    QVERIFY(!frame->refreshMark()->isVisible());

    const auto actions = frame->scrollArea()->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->text(), QStringLiteral("Refresh"));
    actions.first()->trigger();
    QCOMPARE(runs, 2);
    Q_EMIT release.opened();
    QTRY_VERIFY(!frame->isRefreshing());

    // Without an action there is nothing to offer.
    std::unique_ptr<MyLayout> still(MyLayout::standard(new QLabel(QStringLiteral("page"))));
    QVERIFY(!still->refreshMark());
    QVERIFY(still->scrollArea()->actions().isEmpty());
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"

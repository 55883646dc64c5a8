// Width classification, spec parsing and filling, and the wrapping grid.
#include "core/utils/responsive/MyScreenMedia.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/layout/MyResponsive.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using Spans = QList<int>;
// Test tables store their cells by meta type, so the enum is made one for addColumn and QFETCH to
// carry it.
Q_DECLARE_METATYPE(MyScreenMediaType)

namespace {

// Flattens a map into a list in the order of ScreenMediaTypes::all. The expected lists are written
// from xs to xxl and depend on that order.
Spans spansOf(const MyScreenMediaMap<int> &map) {
    Spans spans;
    for (const auto type : ScreenMediaTypes::all)
        spans << map.at(type);
    return spans;
}

// The fixed height makes line heights and offsets predictable while the grid stays free to set the
// width. The child has no parent here; callers pass it on to addWidget.
QWidget *fixedHeightChild(int height) {
    auto *child = new QWidget;
    child->setFixedHeight(height);
    return child;
}

} // namespace

// Checks first the static functions that turn widths and spec strings into values per size, then
// the widgets that use them. Grid tests put children of fixed height into a real window, size it
// and compare exact geometry; responsive tests pass a builder and look at what it was asked for
// and where its content lies. The slots share no fields, so each builds its own window and can run
// alone. A slot ending in _data fills the table for the slot of the same name.
class TestScreenMedia : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void widthClassification_data();
    void widthClassification();
    void specParsingAndFilling_data();
    void specParsingAndFilling();
    void partialMapsSpreadUpward();
    void displaySpec();
    void fourHalfItemsWrapIntoTwoLinesOnLargeScreens();
    void spansFollowTheWindowSize();
    void givenSpacingSitsBetweenBoxesAndHalvesTheInnerSpacing();
    void rightToLeftMirrorsTheBoxes();
    void centredItemsAndLines();
    void heightFollowsWidth();
    void windowSizeAloneRelaysTheGrid();
    void responsiveRebuildsOnlyWhenTheSizeChanges();
    void responsiveContentCoversItWhenAddedToAShownWindow();
    void responsiveTakesTheSizesItsContentSets_data();
    void responsiveTakesTheSizesItsContentSets();
};

// The widths come in pairs around each limit: a limit belongs to the larger size, so 575.9 is
// still xs and 576 is sm. From 1800 on everything is xxl, with no further step at 4000.
void TestScreenMedia::widthClassification_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<MyScreenMediaType>("type");
    const QList<std::pair<double, MyScreenMediaType>> cases{
        {0, MyScreenMediaType::xs},     {575.9, MyScreenMediaType::xs},  {576, MyScreenMediaType::sm},
        {767, MyScreenMediaType::sm},   {768, MyScreenMediaType::md},    {1199, MyScreenMediaType::md},
        {1200, MyScreenMediaType::lg},  {1399, MyScreenMediaType::lg},   {1400, MyScreenMediaType::xl},
        {1799, MyScreenMediaType::xl},  {1800, MyScreenMediaType::xxl},  {3999, MyScreenMediaType::xxl},
        {4000, MyScreenMediaType::xxl}, {10000, MyScreenMediaType::xxl},
    };
    // The width becomes the row name. %g keeps six significant digits, enough to tell these widths
    // apart in a failure message.
    for (const auto &[width, type] : cases)
        QTest::addRow("%g", width) << width << type;
}

void TestScreenMedia::widthClassification() {
    QFETCH(double, width);
    QFETCH(MyScreenMediaType, type);
    QCOMPARE(MyScreenMedia::getTypeFromWidth(width), type);
}

// The rows fix the filling rule: a size without a piece takes the value of the nearest smaller
// size that has one, and sizes below the first piece take 12. With "lg-6", xs to md are 12 and lg
// to xxl are 6.
void TestScreenMedia::specParsingAndFilling_data() {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<Spans>("spans"); // xs, sm, md, lg, xl, xxl
    QTest::newRow("empty") << QString() << Spans{12, 12, 12, 12, 12, 12};
    QTest::newRow("one size") << "lg-6" << Spans{12, 12, 12, 6, 6, 6};
    QTest::newRow("three sizes") << "xl-3 lg-6 sm-12" << Spans{12, 12, 12, 6, 3, 3};
    QTest::newRow("lg md") << "lg-8 md-12" << Spans{12, 12, 12, 8, 8, 8};
    // No piece names xl, so it inherits 4 from lg. Finding "xl-3" inside "xxl-3" would wrongly
    // give it 3.
    QTest::newRow("xxl is not read as xl") << "xxl-3 lg-4 md-6 sm-8" << Spans{12, 8, 6, 4, 4, 3};
    // The bad md piece counts as absent, so md inherits 4 from sm instead of becoming 0 or 12.
    QTest::newRow("not a number is ignored") << "sm-4 md-x lg-8" << Spans{12, 4, 4, 8, 8, 8};
    QTest::newRow("later piece wins") << "md-4 md-6" << Spans{12, 12, 6, 6, 6, 6};
    QTest::newRow("unknown piece ignored") << "col-4 xs-2" << Spans{2, 2, 2, 2, 2, 2};
    // Values are not limited to 12 columns; the same format also carries widths in pixels.
    QTest::newRow("content widths") << "xl-1400 lg-1340 md-1000" << Spans{12, 12, 1000, 1340, 1400, 1400};
    QTest::newRow("double blank") << "sm-6  lg-3" << Spans{12, 6, 6, 3, 3, 3};
}

void TestScreenMedia::specParsingAndFilling() {
    QFETCH(QString, spec);
    QFETCH(Spans, spans);
    QCOMPARE(spansOf(MyScreenMedia::getFlexedDataFromString(spec)), spans);
}

void TestScreenMedia::partialMapsSpreadUpward() {
    // The second argument fills the sizes below the first entry: xs becomes 7, sm's 900 spreads
    // over md and lg, and xl's 1200 over xxl.
    const MyScreenMediaMap<int> partial{{MyScreenMediaType::sm, 900}, {MyScreenMediaType::xl, 1200}};
    QCOMPARE(spansOf(MyScreenMedia::getFilledMedia(partial, 7)), (Spans{7, 900, 900, 900, 1200, 1200}));
}

// Display values spread upward like spans do, starting from block: sm is still block, none holds
// from md through lg, and xl-block ends it for xxl too.
void TestScreenMedia::displaySpec() {
    const auto display = MyScreenMedia::getDisplayDataFromString(QStringLiteral("md-none xl-block"));
    QCOMPARE(display.at(MyScreenMediaType::sm), MyDisplayType::block);
    QCOMPARE(display.at(MyScreenMediaType::md), MyDisplayType::none);
    QCOMPARE(display.at(MyScreenMediaType::lg), MyDisplayType::none);
    QCOMPARE(display.at(MyScreenMediaType::xxl), MyDisplayType::block);
}

// A window of 1300 is lg, so each item spans 6 of 12 columns, or 650. Two fill a line exactly and
// the third wraps. The second child starts at 650 + 12 = 662, the second line at 40 + 24 = 64.
void TestScreenMedia::fourHalfItemsWrapIntoTwoLinesOnLargeScreens() {
    QWidget window;
    auto *flex = new MyFlex(&window);
    QList<QWidget *> children;
    for (int index = 0; index < 4; ++index) {
        children << fixedHeightChild(40);
        flex->addWidget(children.back(), QStringLiteral("xl-3 lg-6 sm-12"));
    }
    window.resize(1300, 300);
    window.show();
    // Lays the children out now rather than on a later layout event, so the geometry can be
    // compared right away.
    flex->activate();

    QCOMPARE(flex->screenType(), MyScreenMediaType::lg);
    // Boxes of 650 with 12 inside on each side; lines 24 apart.
    QCOMPARE(children[0]->geometry(), QRect(12, 0, 626, 40));
    QCOMPARE(children[1]->geometry(), QRect(662, 0, 626, 40));
    QCOMPARE(children[2]->geometry(), QRect(12, 64, 626, 40));
    QCOMPARE(children[3]->geometry(), QRect(662, 64, 626, 40));
}

void TestScreenMedia::spansFollowTheWindowSize() {
    QWidget window;
    auto *flex = new MyFlex(&window);
    QList<QWidget *> children;
    for (int index = 0; index < 4; ++index) {
        children << fixedHeightChild(30);
        flex->addWidget(children.back(), QStringLiteral("xl-3 lg-6 sm-12"));
    }
    window.resize(1500, 300);
    window.show();
    flex->activate();
    // xl: all four on one line, 375 each.
    QCOMPARE(children[3]->geometry(), QRect(3 * 375 + 12, 0, 351, 30));

    // The same grid and children are reused, so the spans must be chosen again from the new width.
    // 700 is sm, where each box takes the full line: 700 - 24 = 676, and three lines of 30 + 24
    // lie above the last child.
    window.resize(700, 300);
    flex->activate();
    // sm: one per line.
    QCOMPARE(children[3]->geometry(), QRect(12, 3 * (30 + 24), 676, 30));
}

// A given item spacing replaces the default 12 inside each side by half of itself, and also
// separates the boxes. With 10, a box of 400 holds a child of 390, and the second child starts at
// 400 + 10 + 5 = 415. The line spacing of 6 puts the second line at 20 + 6 = 26.
void TestScreenMedia::givenSpacingSitsBetweenBoxesAndHalvesTheInnerSpacing() {
    QWidget window;
    auto *flex = new MyFlex(&window);
    flex->setItemSpacing(10);
    flex->setLineSpacing(6);
    auto *first = fixedHeightChild(20);
    auto *second = fixedHeightChild(20);
    auto *third = fixedHeightChild(20);
    flex->addWidget(first, QStringLiteral("lg-4"));
    flex->addWidget(second, QStringLiteral("lg-4"));
    flex->addWidget(third, QStringLiteral("lg-4"));
    window.resize(1200, 200);
    window.show();
    flex->activate();
    QCOMPARE(first->geometry(), QRect(5, 0, 390, 20));
    QCOMPARE(second->geometry(), QRect(415, 0, 390, 20));
    // 400 + 10 + 400 + 10 + 400 overflows 1200: the third box starts a new line.
    QCOMPARE(third->geometry(), QRect(5, 26, 390, 20));
}

// Boxes are placed from the right edge: the first covers 800 to 1200 and its child starts at 812,
// the second covers 400 to 800 and its child starts at 412.
void TestScreenMedia::rightToLeftMirrorsTheBoxes() {
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    auto *flex = new MyFlex(&window);
    auto *first = fixedHeightChild(20);
    auto *second = fixedHeightChild(20);
    flex->addWidget(first, QStringLiteral("lg-4"));
    flex->addWidget(second, QStringLiteral("lg-4"));
    window.resize(1200, 100);
    window.show();
    flex->activate();
    QCOMPARE(first->geometry(), QRect(1200 - 400 + 12, 0, 376, 20));
    QCOMPARE(second->geometry(), QRect(1200 - 800 + 12, 0, 376, 20));
}

void TestScreenMedia::centredItemsAndLines() {
    QWidget window;
    auto *flex = new MyFlex(&window);
    // Item alignment shares out the free width within a line, and line alignment the free height
    // around the lines. Here the line of 40 in a height of 400 starts at (400 - 40) / 2 = 180.
    flex->setItemAlignment(Qt::AlignHCenter);
    flex->setLineAlignment(Qt::AlignVCenter);
    auto *first = fixedHeightChild(40);
    auto *second = fixedHeightChild(40);
    flex->addWidget(first, QStringLiteral("lg-3"));
    flex->addWidget(second, QStringLiteral("lg-3"));
    window.resize(1300, 400);
    window.show();
    flex->activate();
    // Two boxes of 325 leave 650 free: 325 on each side; the line sits mid-height.
    QCOMPARE(first->geometry(), QRect(325 + 12, 180, 301, 40));
    QCOMPARE(second->geometry(), QRect(650 + 12, 180, 301, 40));
}

// The window is resized before each question because the spans depend on its width, not only on
// the width passed in. At 1300 both items share a line and the taller one counts, 80; at 700 they
// stack with the line gap between them, 154.
void TestScreenMedia::heightFollowsWidth() {
    QWidget window;
    auto *flex = new MyFlex(&window);
    flex->addWidget(fixedHeightChild(50), QStringLiteral("lg-6 sm-12"));
    flex->addWidget(fixedHeightChild(80), QStringLiteral("lg-6 sm-12"));
    window.resize(1300, 100);
    QCOMPARE(flex->heightForWidth(1300), 80);
    window.resize(700, 100);
    QCOMPARE(flex->heightForWidth(700), 50 + 24 + 80);
}

void TestScreenMedia::windowSizeAloneRelaysTheGrid() {
    // The grid keeps its own size while the window crosses from sm to lg.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *container = new QWidget;
    // With a fixed size the container gets no resize of its own when the window grows, so a new
    // layout can only come from the grid noticing the window.
    container->setFixedSize(480, 200);
    column->addWidget(container, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *flex = new MyFlex(container);
    auto *first = fixedHeightChild(20);
    auto *second = fixedHeightChild(20);
    flex->addWidget(first, QStringLiteral("lg-6 sm-12"));
    flex->addWidget(second, QStringLiteral("lg-6 sm-12"));
    window.resize(700, 300);
    window.show();
    // No activate() here: the test waits for the grid to react by itself. At sm a box takes all
    // 480, leaving 456 for the child; at lg it takes 240, so the second child moves to 240 + 12 =
    // 252 with a width of 216.
    QTRY_COMPARE(second->geometry(), QRect(12, 44, 456, 20));

    window.resize(1300, 300);
    QTRY_COMPARE(second->geometry(), QRect(252, 0, 216, 20));
}

// The builder records each size it is called for. 500 and 560 are both xs, 900 and 1000 both md,
// so exactly two builds are expected. The widget itself stays 100 wide, which shows that the
// window's width decides.
void TestScreenMedia::responsiveRebuildsOnlyWhenTheSizeChanges() {
    QWidget window;
    QList<MyScreenMediaType> builtFor;
    auto *responsive = new MyResponsive(
        [&builtFor](QWidget *parent, QSize, MyScreenMediaType type) {
            builtFor << type;
            return new QWidget(parent);
        },
        &window);
    responsive->resize(100, 100);
    window.resize(500, 300);
    window.show();
    window.resize(560, 300);
    window.resize(900, 300);
    window.resize(1000, 300);
    QCOMPARE(builtFor, (QList<MyScreenMediaType>{MyScreenMediaType::xs, MyScreenMediaType::md}));
}

// A page holding a responsive part, opened in an already shown page stack:
// its content must cover it, also after the window crosses a size.
void TestScreenMedia::responsiveContentCoversItWhenAddedToAShownWindow() {
    QStackedWidget window;
    auto *previous = new QWidget;
    window.addWidget(previous);
    window.resize(1280, 800);
    window.show();
    // The page has to join a window that is already on screen, as that is the case under test.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *page = new QWidget;
    auto *responsive = new MyResponsive(
        [](QWidget *parent, QSize, MyScreenMediaType) {
            auto *content = new QWidget(parent);
            (new QVBoxLayout(content))->addWidget(new QLabel(QStringLiteral("content"), content));
            return content;
        },
        page);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(responsive);
    window.addWidget(page);
    window.setCurrentWidget(page);
    page->setFocus();
    // removeWidget leaves the old page alive as a child of the stack, so it is deleted separately.
    window.removeWidget(previous);
    previous->deleteLater();
    // The outer size is awaited first; otherwise the content could match a widget that has not yet
    // reached its final size.
    QTRY_COMPARE(responsive->size(), window.size());
    QTRY_COMPARE(responsive->content()->geometry(), responsive->rect());

    // Going from 1280 (lg) to 500 (xs) has new content built, so content() is asked again in each
    // check instead of being kept in a variable.
    window.resize(500, 700);
    QTRY_COMPARE(responsive->screenType(), MyScreenMediaType::xs);
    QTRY_COMPARE(responsive->content()->geometry(), QRect(0, 0, 500, 700));
    // A child created under a parent that is already shown stays hidden until it is shown itself,
    // so the geometry alone would not prove that the content can be seen.
    QVERIFY(responsive->content()->isVisible());
}

// A height of 0 means that the builder leaves that limit unset. The layout itself asks for 40, the
// label's height, which is what the last row expects.
void TestScreenMedia::responsiveTakesTheSizesItsContentSets_data() {
    QTest::addColumn<int>("fixedHeight");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<int>("expected");
    // A small window's body of a share of the window's height, taller than
    // what its layout asks: the page gives it that height, not less.
    QTest::newRow("fixed, taller than its layout") << 700 << 0 << 700;
    QTest::newRow("fixed, lower than its layout") << 10 << 0 << 10;
    QTest::newRow("at least") << 0 << 650 << 650;
    QTest::newRow("as its layout asks") << 0 << 0 << 40;
}

void TestScreenMedia::responsiveTakesTheSizesItsContentSets() {
    QFETCH(int, fixedHeight);
    QFETCH(int, minimumHeight);
    QFETCH(int, expected);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *responsive =
        new MyResponsive([fixedHeight, minimumHeight](QWidget *parent, QSize, MyScreenMediaType) {
            auto *content = new QWidget(parent);
            auto *label = new QLabel(QStringLiteral("content"), content);
            label->setFixedHeight(40);
            auto *inner = new QVBoxLayout(content);
            // Without margins the layout asks for exactly the label's 40.
            inner->setContentsMargins(0, 0, 0, 0);
            inner->addWidget(label);
            // Only a positive value is applied; setFixedHeight(0) would flatten the content
            // instead of leaving its height to the layout.
            if (fixedHeight > 0)
                content->setFixedHeight(fixedHeight);
            if (minimumHeight > 0)
                content->setMinimumHeight(minimumHeight);
            return content;
        });
    column->addWidget(responsive);
    // The stretch takes the rest of the 900, so the responsive widget is left with the height it
    // asks for.
    column->addStretch();
    window.resize(500, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(responsive->height(), expected);
    QCOMPARE(responsive->content()->geometry(), responsive->rect());
}

QTEST_MAIN(TestScreenMedia)
#include "tst_screen_media.moc"

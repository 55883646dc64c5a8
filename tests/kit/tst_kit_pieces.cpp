/*
 * Checks the look and geometry of kit widgets by laying them out at chosen sizes and reading back
 * rectangles, texts and painted pixels. Layout tests follow one path: build a parent widget, add
 * children, ask for the height at a width, then apply that size and compare the children's
 * geometry. Layout requests are posted events, so they are delivered by hand before geometry is
 * read. Right-to-left rows expect mirrored positions with the same sizes. Each test builds its own
 * widgets and keeps no state for the next one.
 */
#include "ui/kit/containers/MyCardGridLayout.h"
#include "ui/kit/containers/MyFormCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/containers/MyWrapLayout.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyCountBadge.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAccessible>
#include <QGraphicsEffect>
#include <QTest>

namespace {

// A box of a fixed preferred size.
QWidget *block(int width, int height) {
    // Created without a parent; adding it to a layout that is installed on a widget makes that
    // widget its owner.
    auto *widget = new QWidget;
    // A fixed size sets both minimum and maximum, so a layout has no room to stretch or shrink the
    // box.
    widget->setFixedSize(width, height);
    return widget;
}

// Gives the widget the height its layout wants at this width, or 400 if its height does not depend
// on width. Sending the posted layout requests at once lets the caller read final geometry without
// running an event loop.
void settle(QWidget &widget, int width) {
    widget.resize(width, widget.hasHeightForWidth() ? widget.heightForWidth(width) : 400);
    widget.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace

class TestKitPieces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void badgeShowsTheCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero hides") << 0 << false << "0";
        // A count below zero is shown as zero: -3 gives the text "0", and the badge is hidden.
        QTest::newRow("negative hides") << -3 << false << "0";
        QTest::newRow("one") << 1 << true << "1";
        QTest::newRow("the cap") << 99 << true << "99";
        // 99 is the last count written out; 100 is the first to become "99+".
        QTest::newRow("above the cap") << 100 << true << "99+";
    }
    void badgeShowsTheCount() {
        QFETCH(int, count);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QWidget holder;
        auto *badge = new MyCountBadge(5, &holder);
        badge->setLabel(QStringLiteral("Running downloads"));
        // A child is visible only if its parent is shown, so the holder comes first. Otherwise
        // isVisible() would be false for every count and the hiding rows would prove nothing.
        holder.show();
        badge->setCount(count);
        QCOMPARE(badge->isVisible(), shown);
        QCOMPARE(badge->shownText(), text);
        QCOMPARE(QAccessible::queryAccessibleInterface(badge)->text(QAccessible::Name),
                 QStringLiteral("Running downloads: ") + text);
        // A pill never narrower than it is high, wide enough for its text.
        QVERIFY(badge->sizeHint().width() >= badge->sizeHint().height());
    }

    // A bar without a fraction may animate only while it is really on screen. Hiding the parent
    // must stop it just as hiding the bar does, and setting a fraction must stop it even though it
    // stays visible.
    void indeterminateProgressAnimatesOnlyWhileShown() {
        QWidget holder;
        auto *bar = new MyLinearProgress(std::nullopt, &holder);
        QVERIFY(!bar->isAnimating());
        holder.show();
        QVERIFY(bar->isAnimating());
        bar->hide();
        QVERIFY(!bar->isAnimating());
        bar->show();
        QVERIFY(bar->isAnimating());
        holder.hide();
        QVERIFY(!bar->isAnimating());
        holder.show();
        bar->setFraction(0.4);
        QVERIFY(!bar->isAnimating());
        bar->setIndeterminate();
        QVERIFY(bar->isAnimating());
    }

    void progressFillsItsFractionFromTheLeadingEdge_data() {
        QTest::addColumn<qreal>("fraction");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<qreal>("shown");
        QTest::newRow("a quarter") << 0.25 << false << 0.25;
        QTest::newRow("a quarter, right to left") << 0.25 << true << 0.25;
        QTest::newRow("above one is full") << 1.7 << false << 1.0;
        QTest::newRow("below zero is empty") << -0.5 << false << 0.0;
    }
    void progressFillsItsFractionFromTheLeadingEdge() {
        QFETCH(qreal, fraction);
        QFETCH(bool, rightToLeft);
        QFETCH(qreal, shown);
        MyLinearProgress bar(fraction);
        bar.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        bar.resize(200, 4);
        QCOMPARE(*bar.fraction(), shown);
        // grab() paints the widget without showing it. The count below compares image pixels with
        // the width of 200, which relies on a device pixel ratio of 1.
        const QImage image = bar.grab().toImage();
        const QColor bright = AdminTheme::primaryOnSurface();
        int filled = 0;
        int firstFilled = -1;
        for (int x = 0; x < image.width(); ++x) {
            // Row 2 runs through the middle of the 4 pixel high bar. The match is exact, so a
            // blended edge pixel would not count as filled.
            if (image.pixelColor(x, 2) == bright) {
                ++filled;
                if (firstFilled < 0)
                    firstFilled = x;
            }
        }
        // For 0.25 this is 50 pixels, starting at 0 from left to right and at 150 from right to
        // left.
        QCOMPARE(filled, qRound(shown * 200));
        // An empty bar leaves firstFilled at -1, and a full one starts at 0 in both directions, so
        // the starting edge is compared only in between.
        if (filled > 0 && filled < 200)
            QCOMPARE(firstFilled, rightToLeft ? 200 - filled : 0);
    }

    void wrapLayoutWrapsAndMirrors_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void wrapLayoutWrapsAndMirrors() {
        QFETCH(bool, rightToLeft);
        QWidget box;
        box.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto *layout = new MyWrapLayout(&box, 10, 6);
        QList<QWidget *> blocks;
        for (int index = 0; index < 3; ++index) {
            blocks.append(block(100, 30));
            layout->addWidget(blocks.last());
        }
        // Two fit in 250 (100 + 10 + 100), the third goes to a second line.
        QCOMPARE(box.heightForWidth(250), 66);
        // All three need 3 * 100 + 2 * 10 = 320, which fits in 400, so the height is one line of
        // 30. At 250 it is 30 + 6 + 30 = 66.
        QCOMPARE(box.heightForWidth(400), 30);
        settle(box, 250);
        // Mirrors a left edge inside the 250 wide box for a block 100 wide: 0 becomes 150 and 110
        // becomes 40.
        const auto x = [&](int left) { return rightToLeft ? 250 - left - 100 : left; };
        QCOMPARE(blocks.at(0)->geometry(), QRect(x(0), 0, 100, 30));
        QCOMPARE(blocks.at(1)->geometry(), QRect(x(110), 0, 100, 30));
        QCOMPARE(blocks.at(2)->geometry(), QRect(x(0), 36, 100, 30));
    }

    void cardGridFitsEqualColumnsWithinTheMaximum_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cardWidth");
        // Cards at most 265 wide, 20 apart.
        QTest::newRow("wide") << 1000 << 4 << 235;
        // Four cards and three gaps fill it exactly: 4 * 265 + 3 * 20 = 1120. At 1121 four cards
        // would have to exceed the maximum, so there are five of (1121 - 80) / 5 = 208, rounded
        // down.
        QTest::newRow("exactly four at the maximum") << 1120 << 4 << 265;
        QTest::newRow("one more pixel needs five") << 1121 << 5 << 208;
        QTest::newRow("medium") << 500 << 2 << 240;
        QTest::newRow("narrower than one card") << 200 << 1 << 200;
    }
    void cardGridFitsEqualColumnsWithinTheMaximum() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, cardWidth);
        QWidget box;
        MyCardGridOptions options;
        options.maxItemWidth = 265;
        options.itemHeight = 245;
        options.horizontalSpacing = 20;
        options.verticalSpacing = 20;
        auto *grid = new MyCardGridLayout(options, &box);
        QList<QWidget *> cards;
        for (int index = 0; index < 6; ++index) {
            cards.append(new QWidget);
            grid->addWidget(cards.last());
        }
        QCOMPARE(grid->columnsFor(width), columns);
        // Division rounded up: 6 cards in 4 columns give 9 / 4 = 2 rows, so the height is 2 * 245
        // + 20 = 510.
        const int rows = (6 + columns - 1) / columns;
        QCOMPARE(box.heightForWidth(width), rows * 245 + (rows - 1) * 20);
        settle(box, width);
        for (int index = 0; index < 6; ++index) {
            const QRect geometry = cards.at(index)->geometry();
            QCOMPARE(geometry.size(), QSize(cardWidth, 245));
            // This 265 is the distance from row to row, 245 high plus a gap of 20. It equals the
            // maximum card width only by chance, so change it together with the height or the
            // spacing.
            QCOMPARE(geometry.top(), (index / columns) * 265);
        }
        QCOMPARE(cards.at(0)->x(), 0);
        // Rounding the card width down leaves at most columns - 1 pixels unused, and
        // QRect::right() is one less than left plus width. The last card of the first row must
        // therefore end at width - columns or later.
        if (columns > 1)
            QVERIFY(cards.at(columns - 1)->geometry().right() >= width - columns);
    }

    void cardGridRowsTakeTheTallestCardAtTheCellWidth() {
        QWidget box;
        MyCardGridOptions options;
        options.columns = 2;
        auto *grid = new MyCardGridLayout(options, &box);
        auto *text =
            MyText::bodyMedium(QStringLiteral("A long text that needs several lines at a narrow width"));
        text->setWordWrap(true);
        grid->addWidget(text);
        grid->addWidget(block(10, 20));
        // With no item height set, the row takes its height from its cards, so text that wraps
        // into more lines at 200 makes the grid taller.
        QVERIFY(box.heightForWidth(200) > box.heightForWidth(1200));
        // Two columns of 595 leave 10 of the 1200 for the gap. The 20 is the height of the block
        // beside the text, which counts if the text is lower.
        QCOMPARE(box.heightForWidth(1200), std::max(20, text->heightForWidth(595)));
    }

    void pageHeaderPutsTheTrailAtTheEndOrUnderTheTitle_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("wide") << 900 << false << true;
        QTest::newRow("wide, right to left") << 900 << true << true;
        QTest::newRow("narrow") << 220 << false << false;
        QTest::newRow("narrow, right to left") << 220 << true << false;
    }
    void pageHeaderPutsTheTrailAtTheEndOrUnderTheTitle() {
        QFETCH(int, width);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, oneLine);
        // A desktop-sized window: the breadcrumb shows its trail, not its mobile face.
        QWidget window;
        window.resize(1000, 400);
        auto *header = new MyPageHeader(
            QStringLiteral("Create User"),
            {MyBreadcrumbItem{QStringLiteral("Workspaces"), QStringLiteral("/operations/workspaces")},
             MyBreadcrumbItem{QStringLiteral("Create User"), {}, true}},
            &window);
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(header->title()->font().pixelSize(), 18);
        window.show();
        // The header is in no layout of the window, so the test sets its geometry itself, with the
        // height it asks for at this width.
        header->setGeometry(0, 0, width, header->heightForWidth(width));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(!header->breadcrumb()->showsMobile());
        const QRect title = header->title()->geometry();
        const QRect trail = header->breadcrumb()->geometry();
        // The title at the start edge, the trail at the end edge or under it.
        QCOMPARE(rightToLeft ? title.right() : title.left(), rightToLeft ? width - 1 : 0);
        // On one line the two rectangles overlap vertically; otherwise the trail starts below the
        // title and the header must be high enough to contain it. Edges are compared with width -
        // 1 because QRect::right() is the last pixel inside.
        if (oneLine) {
            QVERIFY(trail.top() < title.bottom());
            QCOMPARE(rightToLeft ? trail.left() : trail.right(), rightToLeft ? 0 : width - 1);
        } else {
            QVERIFY(trail.top() > title.bottom());
            QVERIFY(header->height() > trail.bottom());
        }
    }

    void formCardHasATintedStripAboveItsBody() {
        auto *body = MyText::bodyMedium(QStringLiteral("Body"));
        MyFormCard card(QStringLiteral("General"), body);
        card.resize(400, card.sizeHint().height());
        card.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(card.title()->text(), QStringLiteral("General"));
        QCOMPARE(card.title()->textStyle().color, AdminTheme::primaryOnSurface());
        // geometry() is relative to the direct parent, so both areas are mapped to the card, whose
        // coordinates the grabbed image uses. mapTo() requires the card to be an ancestor of the
        // body as well.
        const QRect strip(card.strip()->mapTo(&card, QPoint()), card.strip()->size());
        const QRect bodyArea(body->mapTo(&card, QPoint()), body->size());
        QVERIFY(strip.bottom() < bodyArea.top());
        const QImage image = card.grab().toImage();
        // Both samples share one x, 4 pixels in from the strip's right edge. The second lies 8
        // pixels under the body, so it reads the card's own surface and not the body's text.
        const QColor stripColour = image.pixelColor(strip.right() - 4, strip.center().y());
        const QColor bodyColour = image.pixelColor(strip.right() - 4, bodyArea.bottom() + 8);
        QVERIFY(stripColour != bodyColour);
        // The card's shadow is painted, never a graphics effect.
        QVERIFY(!card.graphicsEffect());
        // findChildren() searches the whole tree below the card, so an effect on a nested widget
        // fails too.
        for (auto *child : card.findChildren<QWidget *>())
            QVERIFY(!child->graphicsEffect());
    }
};

QTEST_MAIN(TestKitPieces)
#include "tst_kit_pieces.moc"

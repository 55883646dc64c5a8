// The plain data table and the cells both tables draw: select-all over rows
// that may or may not be selected, dimmed rows, the width share with its
// minimum, column widths, pictures loaded from an address, two-line texts,
// spinners (repainting only their cell and stopping when none shows), and
// what a screen reader reads.
#include "ScriptedHttpServer.h"
#include "TestImages.h"

#include "ui/kit/feedback/EnlargedImageDialog.h"
#include "ui/kit/feedback/NetworkImageCache.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/TableCellDelegate.h"
#include "ui/kit/tables/TablePictureSource.h"
#include "ui/kit/tables/TableSpinnerClock.h"

#include <QAccessible>
#include <QBuffer>
#include <QHeaderView>
#include <QKeySequence>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <numeric>

namespace {

// A window holding one plain table, shown.
struct Fixture {
    QWidget window;
    // Belongs to the window once it is in the layout, so it is not deleted here.
    PlainDataTable *table = nullptr;

    // The layout has no margins, so the table can use the full window width and the width tests
    // can calculate with it directly. The stretch below takes the spare height, which leaves the
    // table at its own height. Waiting for exposure matters because the tests go on to click,
    // focus and count paint events.
    explicit Fixture(PlainDataTable::Settings settings, int width = 900) {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        table = new PlainDataTable(std::move(settings));
        layout->addWidget(table);
        layout->addStretch();
        window.resize(width, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    DataTableView *view() const { return table->view(); }
    // In viewport coordinates, which is why clicks and grabs go to the viewport and not to the
    // view. Columns are counted as in the model: with a select-all callback set, column 0 is the
    // select box and the first column of the settings is 1.
    QRect cellRect(int row, int column) const {
        return view()->visualRect(view()->model()->index(row, column));
    }
    // The offset counts from the left edge across but from the middle down, so the default lands
    // 10 pixels into the cell at half its height.
    void click(int row, int column, QPoint offset = {10, 0}) {
        const auto rect = cellRect(row, column);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + offset.x(), rect.center().y() + offset.y()));
    }
    // The position of the section is asked for in viewport terms, so it stays right when the table
    // is scrolled sideways.
    void clickHeading(int section) {
        auto *header = view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }
    QAccessibleTableInterface *accessibleCells() const {
        return QAccessible::queryAccessibleInterface(view())->tableInterface();
    }
    // Renders the cell afresh instead of reading the screen, so the image shows the present state
    // even if a repaint is still pending.
    QImage cellImage(int row, int column) const {
        return view()->viewport()->grab(cellRect(row, column)).toImage();
    }
};

// How far the strongest ink of a picture lies from its corner's colour, in
// lightness.
int contrast(const QImage &image) {
    // The top left pixel stands for the background, and the result runs from 0 for an even area to
    // 255. On a page of lightness 250, text of lightness 40 gives 210. A change of hue at the same
    // lightness goes unnoticed.
    const int background = image.pixelColor(0, 0).lightness();
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, std::abs(image.pixelColor(x, y).lightness() - background));
    return most;
}

// Notes the area of each paint event that reaches the watched widget. It is installed as an event
// filter, and Qt drops a filter when its object is destroyed, so it can live on the stack of a
// test.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget *watched) { watched->installEventFilter(this); }
    // Bounding rectangles in the coordinates of the watched widget, oldest first, directly
    // comparable with cellRect when the viewport is watched.
    QList<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent *>(event)->rect();
        // Returning false passes the event on, so the widget still paints while it is being
        // recorded.
        return false;
    }
};

} // namespace

// Test data travels through QVariant, so types used in addColumn and QFETCH must be known to the
// meta type system. Declaring the element type also covers a QList of it.
Q_DECLARE_METATYPE(TableCell)
Q_DECLARE_METATYPE(TableColumnWidth)

class TestDataTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each of its data rows. The
    // picture cache outlives a single table, and a picture left in it could spare a later test the
    // request it counts.
    void init() { NetworkImageCache::clear(); }

    // Qt Test pairs functions by name: the one ending in _data fills a table, and its partner then
    // runs once for each row of it.
    void selectAllSkipsRowsThatCannotBeSelected_data();
    void selectAllSkipsRowsThatCannotBeSelected();
    void aRowThatCannotBeSelectedIgnoresItsBox();
    void dimmedRowsAreDrawnAtHalfStrength();
    void widthIsAShareOfTheWindowWithAMinimum_data();
    void widthIsAShareOfTheWindowWithAMinimum();
    void columnWidths_data();
    void columnWidths();
    void columnsFollowTheirWidthsInTheView();
    void cellsReadWellToAScreenReader_data();
    void cellsReadWellToAScreenReader();
    void textOfAPictureCellTakesAtMostTwoLines_data();
    void textOfAPictureCellTakesAtMostTwoLines();
    void pictureComesFromItsAddressAfterTheFallback();
    void failedPictureKeepsTheFallbackAndIsNotAskedAgain();
    void spinnerRepaintsOnlyItsCellAndStopsWhenNoneShows();
    void twoLineCellDrawsBothLines();
    void pointingHandOnlyOverWhatActs_data();
    void pointingHandOnlyOverWhatActs();
    void anActionMayClearAndRebuildItsOwnTable_data();
    void anActionMayClearAndRebuildItsOwnTable();
    void focusedCellIsMarked();
    void selectAllHasAKeyboardPath();
};

// Rows as characters: 'x' selectable and selected, 'o' selectable and not
// selected, '-' not selectable (and not selected).
void TestDataTable::selectAllSkipsRowsThatCannotBeSelected_data() {
    // The columns follow one click on the heading box: its state before the click, whether the
    // callback ran at all, and the flag and row indexes it was given.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("boxCheckedBefore");
    QTest::addColumn<bool>("called");
    QTest::addColumn<bool>("selectedGiven");
    QTest::addColumn<QList<int>>("rowsGiven");
    QTest::newRow("none selected") << "oo-o" << false << true << true << QList<int>{0, 1, 3};
    // Locked rows do not count: with 0 and 2 selected the box is already checked, so the click
    // asks to deselect exactly these two.
    QTest::newRow("every selectable one selected") << "x-x" << true << true << false << QList<int>{0, 2};
    // The list names all selectable rows, not just those that change: row 0 is selected already
    // and is still given along with row 1.
    QTest::newRow("one selectable left out") << "xo-" << false << true << true << QList<int>{0, 1};
    QTest::newRow("a locked row first") << "-x" << true << true << false << QList<int>{1};
    // With nothing to select the box stays unchecked and a click must not reach the callback; the
    // empty table below behaves the same way.
    QTest::newRow("nothing selectable") << "--" << false << false << false << QList<int>{};
    QTest::newRow("no rows") << "" << false << false << false << QList<int>{};
}

void TestDataTable::selectAllSkipsRowsThatCannotBeSelected() {
    QFETCH(QString, rows);
    // Stays empty until the callback runs, which keeps "not called" apart from "called with
    // false".
    std::optional<bool> selected;
    QList<int> given;
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Name"), QStringLiteral("Active")};
    settings.selectAll = [&](bool flag, const QList<int> &indexes) {
        selected = flag;
        given = indexes;
    };
    // Declared after the variables that the callback refers to, so the table is gone before they
    // are.
    Fixture fixture(settings);
    QList<TableRow> tableRows;
    for (int index = 0; index < rows.size(); ++index) {
        TableRow row;
        row.cells = {TableCell::label(QStringLiteral("Lab %1").arg(index)), TableCell::label("yes")};
        row.selectable = rows[index] != QLatin1Char('-');
        row.selected = rows[index] == QLatin1Char('x');
        tableRows << row;
    }
    fixture.table->setRows(tableRows);

    auto *model = fixture.view()->model();
    // Two columns were asked for; the third is the select box column that comes with the callback.
    QCOMPARE(model->columnCount(), 3);
    // Compared with Checked alone, so a partly checked box would count as not checked in the "xo-"
    // case.
    QTEST(model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked,
          "boxCheckedBefore");
    fixture.clickHeading(0);
    // Nothing waits between the click and this check, so the callback has to run within the click
    // itself.
    QTEST(selected.has_value(), "called");
    if (selected) {
        QTEST(*selected, "selectedGiven");
        QTEST(given, "rowsGiven");
    }
    // The box is read out as "select all" by a screen reader.
    QVERIFY(!fixture.accessibleCells()->columnDescription(0).isEmpty());
}

void TestDataTable::aRowThatCannotBeSelectedIgnoresItsBox() {
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Name")};
    settings.selectAll = [](bool, const QList<int> &) {};
    Fixture fixture(settings);
    QList<int> changed;
    QList<TableRow> rows;
    for (int index = 0; index < 2; ++index) {
        TableRow row;
        row.cells = {TableCell::label(QStringLiteral("Lab %1").arg(index))};
        row.selected = false;
        row.selectable = index == 0;
        // Both rows carry a callback, so it is the selectable flag, and not a missing handler,
        // that has to keep row 1 quiet.
        row.onSelectChanged = [&changed, index](bool) { changed << index; };
        rows << row;
    }
    fixture.table->setRows(rows);
    // Aims at the middle of the select cell, where the box is, instead of the default 10 pixels
    // from its left edge.
    fixture.click(1, 0, {fixture.cellRect(1, 0).width() / 2, 0});
    QVERIFY(changed.isEmpty());
    fixture.click(0, 0, {fixture.cellRect(0, 0).width() / 2, 0});
    // Also shows that the click on row 1 failed for the right reason, because the same click on
    // row 0 does reach the handler.
    QCOMPARE(changed, QList<int>{0});

    // A screen reader hears a box only where one can be used.
    auto *cells = fixture.accessibleCells();
    QVERIFY(!cells->cellAt(1, 0)->state().checkable);
    QVERIFY(cells->cellAt(0, 0)->state().checkable);
}

void TestDataTable::dimmedRowsAreDrawnAtHalfStrength() {
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Name")};
    Fixture fixture(settings);
    TableRow plainRow{{TableCell::label(QStringLiteral("WWWW"))}};
    // A copy with one flag changed, so any difference between the two images comes from dimming
    // and not from the text.
    TableRow dimmedRow = plainRow;
    dimmedRow.dimmed = true;
    fixture.table->setRows({plainRow, dimmedRow});
    // With a plain contrast of 200 the dimmed one must lie between 60 and 140. The lower limit of
    // 100 on the plain row keeps two nearly blank cells from passing.
    const int plain = contrast(fixture.cellImage(0, 0));
    const int dimmed = contrast(fixture.cellImage(1, 0));
    // The dimmed text stands about half as far from the page as the plain one.
    QVERIFY2(plain > 100 && dimmed > plain * 3 / 10 && dimmed < plain * 7 / 10,
             qPrintable(QStringLiteral("%1 %2").arg(plain).arg(dimmed)));
}

// The view is what can be seen and the content is what the columns fill; they part only when the
// window is narrower than the minimum.
void TestDataTable::widthIsAShareOfTheWindowWithAMinimum_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("contentWidth");
    QTest::addColumn<bool>("scrollsSideways");
    // 80% of the window and at least 800 wide.
    QTest::newRow("wide window") << 1500 << 1200 << 1200 << false;
    // 80% of 900 is 720, which is below 800, so the minimum counts and still fits into the window.
    QTest::newRow("minimum wins") << 900 << 800 << 800 << false;
    // The share would be 480; the content stays 800 wide inside a view of 600, and the rest is
    // reached by scrolling.
    QTest::newRow("narrower than the minimum") << 600 << 600 << 800 << true;
}

void TestDataTable::widthIsAShareOfTheWindowWithAMinimum() {
    QFETCH(int, windowWidth);
    QFETCH(int, contentWidth);
    QFETCH(bool, scrollsSideways);
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Active")};
    settings.windowWidthShare = 0.8;
    settings.minimumWidth = 800;
    settings.accessibleName = QStringLiteral("Workspaces found");
    Fixture fixture(settings, windowWidth);
    fixture.table->setRows(
        {TableRow{{TableCell::label("1"), TableCell::label("Lab"), TableCell::label("✅")}}});
    // Lets the layout and the resulting resize of the table settle before sizes are read.
    QCoreApplication::processEvents();

    QTEST(fixture.view()->width(), "viewWidth");
    QCOMPARE(fixture.table->contentWidth(), contentWidth);
    auto *bar = fixture.view()->horizontalScrollBar();
    // The bar is expected in the narrow case only, and the height check below adds its height to
    // 60 for the heading and 60 for the one row.
    QCOMPARE(bar->isVisible(), scrollsSideways);
    // The scroll bar never covers the row: the table grows by its height.
    QCOMPARE(fixture.view()->height(), 60 + 60 + (scrollsSideways ? bar->sizeHint().height() : 0));
    if (scrollsSideways) {
        bar->setValue(bar->maximum());
        // The scroll range is the hidden part: 800 of content in a viewport of 600 leaves 200.
        QCOMPARE(bar->maximum(), contentWidth - fixture.view()->viewport()->width());
    }
    // Resizing the window moves the share with it.
    fixture.window.resize(windowWidth + 500, 700);
    QCoreApplication::processEvents();
    QCOMPARE(fixture.table->contentWidth(), std::max(800, int((windowWidth + 500) * 0.8)));
    QCOMPARE(QAccessible::queryAccessibleInterface(fixture.view())->text(QAccessible::Name),
             QStringLiteral("Workspaces found"));
}

// A fixed column takes its width plus the spacing. What remains is shared among the stretching
// columns by factor, and pixels lost to rounding go to the last of them, so the sections fill the
// available width unless the least widths forbid it.
void TestDataTable::columnWidths_data() {
    QTest::addColumn<QList<TableColumnWidth>>("widths");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("sections");
    // Short names for the two static makers, to keep the rows below readable.
    const auto fixed = &TableColumnWidth::fixedAt;
    const auto stretch = &TableColumnWidth::stretching;
    // Spacing 20 and a least stretching width of 50 throughout.
    QTest::newRow("equal by default") << QList<TableColumnWidth>{} << 3 << 300 << QList<int>{100, 100, 100};
    QTest::newRow("remainder to the last stretching column")
        << QList<TableColumnWidth>{} << 3 << 301 << QList<int>{100, 100, 101};
    QTest::newRow("factors") << QList<TableColumnWidth>{stretch(1), stretch(2), stretch(1)} << 3 << 400
                             << QList<int>{100, 200, 100};
    // 60 + 20 makes 80; the remaining 400 split 1 : 3 into 100 and 300.
    QTest::newRow("fixed plus spacing, rest shared")
        << QList<TableColumnWidth>{fixed(60), stretch(1), stretch(3)} << 3 << 480 << QList<int>{80, 100, 300};
    // 40 + 20 makes 60, which leaves 201 for two equal columns; the odd pixel goes to the second
    // and not to the fixed third.
    QTest::newRow("remainder skips a fixed last column")
        << QList<TableColumnWidth>{stretch(1), stretch(1), fixed(40)} << 3 << 261 << QList<int>{100, 101, 60};
    // After 100 + 20 just 30 remain, but a stretching column keeps at least 50 + 20, so the
    // sections add up to 190 in a space of 150.
    QTest::newRow("too narrow: least widths, wider than available")
        << QList<TableColumnWidth>{fixed(100), stretch(1)} << 2 << 150 << QList<int>{120, 70};
    // Columns without a width of their own stretch equally: 30 + 20 makes 50, and the other 200
    // are halved.
    QTest::newRow("fewer widths than columns")
        << QList<TableColumnWidth>{fixed(30)} << 3 << 250 << QList<int>{50, 100, 100};
}

void TestDataTable::columnWidths() {
    QFETCH(QList<TableColumnWidth>, widths);
    QFETCH(int, count);
    QFETCH(int, available);
    // Calls the calculation directly, without a view, so the numbers depend on neither font nor
    // window.
    QTEST(TableColumnWidth::sectionWidths(widths, count, available, 20, 50), "sections");
}

void TestDataTable::columnsFollowTheirWidthsInTheView() {
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Action")};
    settings.columnWidths = {TableColumnWidth::fixedAt(60), TableColumnWidth::stretching(1),
                             TableColumnWidth::fixedAt(40)};
    settings.columnSpacing = 30;
    settings.selectAll = [](bool, const QList<int> &) {};
    Fixture fixture(settings, 1000);
    fixture.table->setRows(
        {TableRow{{TableCell::label("1"), TableCell::label("Lab"), TableCell::label("")}}});
    auto *header = fixture.view()->horizontalHeader();
    // The select column first, then 60 + 30, the rest, 40 + 30.
    QCOMPARE(header->sectionSize(0), 60);
    QCOMPARE(header->sectionSize(1), 90);
    QCOMPARE(header->sectionSize(3), 70);
    // 780 remain for the stretching column. The sum works because the fixture leaves no margin
    // around a window 1000 wide.
    QCOMPARE(header->sectionSize(2), 1000 - 60 - 90 - 70);
}

// Spoken text and tooltip agree in each row. They come from what the cell shows, joined by a comma
// when there are two parts.
void TestDataTable::cellsReadWellToAScreenReader_data() {
    QTest::addColumn<TableCell>("cell");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("tooltip");
    const QString longName = QStringLiteral("Central Laboratory of the Northern District, Building 4");
    QTest::newRow("date over time") << TableCell::twoLines("05 Mar 2024", "2:05 PM") << "05 Mar 2024, 2:05 PM"
                                    << "05 Mar 2024, 2:05 PM";
    // An empty second line must not leave a trailing comma behind.
    QTest::newRow("date without time") << TableCell::twoLines("----", "") << "----"
                                       << "----";
    QTest::newRow("picture and text")
        << TableCell::pictureText("", longName, PopUpImage::workspacePlaceholder) << longName << longName;
    QTest::newRow("spinner of a switch") << TableCell::spinner("Active") << "Active, Loading"
                                         << "Active, Loading";
    // Without a name the word for loading stands alone, again without a comma.
    QTest::newRow("spinner without a name") << TableCell::spinner("") << "Loading"
                                            << "Loading";
}

void TestDataTable::cellsReadWellToAScreenReader() {
    QFETCH(TableCell, cell);
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Cell")};
    // Brings in the select box column, so the cell under test moves to column 1 and the box sits
    // at column 0.
    settings.selectAll = [](bool, const QList<int> &) {};
    Fixture fixture(settings);
    TableRow row{{cell}};
    row.selected = true;
    fixture.table->setRows({row});
    auto *cells = fixture.accessibleCells();
    QTEST(cells->cellAt(0, 1)->text(QAccessible::Name), "spoken");
    QTEST(fixture.view()->model()->index(0, 1).data(Qt::ToolTipRole).toString(), "tooltip");
    // The row's select box is read out with the record it selects.
    QTEST(cells->cellAt(0, 0)->text(QAccessible::Name), "spoken");
    QVERIFY(cells->cellAt(0, 0)->state().checked);
}

// The last column says whether text was left out, which shows as an ellipsis at the end of the
// last line.
void TestDataTable::textOfAPictureCellTakesAtMostTwoLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << "Lab A" << 1 << false;
    QTest::newRow("two lines") << "Central Lab Central Lab" << 2 << false;
    QTest::newRow("longer") << "Central Laboratory of the Northern District, Building 4, Second Floor" << 2
                            << true;
    // A word too long for one line has no space to break at, so it has to be split inside and
    // still be cut after the second line.
    QTest::newRow("one long word") << "Laboratoryoftheverynortherndistrictandmore" << 2 << true;
    QTest::newRow("line breaks are spaces") << "Lab\nA" << 1 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

void TestDataTable::textOfAPictureCellTakesAtMostTwoLines() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, cut);
    QFont font;
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    // About 18 characters per line.
    const int width = metrics.horizontalAdvance(QStringLiteral("Central Laborator"));
    const auto wrapped = TableCellDelegate::wrappedLines(text, font, width);
    QCOMPARE(wrapped.size(), lines);
    // The limit applies to the ellipsis as well, since it is part of the last line.
    for (const auto &line : wrapped)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    // Empty text gives an empty list, and last() below needs at least one line.
    if (lines == 0)
        return;
    QCOMPARE(wrapped.last().endsWith(QChar(0x2026)), cut);
    // When nothing was cut, all characters must still be there in order. Spaces are removed on
    // both sides because a line break may have replaced one.
    if (!cut)
        QCOMPARE(wrapped.join(QLatin1Char(' ')).remove(QLatin1Char(' ')),
                 text.simplified().remove(QLatin1Char(' ')));
}

void TestDataTable::pictureComesFromItsAddressAfterTheFallback() {
    ScriptedHttpServer server([](const ScriptedHttpServer::Request &) {
        ScriptedHttpServer::Reply reply;
        reply.body = pngOf(QSize(40, 40), Qt::red);
        reply.contentType = "image/png";
        // The delay leaves time to look at the fallback and to click on it before the picture
        // arrives.
        reply.delayMs = 100;
        return reply;
    });
    const QString address = server.url() + QStringLiteral("/pictures/lab.png");
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Name")};
    // Without spacing the picture starts at a known place, so 20 pixels from the left is inside it
    // and 100 is in the text.
    settings.columnSpacing = 0;
    Fixture fixture(settings);
    // Two rows of the same address: one download.
    fixture.table->setRows(
        {TableRow{{TableCell::pictureText(address, "Lab A", PopUpImage::workspacePlaceholder)}},
         TableRow{{TableCell::pictureText(address, "Lab B", PopUpImage::workspacePlaceholder)}}});
    // Samples one pixel within the picture; the served image is plain red, so that single pixel
    // tells it from the fallback.
    const auto pictureCentre = [&fixture](int row) {
        const auto cell = fixture.cellRect(row, 0);
        return fixture.view()->viewport()->grab(cell).toImage().pixelColor(20, cell.height() / 2);
    };
    QVERIFY(pictureCentre(0) != QColor(Qt::red));
    // The grab above has painted the cell, so by now the address has been asked for, and the reply
    // is still held back.
    QVERIFY(fixture.view()->pictureSource()->isDownloading(address));

    // While it is the fallback, the picture does nothing when clicked.
    fixture.click(0, 0, {20, 0});
    QVERIFY(fixture.window.findChildren<EnlargedImageDialog *>().isEmpty());

    // Retrying runs the event loop, which is what lets the server answer and the download finish.
    QTRY_COMPARE_WITH_TIMEOUT(pictureCentre(0), QColor(Qt::red), 5000);
    // No retry here: one arrival serves both rows, so the second must be red as soon as the first
    // is.
    QCOMPARE(pictureCentre(1), QColor(Qt::red));
    QCOMPARE(server.requests().size(), 1);

    // The text beside it is not a button; the picture opens in full.
    fixture.click(0, 0, {100, 0});
    QVERIFY(fixture.window.findChildren<EnlargedImageDialog *>().isEmpty());
    fixture.click(0, 0, {20, 0});
    // The dialog is looked for below the window, so it has to be made as a descendant of it to be
    // found.
    QCOMPARE(fixture.window.findChildren<EnlargedImageDialog *>().size(), 1);
}

void TestDataTable::failedPictureKeepsTheFallbackAndIsNotAskedAgain() {
    ScriptedHttpServer server(
        [](const ScriptedHttpServer::Request &) { return ScriptedHttpServer::Reply::text("missing", 404); });
    const QString address = server.url() + QStringLiteral("/pictures/gone.png");
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Name")};
    Fixture fixture(settings);
    fixture.table->setRows(
        {TableRow{{TableCell::pictureText(address, "Lab", PopUpImage::workspacePlaceholder)}}});
    auto *pictures = fixture.view()->pictureSource();
    // The spy is in place before the event loop runs again, so the signal cannot slip past it.
    QSignalSpy arrived(pictures, &TablePictureSource::arrived);
    // The signal marks the end of a download and not its success: here it comes although the
    // server answered 404, and loaded() stays null.
    QVERIFY(arrived.wait(5000));
    QVERIFY(!pictures->isDownloading(address));
    QVERIFY(pictures->loaded(address).isNull());
    // Every repaint would otherwise start another download.
    for (int paint = 0; paint < 3; ++paint)
        fixture.view()->viewport()->repaint();
    // Gives a download wrongly started by those repaints time to reach the server before the
    // requests are counted.
    QTest::qWait(100);
    QCOMPARE(server.requests().size(), 1);
    const auto shown = pictures->picture(address, PopUpImage::workspacePlaceholder);
    // The key names what is really shown, so it is the placeholder and not the address that was
    // asked for.
    QCOMPARE(shown.key, PopUpImage::workspacePlaceholder);
    QVERIFY(!shown.image.isNull());
}

void TestDataTable::spinnerRepaintsOnlyItsCellAndStopsWhenNoneShows() {
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Name"), QStringLiteral("Active")};
    Fixture fixture(settings);
    // Both variants have the same three rows; only the Active cell of the middle one changes
    // between spinner and switch.
    const auto rowsWith = [](bool spinner) {
        QList<TableRow> rows;
        for (int index = 0; index < 3; ++index)
            rows << TableRow{{TableCell::label(QStringLiteral("Lab %1").arg(index)),
                              spinner && index == 1 ? TableCell::spinner("Active")
                                                    : TableCell::toggle("Active", true, [](bool) {})}};
        return rows;
    };
    fixture.table->setRows(rowsWith(true));
    auto *clock = fixture.view()->spinnerClock();
    QTRY_VERIFY(clock->isRunning());
    // Works off the full repaint caused by the new rows. If it came after the recorder was
    // installed, it would be noted and fail the check on the spinner cell.
    QCoreApplication::processEvents();

    PaintRecorder paints(fixture.view()->viewport());
    // Several paints prove that the spinner keeps turning; a single one could be a leftover.
    QTRY_VERIFY(paints.rects.size() >= 3);
    const auto spinnerCell = fixture.cellRect(1, 1);
    // The const view keeps the loop from detaching the list that the recorder appends to.
    for (const auto &rect : std::as_const(paints.rects))
        QVERIFY2(spinnerCell.contains(rect), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(rect.x())
                                                            .arg(rect.y())
                                                            .arg(rect.width())
                                                            .arg(rect.height())));

    // The busy state ends: the clock stops at its next tick.
    fixture.table->setRows(rowsWith(false));
    QTRY_VERIFY(!clock->isRunning());

    // A hidden table stops it too; showing the spinner again restarts it.
    fixture.table->setRows(rowsWith(true));
    QTRY_VERIFY(clock->isRunning());
    // Rows are not touched here: the spinner is still in the table, so visibility alone has to
    // stop the clock and start it again.
    fixture.window.hide();
    QTRY_VERIFY(!clock->isRunning());
    fixture.window.show();
    QTRY_VERIFY(clock->isRunning());
}

void TestDataTable::twoLineCellDrawsBothLines() {
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Created at")};
    Fixture fixture(settings);
    fixture.table->setRows({TableRow{{TableCell::twoLines("05 Mar 2024", "2:05 PM")}},
                            TableRow{{TableCell::label("05 Mar 2024")}}});
    // Ink spread over two bands of rows for the two-line cell, one for the label.
    const auto inkedBands = [&fixture](int row) {
        const QImage image = fixture.cellImage(row, 0);
        // Taken from the top right corner, because the text begins at the left.
        const int background = image.pixelColor(image.width() - 1, 0).lightness();
        int bands = 0;
        bool inBand = false;
        for (int y = 0; y < image.height(); ++y) {
            bool inked = false;
            // One inked pixel is enough for a row of pixels, so the search stops there. The
            // threshold of 60 passes over faint smoothing at the edges of letters.
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = std::abs(image.pixelColor(x, y).lightness() - background) > 60;
            // Adds one only where ink begins after a blank row: blank, ink, ink, blank, ink counts
            // as two bands.
            bands += inked && !inBand;
            inBand = inked;
        }
        return bands;
    };
    QCOMPARE(inkedBands(0), 2);
    QCOMPARE(inkedBands(1), 1);
}

void TestDataTable::pointingHandOnlyOverWhatActs_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Pixels from the left edge of the cell, since one cell can hold both an active part and empty
    // space beside it.
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("hand");
    // Columns: select box, switch, button, text, spinner; spacing 0.
    QTest::newRow("select box") << 0 << 0 << 30 << true;
    QTest::newRow("locked select box") << 1 << 0 << 30 << false;
    QTest::newRow("switch") << 0 << 1 << 10 << true;
    // The same cell as above but far to the right, which shows that the switch itself acts and not
    // its whole cell.
    QTest::newRow("beside the switch") << 0 << 1 << 120 << false;
    QTest::newRow("button") << 0 << 2 << 10 << true;
    QTest::newRow("text") << 0 << 3 << 10 << false;
    QTest::newRow("spinner") << 0 << 4 << 7 << false;
}

void TestDataTable::pointingHandOnlyOverWhatActs() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, offset);
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Active"), QStringLiteral("Action"), QStringLiteral("Name"),
                        QStringLiteral("Busy")};
    settings.columnSpacing = 0;
    settings.selectAll = [](bool, const QList<int> &) {};
    Fixture fixture(settings);
    QList<TableRow> rows;
    for (int index = 0; index < 2; ++index) {
        // Both rows are alike apart from the lock on the second, so the select box cases differ in
        // that flag alone.
        TableRow made{{TableCell::toggle("Active", true, [](bool) {}), TableCell::button("Edit", [] {}),
                       TableCell::label("Lab"), TableCell::spinner("Saving")}};
        made.selectable = index == 0;
        rows << made;
    }
    fixture.table->setRows(rows);
    auto *viewport = fixture.view()->viewport();
    const auto cell = fixture.cellRect(row, column);
    // The first move into a window only enters it.
    QTest::mouseMove(viewport, viewport->rect().bottomRight());
    QTest::mouseMove(viewport, QPoint(cell.left() + offset, cell.center().y()));
    // The cursor is read from the viewport because that is the widget under the pointer.
    QTEST(viewport->cursor().shape() == Qt::PointingHandCursor, "hand");
}

// Column -1 stands for the select-all box in the heading, and byKey replaces the click by Space on
// the focused cell.
void TestDataTable::anActionMayClearAndRebuildItsOwnTable_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("heard");
    // Columns: select box, switch, button.
    QTest::newRow("button clicked") << 2 << false << "workspace-7 pressed";
    QTest::newRow("button, Space on the focused cell") << 2 << true << "workspace-7 pressed";
    QTest::newRow("switch clicked") << 1 << false << "workspace-7 on";
    QTest::newRow("select box clicked") << 0 << false << "workspace-7 selected";
    QTest::newRow("select-all box clicked") << -1 << false << "workspace-7 all";
}

// The search results' "Manage": the action clears the very table it sits in
// (destroying its own cell, its callable and the id that callable captured)
// and fills it again. Under the address sanitizer a callable run from inside
// the list it clears is a use after free.
void TestDataTable::anActionMayClearAndRebuildItsOwnTable() {
    QFETCH(int, column);
    QFETCH(bool, byKey);
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Active"), QStringLiteral("Action")};
    settings.columnSpacing = 0;
    // The callbacks must exist before the table that takes them, so they reach the fixture through
    // this pointer, which is filled in once it is built.
    Fixture *fixture = nullptr;
    QStringList heard;
    // Declared empty and assigned below, because the two refer to each other: the action refills
    // the table through rows, and the rows carry the action.
    std::function<QList<TableRow>()> rows;
    // Every action: clear the table, read what it captured, fill it again.
    const auto clearThenUse = [&](const QString &id, const QString &what) {
        // From here on the row that started the action is gone. The id is a reference into the
        // callable that belonged to it, so the next line works only if the table keeps that
        // callable alive while it runs.
        fixture->table->setRows({});
        heard << id + u' ' + what;
        fixture->table->setRows(rows());
    };
    rows = [&] {
        // Long enough to live on the heap, where the sanitizer watches it.
        const QString id = QStringLiteral("workspace-%1").arg(7);
        TableRow row{{TableCell::toggle(QStringLiteral("Active"), false,
                                        [clearThenUse, id](bool) { clearThenUse(id, QStringLiteral("on")); }),
                      TableCell::button(QStringLiteral("Manage"), [clearThenUse, id] {
                          clearThenUse(id, QStringLiteral("pressed"));
                      })}};
        row.selected = false;
        // Each callable copies the helper and the id, so it depends on nothing local to this
        // function once the row is handed over.
        row.onSelectChanged = [clearThenUse, id](bool) { clearThenUse(id, QStringLiteral("selected")); };
        return QList<TableRow>{row};
    };
    const QString id = QStringLiteral("workspace-%1").arg(7);
    settings.selectAll = [clearThenUse, id](bool, const QList<int> &) {
        clearThenUse(id, QStringLiteral("all"));
    };
    // Declared last, so it is destroyed first, while everything its callbacks refer to still
    // exists.
    Fixture shown(settings);
    fixture = &shown;
    shown.table->setRows(rows());
    if (column < 0) {
        shown.clickHeading(0);
    } else if (byKey) {
        shown.view()->setFocus();
        shown.view()->setCurrentIndex(shown.view()->model()->index(0, column));
        QTest::keyClick(shown.view(), Qt::Key_Space);
    } else {
        shown.click(0, column, {column == 0 ? shown.cellRect(0, 0).width() / 2 : 10, 0});
    }
    // Exactly one call: the fresh row appears under the pointer during the click, and that must
    // not set off its action as well.
    QCOMPARE(heard.size(), 1);
    QTEST(heard.first(), "heard");
    // The row set from inside the action has to survive, so the table must not finish the click by
    // restoring or clearing anything.
    QCOMPARE(shown.view()->model()->rowCount(), 1);
}

void TestDataTable::focusedCellIsMarked() {
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Name"), QStringLiteral("Action")};
    Fixture fixture(settings);
    // Cells without text leave nothing to draw but the focus ring, so any contrast found below
    // comes from it.
    const TableRow empty{{TableCell::label(QString()), TableCell::label(QString())}};
    fixture.table->setRows({empty, empty});
    auto *view = fixture.view();
    // Gives the table a current cell first, so that replacing the rows afterwards really takes one
    // away.
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    view->clearFocus();
    // Rows replaced by another number of rows: Qt drops the current cell.
    fixture.table->setRows({empty});
    // An empty cell draws nothing but its background...
    QCOMPARE(contrast(fixture.cellImage(0, 0)), 0);
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    // ...until Tab brings the focus to it: then a ring marks it, and only it.
    QCOMPARE(view->currentIndex(), view->model()->index(0, 0));
    QTRY_VERIFY(contrast(fixture.cellImage(0, 0)) > 40);
    QCOMPARE(contrast(fixture.cellImage(0, 1)), 0);
    QTest::keyClick(view, Qt::Key_Right);
    QTRY_VERIFY(contrast(fixture.cellImage(0, 1)) > 40);
    // The ring moves with the current cell and must not stay behind on the old one.
    QCOMPARE(contrast(fixture.cellImage(0, 0)), 0);
    view->clearFocus();
    QTRY_COMPARE(contrast(fixture.cellImage(0, 1)), 0);
}

void TestDataTable::selectAllHasAKeyboardPath() {
    PlainDataTable::Settings settings;
    settings.columns = {QStringLiteral("Name")};
    // Collects every call, so both the number of calls and the flag of each can be checked.
    QList<bool> given;
    settings.selectAll = [&given](bool selected, const QList<int> &) { given << selected; };
    Fixture fixture(settings);
    TableRow row{{TableCell::label(QStringLiteral("Lab"))}};
    row.selected = false;
    fixture.table->setRows({row});
    fixture.view()->setFocus();
    QTest::keyClick(fixture.view(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(given, QList<bool>{true});
    // A screen reader finds the same box as the heading's Toggle action,
    // with the keys named.
    auto *heading = QAccessible::queryAccessibleInterface(fixture.view())->child(0);
    QCOMPARE(heading->role(), QAccessible::ColumnHeader);
    auto *actions = heading->actionInterface();
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    QVERIFY(!actions->keyBindingsForAction(QAccessibleActionInterface::toggleAction()).isEmpty());
    // A pointer resting on the box names the keys too.
    const QString keys = QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText);
    QVERIFY(
        fixture.view()->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString().contains(keys));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // The flag is true both times because the callback just records it and the row is never set to
    // selected. The retry allows the action to take effect after doAction has returned.
    QTRY_COMPARE(given, (QList<bool>{true, true}));
}

// Supplies main with an application object and runs the tests. The include after it is needed
// because a Q_OBJECT class defined in a source file has its generated code compiled in here.
QTEST_MAIN(TestDataTable)
#include "tst_data_table.moc"

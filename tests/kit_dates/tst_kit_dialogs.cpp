/*
 * Drives the modal dialog and the date range picker by mouse and keyboard and checks geometry,
 * bounds, results and accessible names. A typical test shows a Host window, opens a dialog over it
 * and reaches the picker inside through MyDateRangeDialog::pickerOf(). Where the outcome matters,
 * MyDateRangeDialog::pick() shows the dialog and returns a task that becomes ready once the dialog
 * is closed. Theme, language and text direction belong to the whole process, so cleanup() goes
 * back to the light English look after every slot and row.
 */
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/dialogs/DateRangeCalendar.h"
#include "ui/kit/dialogs/MyDateRangeDialog.h"
#include "ui/kit/dialogs/MyDateRangePicker.h"
#include "ui/kit/dialogs/MyDialogBox.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"
#include "ui/views/operations/manage_workspace/ExportOrdersDataRangePicker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The last day that can be picked in these tests, standing for today.
const QDate lastDay(2024, 6, 10);

// One appearance to test in. Right to left also selects Arabic as the language, and the name
// becomes part of the row's tag and so of the screenshot's file name.
struct Look {
    const char *name;
    bool dark;
    bool rightToLeft;
};

// Brings the whole process into one look. The settings are written before setTheme() and
// updateTheme(), which take no arguments and have to find them in place. Changing the language is
// a coroutine; waiting for it here means that widgets built after this call already get their
// texts in the new language.
void applyLook(const Look &look) {
    AppStyle::initMyStyle();
    auto &settings = ThemeCustomizer::instance();
    settings.theme = look.dark ? ThemeMode::dark : ThemeMode::light;
    settings.currentLanguage = Language::getLanguageFromCode(look.rightToLeft ? "ar" : "en");
    QCoro::waitFor(Translator::changeLanguage(settings.currentLanguage));
    AdminTheme::setTheme();
    AppTheme::updateTheme();
    AppTheme::setTextDirection(look.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

// The window a dialog opens over.
struct Host {
    QWidget widget;
    explicit Host(QSize size) {
        // Paints the window in the background colour of the theme current at construction, so a
        // look has to be applied before a Host is made. The screenshot test compares its darkened
        // edge with this colour.
        widget.setAutoFillBackground(true);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, AdminTheme::content().background);
        widget.setPalette(palette);
        widget.resize(size);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};

// Being exposed does not mean that all is laid out. Running the events still queued lets layouts
// finish, so that the positions read afterwards are final.
void showAndSettle(MyModalDialog &dialog) {
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
}

// The index of a day in the calendar's grid, read from the numbers shown:
// numbers before the first 1 belong to the month before, after the second 1
// to the month after.
QModelIndex cellOf(DateRangeCalendar *calendar, const QDate &day) {
    const auto *view = qobject_cast<QAbstractItemView *>(calendar->daysView());
    const QAbstractItemModel *model = view->model();
    const QDate shown(calendar->yearShown(), calendar->monthShown(), 1);
    // The month being read, counted from the page shown: -1 before it, 0 on it, 1 after it. On the
    // June 2024 page a leading 31 is taken as 31 May, the first 1 starts June and the second 1
    // starts July. The count relies on day numbers being the only numbers in the grid.
    int part = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            bool isNumber = false;
            const QModelIndex index = model->index(row, column);
            const int number = index.data().toInt(&isNumber);
            if (!isNumber)
                continue; // the weekday names
            if (number == 1)
                ++part;
            const QDate month = shown.addMonths(part);
            if (QDate(month.year(), month.month(), number) == day)
                return index;
        }
    }
    // The day is not on the page shown. clickDay() reports this as a failure naming the date, so
    // the right page has to be set before.
    return {};
}

// Clicks the middle of the day's cell. The event goes to the viewport because an item view takes
// its mouse input there, and visualRect() is given in the viewport's coordinates.
void clickDay(DateRangeCalendar *calendar, const QDate &day) {
    auto *view = qobject_cast<QAbstractItemView *>(calendar->daysView());
    const QModelIndex index = cellOf(calendar, day);
    QVERIFY2(index.isValid(), qPrintable(day.toString(Qt::ISODate)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Sends the key to whichever widget has the focus and not to one named by the test, so a focus
// that went astray shows up as a wrong result.
void press(Qt::Key key) {
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, key);
}

} // namespace

class TestKitDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyLook({"light", false, false}); }
    void cleanup() { applyLook({"light", false, false}); }

    void fixedSizeBoxCentredAndCutToTheWindow_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("expected");
        // The box is first cut to the window and then centred. In 1280 x 800 it keeps its size and
        // starts at (1280 - 800) / 2 = 240 and (800 - 600) / 2 = 100. In 600 x 900 its width is
        // cut to 600, and only the 150 pixels above and below remain.
        QTest::newRow("room around") << QSize(1280, 800) << QRect(240, 100, 800, 600);
        QTest::newRow("window exactly the box") << QSize(800, 600) << QRect(0, 0, 800, 600);
        QTest::newRow("narrower window") << QSize(600, 900) << QRect(0, 150, 600, 600);
        QTest::newRow("lower window") << QSize(1000, 400) << QRect(100, 0, 800, 400);
        QTest::newRow("smaller both ways") << QSize(500, 300) << QRect(0, 0, 500, 300);
    }
    void fixedSizeBoxCentredAndCutToTheWindow() {
        QFETCH(QSize, window);
        QFETCH(QRect, expected);
        Host host(window);
        MyModalDialog dialog(new MyDialogBox(new QLabel(QStringLiteral("Branches"))),
                             MyModalDialog::fixedSize(QSize(800, 600)), &host.widget);
        showAndSettle(dialog);
        // The dimmed layer covers the window; the box sits on it.
        QCOMPARE(dialog.geometry(), QRect(host.widget.mapToGlobal(QPoint(0, 0)), window));
        QCOMPARE(dialog.box()->geometry(), expected);

        // It follows the window when the window changes size.
        host.widget.resize(window + QSize(200, 100));
        QCoreApplication::processEvents();
        QCOMPARE(dialog.size(), window + QSize(200, 100));
        // The enlarged window differs from row to row, so the expected place comes from centred().
        // The 500 x 300 window, for example, grows to 700 x 400 and is still smaller than the box.
        QCOMPARE(dialog.box()->geometry(), MyModalDialog::centred(QSize(800, 600), dialog.size()));
    }

    void closeButtonAtTheTopEnd_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void closeButtonAtTheTopEnd() {
        QFETCH(bool, rightToLeft);
        // Only the direction changes and the language stays English, so the name "Close" is
        // expected in both rows.
        AppTheme::setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        Host host({1000, 700});
        MyModalDialog dialog(new MyDialogBox(new QLabel(QStringLiteral("Body")), QStringLiteral("Title")),
                             MyModalDialog::fixedSize(QSize(400, 300)), &host.widget);
        showAndSettle(dialog);
        QToolButton *close = dialog.box()->closeButton();
        QCOMPARE(close->accessibleName(), QStringLiteral("Close"));
        const QRect button = close->geometry();
        const int box = dialog.box()->width();
        QVERIFY(button.top() < 20);
        // The end of a line is on the left when reading from right to left. The button has to lie
        // within 20 pixels of that edge with the title on its other side, and the mirror image
        // holds otherwise.
        if (rightToLeft) {
            QVERIFY2(button.left() < 20, qPrintable(QString::number(button.left())));
            QVERIFY(dialog.box()->title()->geometry().left() > button.right());
        } else {
            QVERIFY2(button.right() > box - 20, qPrintable(QString::number(button.right())));
            QVERIFY(dialog.box()->title()->geometry().right() < button.left());
        }
    }

    void closingWithoutAResult_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "escape";
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close button") << "close";
        QTest::newRow("window goes away") << "host";
    }
    void closingWithoutAResult() {
        QFETCH(QString, how);
        // Kept on the heap so that the last case can destroy the window while the dialog is open.
        auto host = std::make_unique<Host>(QSize(1000, 700));
        auto dialog = ExportOrdersDataRangePicker::dialog(&host->widget, lastDay);
        MyDateRangePicker *picker = MyDateRangeDialog::pickerOf(*dialog);
        auto task = MyDateRangeDialog::pick(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Something picked, so that no result really means the choice was dropped.
        picker->pick(QDate(2024, 5, 10));
        picker->pick(QDate(2024, 5, 12));
        if (how == "escape") {
            // Escape goes to the days view and not to the dialog itself: the calendar must let the
            // key through for the dialog to close.
            QTest::keyClick(picker->calendar()->daysView(), Qt::Key_Escape);
        } else if (how == "cancel") {
            QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
        } else if (how == "close") {
            QTest::mouseClick(dialog->box()->closeButton(), Qt::LeftButton);
        } else {
            // The dialog is still used below, after the window it lies over is gone. The pointer
            // held by this test therefore has to keep it alive, and the window must not delete it
            // as a child.
            host.reset();
        }
        // Waiting with a time limit first lets a dialog that never closes fail the test; waitFor()
        // alone would block. An empty optional is the result for a dropped choice.
        QTRY_VERIFY(task.isReady());
        QCOMPARE(QCoro::waitFor(task), std::optional<DateRange>());
        QVERIFY(!dialog->isVisible());
    }

    void daysOutsideTheBoundsCannotBePickedByMouse_data() {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("picked");
        // Both bounds can be picked themselves. The refused days also appear on the page shown, 30
        // April among the leading days of May, so each click lands on a real cell and it is the
        // picker that has to turn it down.
        QTest::newRow("30 Apr 2024, the day before the first")
            << QDate(2024, 5, 1) << QDate(2024, 4, 30) << false;
        QTest::newRow("1 May 2024, the first day") << QDate(2024, 5, 1) << QDate(2024, 5, 1) << true;
        QTest::newRow("the last day") << lastDay << lastDay << true;
        QTest::newRow("the day after the last") << lastDay << lastDay.addDays(1) << false;
        QTest::newRow("a week after the last") << lastDay << lastDay.addDays(7) << false;
    }
    void daysOutsideTheBoundsCannotBePickedByMouse() {
        QFETCH(QDate, month);
        QFETCH(QDate, day);
        QFETCH(bool, picked);
        Host host({1280, 800});
        auto dialog = ExportOrdersDataRangePicker::dialog(&host.widget, lastDay);
        showAndSettle(*dialog);
        MyDateRangePicker *picker = MyDateRangeDialog::pickerOf(*dialog);
        picker->calendar()->setCurrentPage(month.year(), month.month());
        clickDay(picker->calendar(), day);
        // A refused click leaves the start as a null date and Save disabled. An accepted one
        // enables Save at once, since a start alone is enough to save.
        QCOMPARE(picker->start(), picked ? day : QDate());
        QCOMPARE(picker->saveButton()->isEnabled(), picked);
    }

    void keyboardCursorStopsAtTheBounds_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QDate>("expected");
        // A key that would cross a bound moves the cursor onto it and is not ignored: a week up
        // from 3 May would be 26 April and ends on 1 May, and a month on from 20 May would be 20
        // June and ends on 10 June.
        QTest::newRow("left from the first day")
            << QDate(2024, 5, 1) << QList<int>{Qt::Key_Left} << QDate(2024, 5, 1);
        QTest::newRow("up from the first week")
            << QDate(2024, 5, 3) << QList<int>{Qt::Key_Up} << QDate(2024, 5, 1);
        QTest::newRow("previous month")
            << QDate(2024, 5, 20) << QList<int>{Qt::Key_PageUp} << QDate(2024, 5, 1);
        QTest::newRow("right from the last day") << lastDay << QList<int>{Qt::Key_Right} << lastDay;
        QTest::newRow("down from the last week")
            << lastDay.addDays(-2) << QList<int>{Qt::Key_Down} << lastDay;
        QTest::newRow("next month") << QDate(2024, 5, 20) << QList<int>{Qt::Key_PageDown} << lastDay;
        // Left gives 19 May, Up goes back a week to 12 May, and Right ends on 13 May.
        QTest::newRow("inside the bounds")
            << QDate(2024, 5, 20) << QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right}
            << QDate(2024, 5, 13);
    }
    void keyboardCursorStopsAtTheBounds() {
        QFETCH(QDate, from);
        QFETCH(QList<int>, keys);
        QFETCH(QDate, expected);
        Host host({1280, 800});
        auto dialog = ExportOrdersDataRangePicker::dialog(&host.widget, lastDay);
        showAndSettle(*dialog);
        MyDateRangePicker *picker = MyDateRangeDialog::pickerOf(*dialog);
        picker->calendar()->setSelectedDate(from);
        QWidget *days = picker->calendar()->daysView();
        days->setFocus();
        for (const int key : keys)
            QTest::keyClick(days, Qt::Key(key));
        QCOMPARE(picker->calendar()->selectedDate(), expected);
        // Return turns the cursor's day into a pick, so the start has to be the limited day and
        // not the one the key would have reached.
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(picker->start(), expected);
    }

    // A second pick ends the range if it is not before the start, and the same day twice makes a
    // range of one day. An earlier day becomes the new start, and a pick after a complete range
    // begins a new one.
    void picksFollowOneAnother_data() {
        QTest::addColumn<QList<QDate>>("picks");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        const QDate may10(2024, 5, 10), may12(2024, 5, 12), may20(2024, 5, 20);
        QTest::newRow("start only") << QList<QDate>{may10} << may10 << QDate();
        QTest::newRow("start then end") << QList<QDate>{may10, may20} << may10 << may20;
        QTest::newRow("same day twice") << QList<QDate>{may10, may10} << may10 << may10;
        QTest::newRow("earlier day starts over") << QList<QDate>{may20, may10} << may10 << QDate();
        QTest::newRow("third pick starts over") << QList<QDate>{may10, may20, may12} << may12 << QDate();
        // 10 May sets the start, 30 April and 11 June change nothing, and 12 May becomes the end.
        // Had 30 April counted, it would have replaced the start.
        QTest::newRow("out of bounds ignored")
            << QList<QDate>{may10, QDate(2024, 4, 30), lastDay.addDays(1), may12} << may10 << may12;
    }
    void picksFollowOneAnother() {
        QFETCH(QList<QDate>, picks);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        MyDateRangePicker picker(ExportOrdersDataRangePicker::firstDay(), lastDay);
        for (const QDate &day : picks)
            picker.pick(day);
        QCOMPARE(picker.start(), start);
        QCOMPARE(picker.end(), end);
        // Save with a start alone gives that one day.
        const auto range = picker.range();
        // The range is optional and is checked before it is read. Every row leaves at least a
        // start, so it has to be filled each time.
        QVERIFY(range);
        QCOMPARE(*range, DateRange::ofDays(start, end.isValid() ? end : start));
        // A range covers whole days, from midnight of the first to the last millisecond of the
        // last, so moments late on the final day still belong to it.
        QCOMPARE(range->start.time(), QTime(0, 0));
        QCOMPARE(range->end.time(), QTime(23, 59, 59, 999));
    }

    void keyboardAlonePicksAndConfirmsARange() {
        Host host({1280, 800});
        auto dialog = ExportOrdersDataRangePicker::dialog(&host.widget, lastDay);
        MyDateRangePicker *picker = MyDateRangeDialog::pickerOf(*dialog);
        auto task = MyDateRangeDialog::pick(dialog);
        // Keys reach the focus widget only in an active window, so this waits for more than
        // exposure.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // The keyboard starts on the days, at the last day.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(picker->calendar()->daysView()));
        QCOMPARE(picker->calendar()->selectedDate(), lastDay);

        // Up moves by a week, from 10 June to 3 June. Return then takes the start and Space the
        // end, so both keys are tried for picking.
        press(Qt::Key_Up); // 3 June
        press(Qt::Key_Return);
        press(Qt::Key_Right);
        press(Qt::Key_Right); // 5 June
        press(Qt::Key_Space);
        QCOMPARE(picker->start(), QDate(2024, 6, 3));
        QCOMPARE(picker->end(), QDate(2024, 6, 5));
        QCOMPARE(picker->rangeText()->text(), QStringLiteral("03 Jun 2024 \u2013 05 Jun 2024"));
        // Both ends are set, yet the dialog must stay open: the task may finish only once the
        // choice is confirmed.
        QVERIFY(!task.isReady());

        // Tab leaves the days for Cancel, then Save.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(picker->cancelButton()));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(picker->saveButton()));
        press(Qt::Key_Return);
        QTRY_VERIFY(task.isReady());
        const std::optional<DateRange> expected = DateRange::ofDays(QDate(2024, 6, 3), QDate(2024, 6, 5));
        QCOMPARE(QCoro::waitFor(task), expected);
    }

    void everyControlHasAName() {
        Host host({1280, 800});
        auto dialog = ExportOrdersDataRangePicker::dialog(&host.widget, lastDay);
        showAndSettle(*dialog);
        MyDateRangePicker *picker = MyDateRangeDialog::pickerOf(*dialog);
        QSet<QWidget *> reached;
        for (auto *widget : dialog->findChildren<QWidget *>()) {
            // Some buttons refuse the keyboard focus and would be missed by the focus policy
            // alone, so every button counts as a control as well.
            const bool control =
                widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(widget);
            if (!widget->isVisible() || !control)
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(
                accessible && !accessible->text(QAccessible::Name).isEmpty(),
                qPrintable(widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName()));
            reached << widget;
        }
        // The loop above would also pass if it met no controls at all. These four have to be among
        // those it checked, and with the four of the calendar's header the count comes to at least
        // eight.
        for (QWidget *expected :
             {static_cast<QWidget *>(dialog->box()->closeButton()),
              static_cast<QWidget *>(picker->calendar()->daysView()),
              static_cast<QWidget *>(picker->cancelButton()), static_cast<QWidget *>(picker->saveButton())})
            QVERIFY(reached.contains(expected));
        // Previous and next month, the month and the year.
        QVERIFY2(reached.size() >= 8, qPrintable(QString::number(reached.size())));
    }

    void exportBoundsAreTheFirstOfMay2024AndToday() {
        Host host({1280, 800});
        // No last day is passed here, so the upper bound is the picker's own default.
        auto dialog = ExportOrdersDataRangePicker::dialog(&host.widget);
        const DateRangeCalendar *calendar = MyDateRangeDialog::pickerOf(*dialog)->calendar();
        QCOMPARE(calendar->minimumDate(), QDate(2024, 5, 1));
        QCOMPARE(calendar->maximumDate(), QDate::currentDate());
    }

    void exportFramesByWindowSize_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("expected");
        // Extra small: 5% left and right, 10% above and below, 70% of the
        // height, centred in what the margins leave.
        QTest::newRow("xs 400x800") << QSize(400, 800) << QRect(20, 120, 360, 560);
        // The widest extra small window. 5% of 575 is 28.75, placed at 29, which leaves 575 - 58 =
        // 517. The height is 70% of 700 = 490, and the top is 70 + (560 - 490) / 2 = 105. One
        // pixel more, in the next row, switches to the larger rule.
        QTest::newRow("xs 575x700") << QSize(575, 700) << QRect(29, 105, 517, 490);
        // Larger: 25% left and right, 10% above and below.
        QTest::newRow("sm 576x700") << QSize(576, 700) << QRect(144, 70, 288, 560);
        // 25% of 1000 leaves 250 on each side and a width of 500; 10% of 600 leaves 60 above and
        // below and a height of 480. The 70% limit does not apply here.
        QTest::newRow("md 1000x600") << QSize(1000, 600) << QRect(250, 60, 500, 480);
        QTest::newRow("lg 1280x800") << QSize(1280, 800) << QRect(320, 80, 640, 640);
        QTest::newRow("xxl 1920x1080") << QSize(1920, 1080) << QRect(480, 108, 960, 864);
    }
    void exportFramesByWindowSize() {
        QFETCH(QSize, window);
        QFETCH(QRect, expected);
        // The calculation is checked by itself before the dialog is shown, so a failure tells
        // wrong numbers from a wrong layout.
        QCOMPARE(ExportOrdersDataRangePicker::frame(window), expected);
        Host host(window);
        auto dialog = ExportOrdersDataRangePicker::dialog(&host.widget, lastDay);
        showAndSettle(*dialog);
        QCOMPARE(dialog->size(), window);
        QCOMPARE(dialog->box()->geometry(), expected);
    }

    void writesScreenshots_data() {
        QTest::addColumn<int>("look");
        QTest::addColumn<QSize>("window");
        const Look looks[] = {{"light", false, false}, {"dark", true, false}, {"arabic-rtl", false, true}};
        // A row carries only an index, so this array and the one in writesScreenshots() must list
        // the same looks in the same order. Three looks in two window sizes make six rows.
        for (int index = 0; index < 3; ++index) {
            QTest::addRow("%s-wide", looks[index].name) << index << QSize(1280, 800);
            QTest::addRow("%s-xs", looks[index].name) << index << QSize(420, 760);
        }
    }
    void writesScreenshots() {
        QFETCH(int, look);
        QFETCH(QSize, window);
        const Look looks[] = {{"light", false, false}, {"dark", true, false}, {"arabic-rtl", false, true}};
        applyLook(looks[look]);
        Host host(window);
        auto dialog = ExportOrdersDataRangePicker::dialog(&host.widget, lastDay);
        showAndSettle(*dialog);
        MyDateRangePicker *picker = MyDateRangeDialog::pickerOf(*dialog);
        // Two picks complete a range from 3 to 7 June, so that the picture also shows the days
        // between the ends.
        picker->pick(QDate(2024, 6, 3));
        picker->pick(QDate(2024, 6, 7));
        picker->calendar()->daysView()->setFocus();
        QCoreApplication::processEvents();

        // The dialog is a window of its own and is missing from the host's grab. It is painted
        // over it from the corner, which lines up because both have the same size.
        QImage shot = host.widget.grab().toImage();
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before pixels are read and the file is saved.
            QPainter painter(&shot);
            painter.drawPixmap(0, 0, dialog->grab());
        }
        // The box is card-coloured; around it the window shows darkened.
        const QRect box = dialog->box()->geometry();
        // Two pixels below the middle of the top edge lies bare card, away from the corners and
        // the title. rgb() leaves alpha out of the comparison.
        QCOMPARE(shot.pixelColor(box.center().x(), box.top() + 2).rgb(), AppTheme::theme().cardColor.rgb());
        // The point (2, 2) is outside the box in both window sizes: even the narrow window keeps a
        // margin of 5%, about 21 pixels.
        QVERIFY(shot.pixelColor(2, 2).lightness() < AdminTheme::content().background.lightness());

        const QString folder =
            qEnvironmentVariable("TXP_SCREENSHOT_DIR", QDir::currentPath() + "/screenshots");
        // mkpath() also succeeds when the folder is already there, so the rows after the first
        // pass too.
        QVERIFY(QDir().mkpath(folder));
        // The row's tag keeps the six pictures apart, for example date-range-dark-xs.png. A new
        // run writes to the same names.
        QVERIFY(shot.save(folder + "/date-range-" + QString::fromLatin1(QTest::currentDataTag()) + ".png"));
    }
};

QTEST_MAIN(TestKitDialogs)
#include "tst_kit_dialogs.moc"

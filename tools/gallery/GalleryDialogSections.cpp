/*
 * Builds samples of dialogs that look already open, without running a modal loop. Each function
 * makes its content, wraps it in a MyDialogBox and passes that to overWindow, which embeds the box
 * in a fixed-size widget painted with the window colour. The widget returned has no parent, so the
 * caller must put it in a layout or own it.
 */
#include "GalleryDialogSections.h"

#include "core/services/Translator.h"
#include "ui/kit/dialogs/DateRangeCalendar.h"
#include "ui/kit/dialogs/MyDateRangePicker.h"
#include "ui/kit/dialogs/MyDialogBox.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/operations/manage_workspace/ExportOrdersDataRangePicker.h"

#include <QDate>
#include <QVBoxLayout>

namespace {
constexpr QSize frameWindow{540, 300};
constexpr QSize frameBox{360, 170};
constexpr QSize pickerWindow{540, 560};
constexpr QSize pickerBox{440, 500};
// A fixed last day keeps the screenshots the same from day to day.
const QDate sampleLastDay(2024, 6, 10);

QWidget *overWindow(MyDialogBox *box, QSize window, QSize boxSize) {
    auto *stage = new QWidget;
    stage->setFixedSize(window);
    stage->setAutoFillBackground(true);
    QPalette palette = stage->palette();
    // With auto fill on, Qt paints the widget from the Window role of its palette, so the colour
    // is set there and then put back with setPalette; changing the copy alone has no effect.
    palette.setColor(QPalette::Window, AdminTheme::content().background);
    stage->setPalette(palette);
    auto *layout = new QVBoxLayout(stage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MyModalDialog::embedded(box, MyModalDialog::fixedSize(boxSize), stage));
    return stage;
}
} // namespace

namespace GalleryDialogSections {

QWidget *dialogFrame(bool arabicSamples) {
    MyText::Overrides overrides;
    overrides.maxLines = 3;
    auto *message = MyText::bodyMedium(
        arabicSamples ? QStringLiteral("مربع بحجم ثابت في وسط النافذة، يُغلق بزر الإغلاق أو بمفتاح Esc.")
                      : QStringLiteral("A box of a fixed size in the middle of the window; the close "
                                       "button or Esc closes it."),
        overrides);
    message->setWordWrap(true);
    auto *box =
        new MyDialogBox(message, arabicSamples ? QStringLiteral("نافذة حوار") : QStringLiteral("Dialog"));
    return overWindow(box, frameWindow, frameBox);
}

// The flag is left unnamed because the title comes from Translator and not from paired sample
// texts.
QWidget *dateRangePicker(bool) {
    auto *picker = new MyDateRangePicker(ExportOrdersDataRangePicker::firstDay(), sampleLastDay);
    // June 2024 holds both picked days and sampleLastDay, so the whole range is on the page shown.
    picker->calendar()->setCurrentPage(2024, 6);
    picker->pick(QDate(2024, 6, 3));
    picker->pick(QDate(2024, 6, 7));
    auto *box = new MyDialogBox(picker, Translator::translate(QStringLiteral("select_date_range")));
    return overWindow(box, pickerWindow, pickerBox);
}

} // namespace GalleryDialogSections

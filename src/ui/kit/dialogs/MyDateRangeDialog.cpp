/*
 * Wraps the range picker in a modal dialog and turns its outcome into an optional range. The
 * functions keep no state: make builds the dialog, and pick later finds the picker inside it
 * through pickerOf.
 */
#include "ui/kit/dialogs/MyDateRangeDialog.h"

#include "core/services/Translator.h"
#include "ui/kit/dialogs/DateRangeCalendar.h"
#include "ui/kit/dialogs/MyDateRangePicker.h"
#include "ui/kit/dialogs/MyDialogBox.h"

std::shared_ptr<MyModalDialog> MyDateRangeDialog::make(QWidget *host, const QDate &firstDay,
                                                       const QDate &lastDay,
                                                       MyModalDialog::Placement placement) {
    auto *picker = new MyDateRangePicker(firstDay, lastDay);
    auto *box = new MyDialogBox(picker, Translator::translate(QStringLiteral("select_date_range")));
    auto dialog = MyModalDialog::make(box, std::move(placement), host);
    // The picker only emits signals; these connections are what close the dialog.
    QObject::connect(picker, &MyDateRangePicker::confirmed, dialog.get(), &QDialog::accept);
    QObject::connect(picker, &MyDateRangePicker::cancelled, dialog.get(), &QDialog::reject);
    // The keyboard starts on the days.
    picker->calendar()->setFocus();
    return dialog;
}

MyDateRangePicker *MyDateRangeDialog::pickerOf(const MyModalDialog &dialog) {
    // Gives null when the content is of another type. Since pick uses the result directly, it
    // needs a dialog built by make.
    return qobject_cast<MyDateRangePicker *>(dialog.box()->content());
}

// Taking the pointer by value keeps the dialog alive across the wait, so the range can still be
// read afterwards.
QCoro::Task<std::optional<DateRange>> MyDateRangeDialog::pick(std::shared_ptr<MyModalDialog> dialog) {
    const bool accepted = co_await MyModalDialog::showAndWait(dialog);
    if (!accepted)
        co_return std::nullopt;
    co_return pickerOf(*dialog)->range();
}

#pragma once

#include "core/utils/DateRange.h"
#include "ui/kit/dialogs/MyModalDialog.h"

#include <QCoroTask>
#include <QDate>

#include <memory>
#include <optional>

class MyDateRangePicker;

// The date range picker in a modal dialog: Save closes it with the picked
// range, Cancel, the close button and Esc with none.
class MyDateRangeDialog {
public:
    static std::shared_ptr<MyModalDialog> make(QWidget *host, const QDate &firstDay, const QDate &lastDay,
                                               MyModalDialog::Placement placement);
    static MyDateRangePicker *pickerOf(const MyModalDialog &dialog);
    // Shows the dialog and waits for the administrator's answer.
    static QCoro::Task<std::optional<DateRange>> pick(std::shared_ptr<MyModalDialog> dialog);
};

#pragma once

#include "core/utils/DateRange.h"
#include "ui/kit/dialogs/MyModalDialog.h"

#include <QCoroTask>
#include <QDate>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

// The date range picker of the orders export: days from 1 May 2024 to today,
// framed by the window size. On an extra small window the box is as wide as
// the window less 5% each side and 70% of the window's height, centred
// between margins of 10% above and below; on every larger window it fills
// what margins of 25% left and right and 10% above and below leave.
class ExportOrdersDataRangePicker {
public:
    static QDate firstDay() { return QDate(2024, 5, 1); }
    // Where the box goes in a window of this size.
    static QRect frame(const QSize &window);

    static std::shared_ptr<MyModalDialog> dialog(QWidget *host, const QDate &today = QDate::currentDate());
    // The confirmed range, or none when the picker is dismissed.
    static QCoro::Task<std::optional<DateRange>> pick(QWidget *host);
};

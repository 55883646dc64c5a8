/*
 * Places the export's date range dialog by shares of the window and returns the chosen range. pick
 * opens what dialog makes, and dialog hands over frame as a function, so the box is worked out
 * from whatever window size it is called with.
 */
#include "ui/views/operations/manage_workspace/ExportOrdersDataRangePicker.h"

#include "core/utils/responsive/MyScreenMedia.h"
#include "ui/kit/dialogs/MyDateRangeDialog.h"

namespace {
struct Frame {
    qreal sideMargin;     // of the width, left and right
    qreal verticalMargin; // of the height, above and below
    qreal widthShare;     // of the width; what the margins leave when larger
    qreal heightShare;    // of the height; likewise
};
constexpr Frame extraSmallFrame{0.05, 0.10, 1.0, 0.70};
constexpr Frame largerFrame{0.25, 0.10, 1.0, 1.0};
} // namespace

QRect ExportOrdersDataRangePicker::frame(const QSize &window) {
    const Frame &frame = ScreenMediaTypes::isMobile(MyScreenMedia::getTypeFromWidth(window.width()))
                             ? extraSmallFrame
                             : largerFrame;
    const int sides = qRound(window.width() * frame.sideMargin);
    const int vertical = qRound(window.height() * frame.verticalMargin);
    // For example, largerFrame in a window of 1000 by 800 takes 250 and 80 from each side and
    // leaves 500 by 640.
    const QRect available = QRect(QPoint(0, 0), window).adjusted(sides, vertical, -sides, -vertical);
    const QSize box(qMin(available.width(), qRound(window.width() * frame.widthShare)),
                    qMin(available.height(), qRound(window.height() * frame.heightShare)));
    // The box is centred as if the free area began at 0, 0, then moved by the margins.
    return MyModalDialog::centred(box, available.size()).translated(available.topLeft());
}

std::shared_ptr<MyModalDialog> ExportOrdersDataRangePicker::dialog(QWidget *host, const QDate &today) {
    return MyDateRangeDialog::make(host, firstDay(), today, &ExportOrdersDataRangePicker::frame);
}

QCoro::Task<std::optional<DateRange>> ExportOrdersDataRangePicker::pick(QWidget *host) {
    // The last day is the date at this call, as the default argument is evaluated each time.
    co_return co_await MyDateRangeDialog::pick(dialog(host));
}

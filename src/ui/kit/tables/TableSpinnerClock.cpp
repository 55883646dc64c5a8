/*
 * Keeps the spinners of one table view turning. Drawing a spinner starts the timer, each tick asks
 * for a repaint of the spinner cells in view, and the angle comes from elapsed time rather than
 * from counted ticks, so late ticks do not slow the turn.
 */
#include "ui/kit/tables/TableSpinnerClock.h"

#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/TableMetrics.h"

#include <QTableView>
#include <QTimerEvent>

#include <algorithm>

TableSpinnerClock::TableSpinnerClock(QTableView *view, DataTableModel *model)
    : QObject(view)
    , m_view(view)
    , m_model(model) {}

void TableSpinnerClock::spinnerDrawn() {
    if (m_timer.isActive())
        return;
    // Started once and left running when the timer stops, so the angle follows on from the same
    // start.
    if (!m_clock.isValid())
        m_clock.start();
    m_timer.start(TableMetrics::kSpinnerFrameMs, this);
}

int TableSpinnerClock::angle() const {
    if (!m_clock.isValid())
        return 0;
    // 250 ms into a turn of 1000 ms gives 250 * 360 / 1000 = 90 degrees.
    return int(m_clock.elapsed() % TableMetrics::kSpinnerTurnMs * 360 / TableMetrics::kSpinnerTurnMs);
}

void TableSpinnerClock::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_timer.timerId())
        return QObject::timerEvent(event);
    bool anyInView = false;
    if (m_view->isVisible()) {
        auto *viewport = m_view->viewport();
        // Only the rows and columns in view are looked at: a page at most.
        const int firstRow = std::max(0, m_view->rowAt(0));
        int lastRow = m_view->rowAt(viewport->height() - 1);
        // rowAt gives -1 when the rows end above the viewport's bottom; in an empty model lastRow
        // stays -1 and the loop is skipped.
        if (lastRow < 0)
            lastRow = m_model->rowCount() - 1;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = 0; column < m_model->columnCount(); ++column) {
                const auto index = m_model->index(row, column);
                const auto *cell = m_model->cell(index);
                if (!cell || cell->kind != TableCell::Kind::spinner)
                    continue;
                const auto rect = m_view->visualRect(index);
                // A column may be scrolled out sideways although its row is in view.
                if (!rect.intersects(viewport->rect()))
                    continue;
                anyInView = true;
                viewport->update(rect);
            }
        }
    }
    if (!anyInView)
        m_timer.stop();
}

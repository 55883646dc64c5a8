#include "ui/kit/tables/PlainDataTable.h"

#include <QEvent>

#include <QHBoxLayout>
#include <algorithm>

#include <numeric>

PlainDataTable::PlainDataTable(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_view(new DataTableView(m_settings.columns)) {
    m_view->setColumnWidths(m_settings.columnWidths);
    m_view->setColumnSpacing(m_settings.columnSpacing);
    m_view->setSelectAll(m_settings.selectAll);
    m_view->setVisibleRowsLimit(m_settings.visibleRowsLimit);
    if (!m_settings.accessibleName.isEmpty())
        m_view->setAccessibleName(m_settings.accessibleName);
    // The view takes the width it may have; what is left stays empty at the
    // end of the line.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addStretch(0);
}

void PlainDataTable::setRows(QList<TableRow> rows) {
    m_view->setRows(std::move(rows));
}

int PlainDataTable::contentWidth() const {
    const auto sections = m_view->sectionWidthsFor(m_view->viewport()->width());
    return std::accumulate(sections.cbegin(), sections.cend(), 0);
}

void PlainDataTable::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

void PlainDataTable::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The share follows the window, which may change size while this table
    // keeps its own (inside a scroll area, say).
    if (m_settings.windowWidthShare > 0 && window() != m_watchedWindow && window() != this) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    applyWidth();
}

bool PlainDataTable::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        applyWidth();
    return QWidget::eventFilter(watched, event);
}

void PlainDataTable::applyWidth() {
    const int width = std::max(int(window()->width() * m_settings.windowWidthShare), m_settings.minimumWidth);
    m_view->setMinimumContentWidth(width);
    // A share of the window is also the most the table takes.
    if (m_settings.windowWidthShare > 0)
        m_view->setMaximumWidth(width);
}

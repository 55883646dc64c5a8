#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

class DataTableModel;
class QTableView;

// Turns the spinners of one table. Its timer runs only while a spinner is on
// screen: drawing a spinner starts it, and a tick that finds no spinner in
// view (or a hidden table) stops it. Each tick repaints only the spinner
// cells.
class TableSpinnerClock : public QObject {
public:
    TableSpinnerClock(QTableView *view, DataTableModel *model);

    // Told by the delegate each time it draws a spinner.
    void spinnerDrawn();
    bool isRunning() const { return m_timer.isActive(); }
    // Where the spinner's arc starts, in degrees.
    int angle() const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QTableView *m_view;
    DataTableModel *m_model;
    QBasicTimer m_timer;
    QElapsedTimer m_clock;
};

#pragma once

#include "core/controllers/downloads/DownloadsController.h"

#include <QAbstractButton>
#include <QPointer>

class MyLinearProgress;
class MyText;
class QToolButton;
class QWidget;

// One entry of the downloads list, an outlined button: the file's name,
// then either the outcome (saved or failed) or, while running, a progress
// bar with a cancel button and the percentage. It follows its own entry's
// refreshes only. Pressing a finished entry opens its file.
class DownloadRow : public QAbstractButton {
    Q_OBJECT
public:
    DownloadRow(DownloadsController *controller, DownloadsController::Entry entry, QWidget *parent = nullptr);

    const DownloadsController::Entry &entry() const { return m_entry; }
    // The status line as shown ("✅ downloaded", "🚫 Failed", "50.0 %").
    QString statusText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshFromEntry();

    QPointer<DownloadsController> m_controller;
    DownloadsController::Entry m_entry;
    MyText *m_name = nullptr;
    MyText *m_status = nullptr;
    QWidget *m_progressRow = nullptr;
    MyLinearProgress *m_progress = nullptr;
    QToolButton *m_cancel = nullptr;
};

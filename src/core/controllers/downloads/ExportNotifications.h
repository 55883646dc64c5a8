#pragma once

#include "core/controllers/downloads/DownloadsController.h"

#include <QObject>
#include <QPointer>

#include <memory>

class DesktopNotifier;
class WindowPresence;

// Tells the desktop when an export ends while the user works in another
// window: which workbook and how it ended, with "Open" (a saved file) and
// "Show in folder"; a click on the notification raises the window on its
// downloads drop-down. Nothing is sent while the window is active: the
// drop-down and the snack bar already show the outcome.
class ExportNotifications : public QObject {
    Q_OBJECT
public:
    static inline const QString kOpenAction = QStringLiteral("open");
    static inline const QString kShowInFolderAction = QStringLiteral("show-in-folder");

    // Lives as long as the controller (its parent).
    ExportNotifications(DownloadsController *controller, std::shared_ptr<DesktopNotifier> notifier,
                        std::shared_ptr<WindowPresence> window);

private:
    void onExportEnded(const DownloadsController::Entry &entry);

    QPointer<DownloadsController> m_controller;
    std::shared_ptr<DesktopNotifier> m_notifier;
    std::shared_ptr<WindowPresence> m_window;
};

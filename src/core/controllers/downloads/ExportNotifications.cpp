/*
 * Turns the controller's exportEnded signal into a desktop notification, unless the window is
 * active or a collaborator is absent. The slot builds text and actions from the entry's outcome,
 * then attaches a callback that routes the chosen action's key back to the window or the
 * controller.
 */
#include "core/controllers/downloads/ExportNotifications.h"

#include "core/controllers/downloads/WindowPresence.h"
#include "core/notifications/DesktopNotifier.h"
#include "core/services/Translator.h"

#include <QFileInfo>

ExportNotifications::ExportNotifications(DownloadsController *controller,
                                         std::shared_ptr<DesktopNotifier> notifier,
                                         std::shared_ptr<WindowPresence> window)
    : QObject(controller)
    , m_controller(controller)
    , m_notifier(std::move(notifier))
    , m_window(std::move(window)) {
    connect(controller, &DownloadsController::exportEnded, this, &ExportNotifications::onExportEnded);
}

void ExportNotifications::onExportEnded(const DownloadsController::Entry &entry) {
    if (!entry || !m_notifier || !m_window || m_window->isActive())
        return;
    // Saved means a path and no failure message. Anything else is reported as failed and offers
    // only the default action added below.
    const bool saved = !entry->failedMsg && entry->path;
    DesktopNotification notification;
    if (saved) {
        notification.summary = Translator::translate(QStringLiteral("export_saved"));
        notification.body = QFileInfo(*entry->path).fileName();
        notification.actions = {
            {kOpenAction, Translator::translate(QStringLiteral("open_file"))},
            {kShowInFolderAction, Translator::translate(QStringLiteral("show_in_folder"))}};
    } else {
        notification.summary = Translator::translate(QStringLiteral("export_failed"));
        notification.body = entry->fileName + u'\n' + entry->failedMsg.value_or(QString());
    }
    notification.actions.prepend(
        {DesktopNotifier::kDefaultAction, Translator::translate(QStringLiteral("downloads"))});

    // The notification may outlive the controller (a sign-out) and this
    // object; the action then does nothing.
    const QPointer<DownloadsController> controller = m_controller;
    // Held weakly, so a notification still on screen does not keep the window object alive.
    const std::weak_ptr<WindowPresence> window = m_window;
    // Copied now, so the action opens the file this notification announced even if the entry
    // changes or is released later.
    const std::optional<QString> path = entry->path;
    notification.onAction = [controller, window, path](const QString &key) {
        if (key == DesktopNotifier::kDefaultAction) {
            if (const auto shown = window.lock())
                shown->showDownloads();
        } else if (key == kOpenAction && controller) {
            controller->openExcelFile(path);
        } else if (key == kShowInFolderAction && controller && path) {
            controller->openFolderOf(*path);
        }
    };
    m_notifier->notify(std::move(notification));
}

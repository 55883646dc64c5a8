/*
 * Picks one picture file at a time in a coroutine, emitting changed() when the dialog opens and
 * when it closes, then passes the choice to the action. A reset sends the action no file.
 */
#include "ui/views/account/ImageUploaderController.h"

#include "core/config/di/ServiceLocator.h"

#include <QPointer>

ImageUploaderController::ImageUploaderController(Action action, QObject *parent)
    : QObject(parent)
    , m_action(std::move(action)) {}

QCoro::Task<void> ImageUploaderController::pickImage() {
    if (m_busy)
        co_return;
    // This object may be destroyed while the dialog is open, so self is tested before a member is
    // touched again.
    const QPointer<ImageUploaderController> self(this);
    const auto picker = serviceLocator().get<FilePickerHelper>();
    m_busy = true;
    emit changed();
    const std::optional<PickedFile> chosen = co_await picker->pickFile(extensions);
    if (!self)
        co_return;
    m_busy = false;
    if (chosen) {
        m_file = chosen;
        m_picked = true;
        emit changed();
        if (m_action)
            m_action(chosen->extension.isEmpty() ? defaultExtension : chosen->extension,
                     chosen->file.absoluteFilePath());
        co_return;
    }
    m_picked = false;
    emit changed();
}

void ImageUploaderController::reset() {
    m_file.reset();
    m_picked = false;
    m_busy = false;
    emit changed();
    if (m_action)
        m_action(defaultExtension, std::nullopt);
}

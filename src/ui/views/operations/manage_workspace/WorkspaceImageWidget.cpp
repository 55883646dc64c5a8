/*
 * Shows a round picture with two corner buttons and drives the picking and uploading of a new one.
 * What is on screen follows from m_picked, m_file and m_uploading: the methods change these and
 * then call redraw(), which builds the picture again and sets the buttons to match. press() leads
 * to pick() or save() depending on that state. Both are coroutines that can outlive the widget, so
 * after each wait they check a guarded pointer before touching any member.
 */
#include "ui/views/operations/manage_workspace/WorkspaceImageWidget.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/config/helpers/StorageHelper.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/failures/Result.h"
#include "core/services/SnackBarService.h"
#include "core/services/Translator.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"

#include <QEvent>
#include <QRegion>
#include <QToolButton>

namespace M = ManageWorkspaceMetrics;

namespace {

QToolButton *smallFilledButton(const QColor &color, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setFont(LineIcons::font(M::pictureIconSize));
    // The padding counts on both sides, and half of the side as corner radius makes the button a
    // circle: an icon of 12 with a padding of 6 gives a side of 24 and a radius of 12.
    const int side = M::pictureIconSize + 2 * M::pictureButtonPadding;
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: none; "
                                         "border-radius: %2px; padding: 0; }")
                              .arg(color.name())
                              .arg(side / 2));
    return button;
}

// A free function that takes its arguments by value: the coroutine then owns the storage and the
// path, and the upload does not depend on the widget staying alive.
QCoro::Task<QString> upload(std::shared_ptr<StorageHelper> storage, QString path) {
    co_return co_await storage->uploadToStorage(path, Env::tarvexBucket(), Env::workspaceImagesFolder());
}

} // namespace

WorkspaceImageWidget::WorkspaceImageWidget(ManageWorkspaceController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_picker(serviceLocator().get<FilePickerHelper>())
    , m_storage(serviceLocator().get<StorageHelper>()) {
    setFixedSize(M::pictureSize, M::pictureSize);
    m_editButton = smallFilledButton(AdminTheme::content().primary, this);
    m_clearButton = smallFilledButton(AdminTheme::content().danger, this);
    m_clearButton->setText(LineIcons::glyph(QStringLiteral("lni-xmark")));
    const QString clearName = Translator::translate(QStringLiteral("clear_picked_picture"));
    m_clearButton->setAccessibleName(clearName);
    m_clearButton->setToolTip(clearName);
    m_progress = new MyCircleLoader(M::pictureSize / 2, this);
    m_progress->setAccessibleName(Translator::translate(QStringLiteral("uploading_picture")));
    connect(m_editButton, &QToolButton::clicked, this,
            [this] { startDetached(press(), QStringLiteral("Changing the workspace picture")); });
    connect(m_clearButton, &QToolButton::clicked, this, &WorkspaceImageWidget::clear);
    // Last, because redraw() uses both buttons and the progress circle without checking that they
    // exist.
    redraw();
}

QCoro::Task<void> WorkspaceImageWidget::press() {
    // The buttons are hidden during an upload, but press() is public and can be called without
    // them.
    if (m_uploading)
        co_return;
    if (m_picked && m_file)
        co_await save();
    else
        co_await pick();
}

QCoro::Task<void> WorkspaceImageWidget::pick() {
    const QPointer<WorkspaceImageWidget> self(this);
    // A copy of its own keeps the picker alive through the wait even if the widget, and m_picker
    // with it, is destroyed.
    const auto picker = m_picker;
    const auto chosen = co_await picker->pickFile(extensions);
    if (!self)
        co_return;
    if (chosen) {
        m_file = chosen;
        // A file without an extension counts as jpg.
        m_extension = chosen->extension.isEmpty() ? QStringLiteral("jpg") : chosen->extension;
        m_picked = true;
    } else {
        m_picked = false;
    }
    redraw();
}

QCoro::Task<void> WorkspaceImageWidget::save() {
    if (!m_file || m_uploading)
        co_return;
    const QPointer<WorkspaceImageWidget> self(this);
    // Set before the wait, so that a second call of save() stops at the check above instead of
    // uploading the same file twice.
    m_uploading = true;
    redraw();
    const auto uploaded = co_await toResult(upload(m_storage, m_file->file.absoluteFilePath()));
    if (!self)
        co_return;
    if (!uploaded.isValue()) {
        // The pick stays with its save button for another try.
        m_uploading = false;
        redraw();
        SnackBarService::showError(uploaded.failure().message);
        co_return;
    }
    // The controller can go away apart from the widget, so it is guarded separately. Without it
    // the update is passed over.
    const QPointer<ManageWorkspaceController> controller = m_controller;
    if (controller)
        co_await controller->updateWorkspaceImage(uploaded.value());
    // Checked again, since the second wait is another chance for the widget to be destroyed.
    if (!self)
        co_return;
    // Before clear(), because that redraws: with the flag still set, the progress circle would
    // stay and the buttons would remain hidden.
    m_uploading = false;
    clear();
}

void WorkspaceImageWidget::clear() {
    m_picked = false;
    m_file.reset();
    redraw();
}

void WorkspaceImageWidget::redraw() {
    // The picture is replaced, not updated. During an upload none is made, so picture() gives null
    // until the next redraw.
    delete m_picture;
    m_picture = nullptr;
    if (!m_uploading) {
        // A picked file takes precedence over the picture stored on the workspace.
        if (m_file) {
            m_picture = FilePickerHelper::imageWidget(*m_file, this);
        } else {
            auto *controller = m_controller.data();
            const auto workspace = controller ? controller->workspace() : nullptr;
            // A missing controller, a missing workspace and an empty address all end up as no
            // address.
            const std::optional<QString> address =
                workspace && workspace->imageUrl && !workspace->imageUrl->isEmpty() ? workspace->imageUrl
                                                                                    : std::nullopt;
            m_picture =
                new PopUpImage(address, M::pictureSize, PopUpImage::workspacePlaceholder, false, this);
        }
        m_picture->setFixedSize(M::pictureSize, M::pictureSize);
        // The mask cuts the drawing to a circle and also keeps mouse events in the corners from
        // reaching the picture.
        m_picture->setMask(QRegion(0, 0, M::pictureSize, M::pictureSize, QRegion::Ellipse));
        m_picture->setAccessibleName(Translator::translate(QStringLiteral("workspace_picture")));
        // A child added to a parent that is already visible stays hidden until it is shown. It
        // also lands on top of its siblings, so it is lowered beneath the buttons.
        m_picture->show();
        m_picture->lower();
    }
    const bool withPick = m_picked && m_file;
    m_editButton->setText(
        LineIcons::glyph(withPick ? QStringLiteral("lni-floppy-disk-1") : QStringLiteral("lni-pencil-1")));
    const QString editName =
        Translator::translate(withPick ? QStringLiteral("save_picture") : QStringLiteral("change_picture"));
    m_editButton->setAccessibleName(editName);
    m_editButton->setToolTip(editName);
    m_editButton->setVisible(!m_uploading);
    m_clearButton->setVisible(!m_uploading && withPick);
    m_progress->setVisible(m_uploading);
    place();
}

void WorkspaceImageWidget::place() {
    // No layout holds the children, so mirroring is done by hand. With a width of 100 and a button
    // of 24, x is 76 left-to-right and 0 right-to-left; save sits at the bottom of that side and
    // clear at the top.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int endX = [&](QWidget *widget) { return rtl ? 0 : width() - widget->width(); }(m_editButton);
    m_editButton->move(endX, height() - m_editButton->height());
    m_clearButton->move(rtl ? 0 : width() - m_clearButton->width(), 0);
    m_progress->move((width() - m_progress->width()) / 2, (height() - m_progress->height()) / 2);
    m_editButton->raise();
    m_clearButton->raise();
}

void WorkspaceImageWidget::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        place();
}

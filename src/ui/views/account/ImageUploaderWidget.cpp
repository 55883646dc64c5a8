/*
 * Draws a round picture with small buttons laid over two of its corners. The controller holds the
 * state: a click starts a pick or a reset there, and its changed() signal makes this widget
 * rebuild the picture and show or hide the buttons. Whatever alters size, direction or picture
 * ends in place(), which puts the buttons back in their corners and on top.
 */
#include "ui/views/account/ImageUploaderWidget.h"

#include "core/async/Detached.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"

#include <QEvent>
#include <QRegion>
#include <QToolButton>

namespace {

// The edit icon is this fraction of the picture's size.
constexpr double iconFraction = 1 / 7.5;
constexpr int buttonPadding = 6;
// The avatar the program bundles (a vector picture; the kit's default avatar
// path names a bitmap that is not among the assets).
const QString avatarAsset = QStringLiteral("assets/images/avatar/male.svg");

// The square side is the icon plus padding on both sides, and a radius of half the side makes it
// round: an icon of 13 gives 13 + 2 * 6 = 25 and a radius of 12.
QToolButton *roundButton(const QString &icon, int iconSize, const QColor &color, const QString &name,
                         QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setText(LineIcons::glyph(icon));
    button->setFont(LineIcons::font(iconSize));
    const int side = iconSize + 2 * buttonPadding;
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: none; "
                                         "border-radius: %2px; padding: 0; }")
                              .arg(color.name())
                              .arg(side / 2));
    return button;
}

bool hasAddress(const std::optional<QString> &url) {
    return url && !url->isEmpty();
}

} // namespace

ImageUploaderWidget::ImageUploaderWidget(int size, ImageUploaderController::Action action,
                                         std::optional<QString> currentUrl, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_currentUrl(std::move(currentUrl))
    , m_controller(new ImageUploaderController(std::move(action), this)) {
    setFixedSize(size, size);
    // Never below 8, so the icon stays visible on small pictures: size 100 gives 13, while size 50
    // would give 6 and is raised to 8.
    const int iconSize = std::max(8, int(size * iconFraction));
    m_editButton = roundButton(QStringLiteral("lni-pencil-1"), iconSize, AdminTheme::content().primary,
                               tr("Pick picture"), this);
    m_closeButton = roundButton(QStringLiteral("lni-xmark"), iconSize, AdminTheme::content().danger,
                                tr("Remove picked picture"), this);
    m_progress = new MyCircleLoader(iconSize + 2 * buttonPadding, this);
    m_progress->setAccessibleName(tr("Picking picture"));
    connect(m_editButton, &QToolButton::clicked, this,
            [this] { startDetached(m_controller->pickImage(), QStringLiteral("Picking a picture")); });
    connect(m_closeButton, &QToolButton::clicked, this, &ImageUploaderWidget::reset);
    connect(m_controller, &ImageUploaderController::changed, this, [this] {
        rebuildPicture();
        refreshButtons();
    });
    rebuildPicture();
    refreshButtons();
}

// Goes by the file and not by the picked flag, because a dismissed dialog clears the flag but
// keeps the earlier file on show.
ImageUploaderWidget::Shown ImageUploaderWidget::shown() const {
    if (m_controller->file())
        return Shown::picked;
    return hasAddress(m_currentUrl) ? Shown::current : Shown::avatar;
}

void ImageUploaderWidget::reset() {
    m_controller->reset();
}

void ImageUploaderWidget::rebuildPicture() {
    // The first call comes from the constructor, when the pointer is still null and delete does
    // nothing.
    delete m_picture;
    if (const auto &file = m_controller->file())
        m_picture = FilePickerHelper::imageWidget(*file, this);
    else
        m_picture = new PopUpImage(hasAddress(m_currentUrl) ? m_currentUrl : std::nullopt, m_size,
                                   avatarAsset, false, this);
    m_picture->setFixedSize(m_size, m_size);
    m_picture->setMask(QRegion(0, 0, m_size, m_size, QRegion::Ellipse));
    // A child created after its parent became visible stays hidden until shown. Lowering it keeps
    // it from covering the buttons.
    m_picture->show();
    m_picture->lower();
    place();
}

void ImageUploaderWidget::refreshButtons() {
    const bool busy = m_controller->busy();
    m_editButton->setVisible(!busy);
    m_progress->setVisible(busy);
    m_closeButton->setVisible(hasAddress(m_currentUrl) && m_controller->file().has_value());
    place();
}

void ImageUploaderWidget::place() {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The end side is the right edge, or the left one in a right-to-left layout: with width 100
    // and a button of 25, x is 75 or 0.
    const auto atEnd = [&](QWidget *widget, bool bottom) {
        const int x = rtl ? 0 : width() - widget->width();
        const int y = bottom ? height() - widget->height() : 0;
        widget->move(x, y);
        widget->raise();
    };
    // The edit button and the loader can share a corner because refreshButtons() shows only one of
    // them at a time.
    atEnd(m_editButton, true);
    atEnd(m_progress, true);
    atEnd(m_closeButton, false);
}

void ImageUploaderWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    place();
}

void ImageUploaderWidget::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        place();
}

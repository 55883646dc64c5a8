#include "ui/kit/buttons/MyButton.h"

#include "ui/kit/KeptAction.h"
#include "ui/kit/MyConstant.h"
#include "ui/kit/buttons/ButtonAccessible.h"
#include "ui/kit/containers/ShadowCache.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
// Room kept around an elevated button for its shadow.
constexpr QMargins shadowRoom{2, 1, 2, 4};
constexpr int shadowAlpha = 70;
constexpr qreal hoverElevationFactor = 1.5;
constexpr qreal pressElevationFactor = 2;
} // namespace

MyButton::MyButton(QWidget *child, std::function<void()> onPressed, const Options &options, QWidget *parent)
    : QAbstractButton(parent)
    , m_options(options)
    , m_child(child)
    , m_onPressed(std::move(onPressed)) {
    ButtonAccessible::install();
    setEnabled(bool(m_onPressed));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    const QMargins room = m_options.type == MyButtonType::elevated ? shadowRoom : QMargins();
    layout->setContentsMargins(room + m_options.padding);
    layout->setSpacing(0);
    if (m_child) {
        m_child->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(m_child, 0, Qt::AlignCenter);
        if (const auto *label = qobject_cast<QLabel *>(m_child))
            setAccessibleName(label->text());
    }
    connect(this, &QAbstractButton::clicked, this, [this] { runKeptAction(m_onPressed); });
}

MyButton *MyButton::elevated(QWidget *child, std::function<void()> onPressed, Options options) {
    options.type = MyButtonType::elevated;
    if (!options.borderRadius)
        options.borderRadius = 0;
    return new MyButton(child, std::move(onPressed), options);
}

MyButton *MyButton::text(QWidget *child, std::function<void()> onPressed, Options options) {
    options.type = MyButtonType::text;
    return new MyButton(child, std::move(onPressed), options);
}

MyButton *MyButton::medium(QWidget *icon, std::function<void()> onPressed, const QColor &color) {
    Options options;
    options.padding = QMargins(24, 16, 24, 16);
    options.borderRadius = 5;
    options.shadowColor = color;
    return new MyButton(icon, std::move(onPressed), options);
}

MyButton *MyButton::rounded(QWidget *child, std::function<void()> onPressed, QMargins padding) {
    Options options;
    options.backgroundColor = AdminTheme::content().primary;
    options.elevation = 0;
    options.borderRadius = MyConstant::constant().buttonRadius;
    options.padding = padding;
    return new MyButton(child, std::move(onPressed), options);
}

MyButton *MyButton::outlined(QWidget *child, std::function<void()> onPressed) {
    Options options;
    options.type = MyButtonType::outlined;
    options.padding = QMargins(24, 16, 24, 16);
    return new MyButton(child, std::move(onPressed), options);
}

QColor MyButton::background() const {
    return m_options.backgroundColor.value_or(AdminTheme::content().primary);
}

qreal MyButton::currentElevation() const {
    if (!isEnabled())
        return 0;
    if (isDown())
        return m_options.elevation * pressElevationFactor;
    if (m_hovered)
        return m_options.elevation * hoverElevationFactor;
    return m_options.elevation;
}

QColor MyButton::paintedBackground() const {
    QColor color = background();
    if (!isEnabled())
        color.setAlpha(disabledAlpha);
    return color;
}

QColor MyButton::splash() const {
    if (m_options.splashColor)
        return *m_options.splashColor;
    QColor color = m_options.type == MyButtonType::elevated ? AdminTheme::content().onPrimary : background();
    color.setAlpha(m_options.type == MyButtonType::elevated ? elevatedSplashAlpha : flatSplashAlpha);
    return color;
}

QRect MyButton::boxRect() const {
    return m_options.type == MyButtonType::elevated ? rect().marginsRemoved(shadowRoom) : rect();
}

QSize MyButton::sizeHint() const {
    QSize size = layout()->sizeHint();
    if (!m_options.shrinkTapTarget)
        size = size.expandedTo(QSize(minTapSize, minTapSize));
    return size;
}

void MyButton::enterEvent(QEnterEvent *event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MyButton::leaveEvent(QEvent *event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void MyButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = boxRect();
    const qreal radius = m_options.borderRadius.value_or(MyConstant::constant().buttonRadius);
    if (m_options.type == MyButtonType::elevated) {
        if (const qreal elevation = currentElevation(); elevation > 0) {
            QColor color = m_options.shadowColor.value_or(background());
            color.setAlpha(shadowAlpha);
            const qreal blur = elevation;
            const QPixmap shadow = ShadowCache::shadow(box.size(), radius, blur, 0, color);
            const int margin = ShadowCache::marginFor(blur, 0);
            painter.drawPixmap(QPointF(box.topLeft()) + QPointF(-margin, elevation / 2 - margin), shadow);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(paintedBackground());
        painter.drawRoundedRect(box, radius, radius);
    }
    if (isDown() || (hasFocus() && isEnabled())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(splash());
        painter.drawRoundedRect(box, radius, radius);
    }
    if (hasFocus() && isEnabled() && m_options.type != MyButtonType::elevated) {
        const qreal inset = focusRingWidth / 2.0;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(AdminTheme::primaryOnSurface(), focusRingWidth));
        painter.drawRoundedRect(QRectF(box).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
}

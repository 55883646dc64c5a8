#include "ui/kit/dialogs/MyDialogBox.h"

#include "ui/kit/KitIcons.h"
#include "ui/kit/dialogs/DialogMetrics.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AppTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

MyDialogBox::MyDialogBox(QWidget *content, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_close(new QToolButton) {
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFocusPolicy(Qt::StrongFocus);
    m_close->setFixedSize(DialogMetrics::kCloseButtonSize, DialogMetrics::kCloseButtonSize);
    m_close->setIconSize(QSize(DialogMetrics::kCloseIconSize, DialogMetrics::kCloseIconSize));
    connect(m_close, &QToolButton::clicked, this, &MyDialogBox::closeRequested);

    // Layout margins stay where they are in a right-to-left layout while the
    // items swap sides, so the sides are kept equal and the extra room at the
    // start of the header is a spacing item, which moves with the title. The
    // close button sits at the top right, or at the top left when mirrored.
    constexpr int edge = DialogMetrics::kBoxPadding / 2;
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addSpacing(DialogMetrics::kBoxPadding - edge);
    if (!title.isEmpty()) {
        m_title = MyText::titleMedium(title);
        header->addWidget(m_title, 1);
    } else {
        header->addStretch(1);
    }
    header->addWidget(m_close, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(edge, edge, edge, DialogMetrics::kBoxPadding);
    layout->setSpacing(DialogMetrics::kHeaderSpacing);
    layout->addLayout(header);
    if (m_content) {
        auto *body = new QHBoxLayout;
        const int side = DialogMetrics::kBoxPadding - edge;
        body->setContentsMargins(side, 0, side, 0);
        body->addWidget(m_content);
        layout->addLayout(body, 1);
    }
    restyle();
}

void MyDialogBox::restyle() {
    m_close->setIcon(
        KitIcons::icon(KitIcons::Kind::close, AppTheme::theme().onBackground, DialogMetrics::kCloseIconSize));
}

void MyDialogBox::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

void MyDialogBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline keeps a dark card apart from the dimmed dark page behind it.
    painter.setPen(QPen(AppTheme::theme().divider, 1));
    painter.setBrush(AppTheme::theme().cardColor);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), DialogMetrics::kBoxRadius,
                            DialogMetrics::kBoxRadius);
}

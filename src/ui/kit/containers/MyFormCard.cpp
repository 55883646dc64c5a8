/*
 * Builds a card with a tinted heading strip above a padded body. The constructor assembles the
 * strip and body in one content widget and hands that to the card as its child. Colours are
 * applied separately by applyStyle, once at the end of construction and again on each palette
 * change, while the strip reads its tint when painted.
 */
#include "ui/kit/containers/MyFormCard.h"

#include "ui/kit/containers/ContainerMetrics.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The tinted strip; its colour is read while painting, so it follows the theme.
class TintedStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QColor tint = AdminTheme::content().primary;
        tint.setAlpha(ContainerMetrics::kStripAlpha);
        QPainter(this).fillRect(rect(), tint);
    }
};

MyCard::Options cardOptions() {
    MyCard::Options options;
    // No padding lets the strip reach the box's edges, and clipping then cuts its corners to the
    // card's rounding.
    options.padding = QMargins();
    options.clip = true;
    return options;
}

} // namespace

// The base gets no child yet, because the content is put together in the body and passed to
// setChild.
MyFormCard::MyFormCard(const QString &title, QWidget *body, const QIcon &icon, QWidget *parent)
    : MyCard(nullptr, cardOptions(), parent)
    , m_strip(new TintedStrip)
    , m_icon(new QLabel)
    , m_iconSource(icon)
    , m_body(body) {
    MyText::Overrides heading;
    heading.fontWeight = 600;
    m_title = MyText::titleSmall(title, heading);

    auto *strip = new QHBoxLayout(m_strip);
    strip->setContentsMargins(ContainerMetrics::kStripPaddingX, ContainerMetrics::kStripPaddingY,
                              ContainerMetrics::kStripPaddingX, ContainerMetrics::kStripPaddingY);
    strip->setSpacing(ContainerMetrics::kStripIconSpacing);
    strip->addWidget(m_icon);
    // The stretch gives the title all the width the icon leaves.
    strip->addWidget(m_title, 1);
    // A hidden label takes no room in the layout, so without an icon the title starts at the
    // strip's padding.
    m_icon->setVisible(!icon.isNull());

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_strip);
    auto *bodyBox = new QWidget;
    auto *bodyLayout = new QVBoxLayout(bodyBox);
    const int padding = ContainerMetrics::kCardBodyPadding;
    bodyLayout->setContentsMargins(padding, padding, padding, padding);
    if (body)
        bodyLayout->addWidget(body);
    column->addWidget(bodyBox);
    // Adding the content to the card's layout also gives it, and all it holds, a parent that
    // deletes it.
    setChild(content);
    // Has to come after the title and icon label exist, since it sets both.
    applyStyle();
}

void MyFormCard::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
    MyCard::changeEvent(event);
}

void MyFormCard::applyStyle() {
    const QColor primary = AdminTheme::primaryOnSurface();
    m_title->setTextColor(primary);
    // Each run starts from the untouched source icon, so a new colour never builds on an earlier
    // tint.
    if (!m_iconSource.isNull()) {
        // Line icons are drawn in one colour: tint the picture to the primary.
        QPixmap pixmap =
            m_iconSource.pixmap(ContainerMetrics::kStripIconSize, ContainerMetrics::kStripIconSize);
        QPainter painter(&pixmap);
        // SourceIn keeps the picture's alpha and replaces its colour, so transparent parts stay
        // transparent under the fill.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), primary);
        // Painting must be finished before the pixmap is handed on.
        painter.end();
        m_icon->setPixmap(pixmap);
    }
}

/*
 * Builds the bar's whole row inside one content widget, so that a change of theme, language or
 * user is handled by replacing that widget rather than updating each part. The constructor sets up
 * the lasting outer layout and calls rebuild(), which later calls repeat. Painting is separate: it
 * fills the bar and draws a shadow in a strip beneath it.
 */
#include "ui/frame/TopBar.h"

#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/frame/FrameActions.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/downloads/DownloadsBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace {
constexpr int kMenuIconSize = 20;
constexpr int kEndGap = 4;
constexpr int kShadowHeight = 4;
} // namespace

TopBar::TopBar(QWidget *parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("topBar"));
    // 60 for the bar plus 4 for the shadow makes 64; the equal bottom margin below keeps the
    // content out of the shadow strip.
    setFixedHeight(barHeight + kShadowHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, kShadowHeight);
    rebuild();
}

void TopBar::rebuild() {
    if (m_content) {
        m_content->hide();
        // The language selector's callback calls rebuild() while the selector sits in this very
        // widget, so deletion waits for the event loop. Hiding it first keeps the old row from
        // showing beside the new one.
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    row->setSpacing(0);
    const QString textColour = AdminTheme::topBar().onBackground.name(QColor::HexArgb);

    auto *menu = new QToolButton(m_content);
    menu->setObjectName(QStringLiteral("menuToggle"));
    menu->setText(LineIcons::glyph(QStringLiteral("lni-menu-hamburger-1")));
    menu->setFont(LineIcons::font(kMenuIconSize));
    menu->setAutoRaise(true);
    menu->setCursor(Qt::PointingHandCursor);
    menu->setAccessibleName(QStringLiteral("Toggle menu"));
    menu->setStyleSheet(QStringLiteral("color: %1;").arg(textColour));
    connect(menu, &QToolButton::clicked, this, [] { ThemeCustomizer::toggleLeftBarCondensed(); });
    row->addWidget(menu);
    row->addSpacing(sidePadding);

    auto *search = new QLineEdit(m_content);
    search->setObjectName(QStringLiteral("searchField"));
    search->setFixedWidth(searchWidth);
    search->setPlaceholderText(Translator::translate(QStringLiteral("search")));
    search->setAccessibleName(search->placeholderText());
    auto *searchIcon = new QLabel(LineIcons::glyph(QStringLiteral("lni-search-1")), search);
    searchIcon->setFont(LineIcons::font(14));
    searchIcon->setStyleSheet(QStringLiteral("color: %1;").arg(textColour));
    // Keeps typed text clear of the icon, which is a child label lying over the start of the
    // field.
    search->setTextMargins(22, 0, 0, 0);
    searchIcon->move(8, 7);
    row->addWidget(search);
    row->addStretch();

    // The callback may run after the bar is gone; the guarded pointer makes it do nothing then.
    const QPointer<TopBar> self(this);
    for (QWidget *action : {FrameActions::themeSwitch(m_content),
                            FrameActions::languageSelector(m_content,
                                                           [self] {
                                                               if (self)
                                                                   self->rebuild();
                                                           }),
                            FrameActions::notifications(m_content)}) {
        row->addWidget(action);
        row->addSpacing(kEndGap);
    }
    // Made anew on each rebuild, so a pointer taken from downloadsSlot() earlier must not be kept
    // across one.
    m_downloadsSlot = new QWidget(m_content);
    m_downloadsSlot->setObjectName(QStringLiteral("downloadsSlot"));
    new QHBoxLayout(m_downloadsSlot);
    m_downloadsSlot->layout()->setContentsMargins(0, 0, 0, 0);
    DownloadsBar::fillSlot(m_downloadsSlot);
    row->addWidget(m_downloadsSlot);
    row->addSpacing(kEndGap);
    row->addWidget(FrameActions::account(m_content, true));
    layout()->addWidget(m_content);
    // Must follow addWidget(), because the Tab position is worked out from the place in the
    // layout. Without it the new controls would come last in the window's Tab order.
    FocusOrder::placeInPageOrder(m_content);
    update();
}

void TopBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QColor background = AdminTheme::topBar().background;
    // 246 of 255 is about 96 % opaque, so content behind the bar shows through faintly.
    background.setAlpha(backgroundAlpha);
    painter.fillRect(QRect(0, 0, width(), barHeight), background);
    QLinearGradient shadow(0, barHeight, 0, height());
    shadow.setColorAt(0, QColor(0, 0, 0, 24));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRect(0, barHeight, width(), kShadowHeight), shadow);
}

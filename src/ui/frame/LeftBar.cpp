#include "ui/frame/LeftBar.h"

#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "core/services/UrlService.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/frame/LeftBarMenu.h"
#include "ui/frame/MenuRow.h"
#include "ui/frame/PopupCard.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kShadowWidth = 6;
constexpr int kLogoHeight = 32;
constexpr int kCondensedLogoHeight = 24;
constexpr int kLogoRadius = 8;
constexpr qreal kItemFontSize = 12.5;

void openRoute(const QString &route) {
    if (auto *stack = NavigationService::navigatorKey())
        stack->open(route);
}

QPixmap roundedLogo(int height) {
    const QPixmap logo(QStringLiteral(":/assets/images/logo/tarvex_logo.png"));
    QPixmap rounded(height, height);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, height, height), kLogoRadius, kLogoRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(0, 0, height, height), logo);
    return rounded;
}

// "- " and two blanks before an item's text in the full bar; two blanks
// when condensed.
QString itemText(const QString &key, bool condensed) {
    return (condensed ? QStringLiteral("  ") : QStringLiteral("-   ")) + Translator::translate(key);
}

} // namespace

LeftBar::LeftBar(bool alwaysFull, QWidget *parent)
    : QFrame(parent)
    , m_alwaysFull(alwaysFull)
    , m_widthAnimation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("leftBar"));
    setAccessibleName(QStringLiteral("Main menu"));
    m_widthAnimation->setDuration(animationMs);
    m_widthAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_widthAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setFixedWidth(value.toInt()); });
    setFixedWidth(isCondensed() ? condensedWidth : fullWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, kShadowWidth, 0);
    layout->setSpacing(0);
    rebuild();
}

bool LeftBar::isCondensed() const {
    return !m_alwaysFull && ThemeCustomizer::instance().leftBarCondensed;
}

void LeftBar::animateWidth(int target) {
    if (width() == target && m_widthAnimation->state() != QAbstractAnimation::Running)
        return;
    m_widthAnimation->stop();
    m_widthAnimation->setStartValue(width());
    m_widthAnimation->setEndValue(target);
    m_widthAnimation->start();
}

void LeftBar::rebuild() {
    const bool condensed = isCondensed();
    animateWidth(condensed ? condensedWidth : fullWidth);
    // Deleted later: a rebuild may start inside one of the old entries' calls.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    buildHeader(bodyLayout, condensed);

    auto *scroll = new QScrollArea(m_body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The wheel still scrolls a menu taller than the window.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *entries = new QWidget(scroll);
    auto *entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setContentsMargins(8, 4, 8, 8);
    entriesLayout->setSpacing(2);
    buildEntries(entriesLayout, condensed);
    entriesLayout->addStretch();
    scroll->setWidget(entries);
    // After setWidget, which turns the filling on: the bar paints its own card.
    entries->setAutoFillBackground(false);
    bodyLayout->addWidget(scroll, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(m_body);
    FocusOrder::placeInPageOrder(m_body);
    update();
}

void LeftBar::buildHeader(QVBoxLayout *layout, bool condensed) {
    auto *header = new QWidget(m_body);
    header->setFixedHeight(headerHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(10);
    auto *logo = new QToolButton(header);
    const int logoHeight = condensed ? kCondensedLogoHeight : kLogoHeight;
    logo->setIcon(roundedLogo(logoHeight));
    logo->setIconSize(QSize(logoHeight, logoHeight));
    logo->setAutoRaise(true);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setAccessibleName(QStringLiteral("Open the dashboard"));
    logo->setObjectName(QStringLiteral("logoButton"));
    connect(logo, &QToolButton::clicked, this, [] { openRoute(QString::fromLatin1(Routes::dashboard)); });
    row->addWidget(logo);
    if (!condensed) {
        auto *title = new QLabel(QStringLiteral("TXP-ADMIN"), header);
        title->setObjectName(QStringLiteral("leftBarTitle"));
        QFont font = AppFonts::raleway(QFont::Bold, 14);
        font.setPixelSize(20);
        title->setFont(font);
        title->setStyleSheet(
            QStringLiteral("color: %1;").arg(AdminTheme::leftBar().onBackground.name(QColor::HexArgb)));
        row->addWidget(title);
    }
    row->addStretch();
    layout->addWidget(header);
}

void LeftBar::buildEntries(QVBoxLayout *layout, bool condensed) {
    const QString current = UrlService::getCurrentUrl();
    const auto &menu = leftBarMenu();
    for (int index = 0; index < menu.size(); ++index) {
        const LeftBarEntry &entry = menu[index];
        const QString text = Translator::translate(entry.text);
        switch (entry.kind) {
        case LeftBarEntry::Kind::sectionLabel: {
            if (condensed)
                break;
            auto *label = new MyText(text.toUpper(), MyTextType::labelSmall,
                                     {.fontWeight = 700, .color = AdminTheme::leftBar().labelColor});
            label->setContentsMargins(12, 14, 12, 6);
            layout->addWidget(label);
            break;
        }
        case LeftBarEntry::Kind::single: {
            auto *row = new MenuRow({entry.icon, condensed ? QString() : text}, m_body);
            row->setAccessibleName(text);
            row->setActive(current == entry.route);
            connect(row, &MenuRow::clicked, this, [route = entry.route] { openRoute(route); });
            layout->addWidget(row);
            break;
        }
        case LeftBarEntry::Kind::group: {
            const bool holdsCurrent =
                std::any_of(entry.items.begin(), entry.items.end(),
                            [&](const LeftBarLink &link) { return link.route == current; });
            m_openGroups[index] = holdsCurrent;
            if (condensed) {
                auto *row = new MenuRow({entry.icon, QString()}, m_body);
                row->setAccessibleName(text);
                row->setActive(holdsCurrent);
                auto *popup = new CustomPopupMenu(
                    row,
                    [items = entry.items] {
                        // On the bar's own card colour: the pop-up lies over the page's cards.
                        auto *column = new PopupCard(AdminTheme::leftBar().background);
                        column->setObjectName(QStringLiteral("groupPopup"));
                        column->setFixedWidth(popupWidth);
                        auto *columnLayout = new QVBoxLayout(column);
                        columnLayout->setContentsMargins(4, 4, 4, 4);
                        columnLayout->setSpacing(0);
                        for (const LeftBarLink &link : items) {
                            auto *item =
                                new MenuRow({{}, itemText(link.text, true), kItemFontSize, false, true});
                            item->setAccessibleName(Translator::translate(link.text));
                            item->setActive(UrlService::getCurrentUrl() == link.route);
                            QObject::connect(item, &MenuRow::clicked, item,
                                             [route = link.route] { openRoute(route); });
                            columnLayout->addWidget(item);
                        }
                        return column;
                    },
                    CustomPopupMenu::Placement::right, 0, 0, [row](bool open) { row->setActive(open); }, {},
                    m_body);
                popup->setAccessibleName(text);
                layout->addWidget(popup);
                break;
            }
            auto *row = new MenuRow({entry.icon, text, 14, true, false}, m_body);
            row->setActive(holdsCurrent);
            row->setArrowTurned(holdsCurrent, false);
            auto *items = new QWidget(m_body);
            auto *itemsLayout = new QVBoxLayout(items);
            itemsLayout->setContentsMargins(30, 0, 0, 0);
            itemsLayout->setSpacing(0);
            for (const LeftBarLink &link : entry.items) {
                auto *item = new MenuRow({{}, itemText(link.text, false), kItemFontSize, false, true}, items);
                item->setAccessibleName(Translator::translate(link.text));
                item->setActive(current == link.route);
                connect(item, &MenuRow::clicked, this, [route = link.route] { openRoute(route); });
                itemsLayout->addWidget(item);
            }
            items->setVisible(holdsCurrent);
            connect(row, &MenuRow::clicked, this, [this, index, row, items] {
                const bool open = !m_openGroups.value(index);
                m_openGroups[index] = open;
                items->setVisible(open);
                row->setActive(open);
                row->setArrowTurned(open);
            });
            layout->addWidget(row);
            layout->addWidget(items);
            break;
        }
        }
    }
}

void LeftBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect card = rect().adjusted(0, 0, -kShadowWidth, 0);
    painter.fillRect(card, AdminTheme::leftBar().background);
    // The card's shadow on its right side.
    QLinearGradient shadow(card.right(), 0, rect().right(), 0);
    shadow.setColorAt(0, QColor(0, 0, 0, 28));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRect(card.right() + 1, 0, kShadowWidth, height()), shadow);
}

/*
 * Shows a row of page links joined by ">" and swaps it for an optional mobile widget when the
 * window is narrow. The constructor and setItems both put the default item in front of the given
 * ones, then call buildTrail, which gets each entry from buildEntry. The choice depends on the
 * top-level window's width, so showEvent puts an event filter on that window and its resizes lead
 * to rebuild. Despite its name, rebuild only changes visibility; the entries are made anew by
 * setItems alone.
 */
#include "ui/kit/feedback/MyBreadcrumb.h"

#include "core/utils/responsive/MyScreenMedia.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {
constexpr int entryWeight = 500;
constexpr qreal entrySize = 13;
constexpr qreal separatorLetterSpacing = 0.15;
} // namespace

MyBreadcrumb::MyBreadcrumb(const QList<MyBreadcrumbItem> &items, QWidget *mobile, QWidget *parent)
    : QWidget(parent)
    , m_mobile(mobile)
    , m_trail(new QWidget) {
    m_items << MyConstant::constant().defaultBreadCrumbItem << items;
    new QHBoxLayout(m_trail);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_trail);
    if (m_mobile) {
        layout->addWidget(m_mobile);
        m_mobile->hide();
    }
    layout->addStretch();
    buildTrail();
}

void MyBreadcrumb::setItems(const QList<MyBreadcrumbItem> &items) {
    m_items = {MyConstant::constant().defaultBreadCrumbItem};
    m_items << items;
    QLayout *trail = m_trail->layout();
    // Later: an entry may be what was pressed on the way here.
    while (QLayoutItem *item = trail->takeAt(0)) {
        if (QWidget *entry = item->widget()) {
            // Deletion waits for the event loop, so the old entry is hidden now; otherwise it
            // would stay visible beside the new ones.
            entry->hide();
            entry->deleteLater();
        }
        // takeAt hands over the layout item, which does not own its widget, so the two are
        // released separately.
        delete item;
    }
    // These pointers refer to entries about to be deleted; buildTrail fills the list again.
    m_clickable.clear();
    buildTrail();
}

void MyBreadcrumb::buildTrail() {
    // The cast holds because the constructor gives m_trail a QHBoxLayout.
    auto *trail = static_cast<QHBoxLayout *>(m_trail->layout());
    trail->setContentsMargins(0, 0, 0, 0);
    trail->setSpacing(separatorSpacing);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i > 0) {
            MyText::Overrides separator;
            separator.fontWeight = entryWeight;
            separator.letterSpacing = separatorLetterSpacing;
            trail->addWidget(new MyText(QStringLiteral(">"), MyTextType::bodyMedium, separator));
        }
        trail->addWidget(buildEntry(m_items.at(i)));
    }
}

QWidget *MyBreadcrumb::buildEntry(const MyBreadcrumbItem &item) {
    MyText::Overrides overrides;
    overrides.fontWeight = entryWeight;
    overrides.fontSize = entrySize;
    // An item without a route becomes plain text even if it carries an action.
    const bool clickable = !item.active && !item.route.isEmpty();
    if (!clickable)
        return new MyText(item.name, MyTextType::labelMedium, overrides);
    overrides.themeColor = &AdminTheme::primaryOnSurface;
    auto *label = new MyText(item.name, MyTextType::labelMedium, overrides);
    MyButton::Options options;
    options.shrinkTapTarget = true;
    auto *button = MyButton::text(
        label,
        [this, item] {
            if (item.action)
                item.action();
            else
                Q_EMIT routeRequested(item.route);
        },
        options);
    m_clickable << button;
    return button;
}

void MyBreadcrumb::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The widget may have moved to another top-level window since it was last shown, so the filter
    // moves with it.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    rebuild();
}

bool MyBreadcrumb::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        rebuild();
    return QWidget::eventFilter(watched, event);
}

void MyBreadcrumb::rebuild() {
    m_mobileShown = ScreenMediaTypes::isMobile(MyScreenMedia::getTypeFromWidth(window()->width()));
    m_trail->setVisible(!m_mobileShown);
    if (QWidget *mobile = m_mobile)
        mobile->setVisible(m_mobileShown);
}

/*
 * Keeps a fixed-height outer frame and replaces its whole content on rebuild, which is how new
 * theme colours reach the buttons. The menu button only emits drawerRequested; the resulting state
 * comes back through setDrawerOpen. That state lives outside the replaced content, so a bar
 * rebuilt while the drawer is open still gets the closing icon and name.
 */
#include "ui/frame/MobileAppBar.h"

#include "ui/frame/FrameActions.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/downloads/DownloadsBar.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {
constexpr int kGap = 4;
}

MobileAppBar::MobileAppBar(QWidget *parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("mobileAppBar"));
    setFixedHeight(barHeight);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Needs the layout set just above, since rebuild adds the content to it.
    rebuild();
}

void MobileAppBar::rebuild() {
    // The old widgets live on until control is back in the event loop, so a rebuild set off by a
    // handler of one of them does not destroy it in mid-call. Hiding them frees their place in the
    // layout meanwhile.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    QPalette colours = palette();
    // The automatic background fill uses the Window role.
    colours.setColor(QPalette::Window, AdminTheme::topBar().background);
    setPalette(colours);
    m_content = new QWidget(this);
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    m_drawerButton = new QToolButton(m_content);
    m_drawerButton->setObjectName(QStringLiteral("drawerButton"));
    m_drawerButton->setFont(LineIcons::font(20));
    m_drawerButton->setAutoRaise(true);
    m_drawerButton->setCursor(Qt::PointingHandCursor);
    m_drawerButton->setStyleSheet(
        QStringLiteral("color: %1;").arg(AdminTheme::topBar().onBackground.name(QColor::HexArgb)));
    nameDrawerButton();
    connect(m_drawerButton, &QToolButton::clicked, this, &MobileAppBar::drawerRequested);
    row->addWidget(m_drawerButton);
    row->addStretch();
    row->addWidget(FrameActions::themeSwitch(m_content));
    row->addWidget(FrameActions::notifications(m_content));
    row->addSpacing(kGap);
    auto *downloads = new QWidget(m_content);
    downloads->setObjectName(QStringLiteral("downloadsSlot"));
    DownloadsBar::fillSlot(downloads);
    row->addWidget(downloads);
    row->addSpacing(kGap);
    row->addWidget(FrameActions::account(m_content, false));
    layout()->addWidget(m_content);
    FocusOrder::placeInPageOrder(m_content);
}

void MobileAppBar::setDrawerOpen(bool open) {
    m_drawerOpen = open;
    nameDrawerButton();
}

void MobileAppBar::nameDrawerButton() {
    m_drawerButton->setText(LineIcons::glyph(m_drawerOpen ? QStringLiteral("lni-xmark")
                                                          : QStringLiteral("lni-menu-hamburger-1")));
    const QString name = m_drawerOpen ? QStringLiteral("Close menu") : QStringLiteral("Open menu");
    m_drawerButton->setAccessibleName(name);
    m_drawerButton->setToolTip(name);
}

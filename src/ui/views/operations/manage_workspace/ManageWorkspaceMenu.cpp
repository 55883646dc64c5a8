/*
 * Shows a round plus button and builds the card of actions that pops up from it. The base class
 * receives the button's face and a function that builds the card; the page supplies the two
 * actions as callbacks. A click on an entry closes the menu and then runs its action.
 */
#include "ui/views/operations/manage_workspace/ManageWorkspaceMenu.h"

#include "core/services/Translator.h"
#include "ui/kit/LanguageFollower.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace M = ManageWorkspaceMetrics;

namespace {

QWidget *face() {
    auto *avatar = new QLabel(LineIcons::glyph(QStringLiteral("lni-plus")));
    avatar->setFont(LineIcons::font(M::addIconSize));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(M::menuButtonSize, M::menuButtonSize);
    // Half the side as radius, 44 / 2 = 22, turns the square label into a circle.
    avatar->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px; }")
                              .arg(AdminTheme::content().primary.name())
                              .arg(M::menuButtonSize / 2));
    return avatar;
}

} // namespace

// The base is constructed before the two callbacks are stored, and buildEntries reads both. The
// builder must therefore not run until this constructor is done.
ManageWorkspaceMenu::ManageWorkspaceMenu(std::function<void()> exportOrders,
                                         std::function<void()> createPriceList, QWidget *parent)
    : CustomPopupMenu(
          face(), [this] { return buildEntries(); }, Placement::bottom, 0, 4, {}, {}, parent)
    , m_exportOrders(std::move(exportOrders))
    , m_createPriceList(std::move(createPriceList)) {
    setFixedSize(M::menuButtonSize, M::menuButtonSize);
    LanguageFollower::follow(this, [this] {
        setAccessibleName(Translator::translate(QStringLiteral("workspace_actions")));
        setToolTip(accessibleName());
    });
}

// Searches the whole card, so any other button placed on it would count as an entry too. The order
// is that of the entry calls in buildEntries.
QList<QAbstractButton *> ManageWorkspaceMenu::entries() const {
    return content() ? content()->findChildren<QAbstractButton *>() : QList<QAbstractButton *>();
}

QWidget *ManageWorkspaceMenu::buildEntries() {
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins({});
    column->setSpacing(0);
    // Captures by reference, which holds only while buildEntries runs. The click handler below
    // outlives it and so takes its own copy of the action.
    const auto entry = [&](const QString &key, std::function<void()> action) {
        const QString label = Translator::translate(key);
        auto *button = new QPushButton(label);
        button->setAccessibleName(label);
        button->setFixedHeight(M::menuEntryHeight);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(AppFonts::poppins(QFont::Normal, 13));
        button->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 0 16px; border: none; "
                           "background: transparent; color: %1; }"
                           "QPushButton:hover, QPushButton:focus { background: rgba(128,128,128,40); }")
                .arg(AdminTheme::content().onBackground.name()));
        // The style sheet names a fixed side, so a right-to-left layout swaps it. The searched
        // text must match the sheet above exactly, or the replacement does nothing.
        if (layoutDirection() == Qt::RightToLeft)
            button->setStyleSheet(button->styleSheet().replace(QStringLiteral("text-align: left"),
                                                               QStringLiteral("text-align: right")));
        connect(button, &QPushButton::clicked, this, [this, action] {
            // Closed first: the action may open a dialog or another page.
            close();
            if (action)
                action();
        });
        column->addWidget(button);
    };
    entry(QStringLiteral("export_orders"), m_exportOrders);
    entry(QStringLiteral("create_price_list"), m_createPriceList);
    // An empty action: the click handler closes the menu and finds nothing to run.
    entry(QStringLiteral("close"), {});
    MyCard::Options options;
    options.padding = QMargins(0, 8, 0, 8);
    auto *card = new MyCard(list, options);
    card->setFixedWidth(M::menuWidth);
    card->setAccessibleName(accessibleName());
    return card;
}

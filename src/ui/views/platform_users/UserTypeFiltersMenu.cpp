/*
 * Shows the chosen user type on a face and opens a popup whose entries change it. The constructor
 * draws the wide or the round face and gives the popup a callback that makes the entries from the
 * controller's type list. A click on an entry closes the popup and passes the type to
 * onSelectedJob. The click leaves the face alone, so showSelectedType has to be called once the
 * controller's type has changed.
 */
#include "ui/views/platform_users/UserTypeFiltersMenu.h"

#include "core/controllers/platform_users/PlatformUsersController.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/CssColor.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/platform_users/PlatformUsersMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFilterIcon = QStringLiteral("lni-funnel-1");
constexpr int kIconSize = 16;

// The label is returned without a parent; the face's layout takes it over. color.name() writes
// #rrggbb, so any transparency in the colour is dropped.
QLabel *filterIcon(const QColor &color) {
    auto *icon = new QLabel(LineIcons::glyph(kFilterIcon));
    icon->setFont(LineIcons::font(kIconSize));
    icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

} // namespace

UserTypeFiltersMenu::UserTypeFiltersMenu(PlatformUsersController *controller, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_compact(compact) {
    using namespace PlatformUsersMetrics;
    const QColor primary = AdminTheme::primaryOnSurface();
    auto *face = new QWidget;
    auto *faceRow = new QHBoxLayout(face);
    if (compact) {
        // Sides of twice the radius with corners of that radius make a full circle, so both sizes
        // must come from kFilterIconRadius.
        const int diameter = 2 * kFilterIconRadius;
        face->setFixedSize(diameter, diameter);
        faceRow->setContentsMargins(0, 0, 0, 0);
        face->setObjectName(QStringLiteral("filterFace"));
        face->setStyleSheet(QStringLiteral("#filterFace { background: %1; border-radius: %2px; }")
                                .arg(AdminTheme::content().primary.name())
                                .arg(kFilterIconRadius));
        faceRow->addWidget(filterIcon(Qt::white));
    } else {
        face->setFixedWidth(kFilterWidth);
        faceRow->setContentsMargins(12, 8, 12, 8);
        face->setObjectName(QStringLiteral("filterFace"));
        // cssRgba carries the tint's alpha into the sheet; name() would lose it and paint the box
        // opaque.
        face->setStyleSheet(QStringLiteral("#filterFace { background: %1; border-radius: 4px; }")
                                .arg(cssRgba(AdminTheme::content().primary, kTintAlpha)));
        m_typeLabel = new QLabel;
        m_typeLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(primary.name()));
        faceRow->addWidget(m_typeLabel, 1);
        faceRow->addWidget(filterIcon(primary));
    }
    face->setAttribute(Qt::WA_StyledBackground);

    m_menu = new CustomPopupMenu(face, [this] { return buildEntries(); });
    m_menu->setObjectName(QStringLiteral("userTypeFilter"));
    m_menu->setToolTip(MySearchField::shortcutTip);
    m_menu->setAccessibleName(accessibleNameText);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_menu);
    // Comes last because it writes through m_menu, which must exist by now.
    showSelectedType();
}

void UserTypeFiltersMenu::showSelectedType() {
    const QString type = shownType();
    // The compact face has no label, so there the type is given only as the menu's accessible
    // description.
    if (m_typeLabel)
        m_typeLabel->setText(type);
    m_menu->setAccessibleDescription(type);
}

QString UserTypeFiltersMenu::shownType() const {
    // Once the controller is destroyed the guarded pointer is null, and the filter reads as
    // showing all types.
    return m_controller ? m_controller->selectedType() : PlatformUsersController::allTypes;
}

QWidget *UserTypeFiltersMenu::buildEntries() {
    using namespace PlatformUsersMetrics;
    auto *entries = new QWidget;
    entries->setObjectName(QStringLiteral("userTypeEntries"));
    entries->setAttribute(Qt::WA_StyledBackground);
    entries->setStyleSheet(
        QStringLiteral("#userTypeEntries { background: palette(base); border-radius: 4px; }"));
    auto *column = new QVBoxLayout(entries);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    const QPointer<UserTypeFiltersMenu> self(this);
    for (const QString &type : PlatformUsersController::typeFilters()) {
        auto *entry = new QPushButton(type);
        entry->setFlat(true);
        entry->setFixedHeight(kFilterItemHeight);
        // The round face is too small to set the list's width, so compact entries get their own
        // minimum; the others match the wide face.
        entry->setMinimumWidth(m_compact ? 160 : kFilterWidth);
        entry->setAccessibleName(type);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setStyleSheet(QStringLiteral("text-align: left; padding: 0 12px;"));
        connect(entry, &QPushButton::clicked, entries, [self, type] {
            auto *filters = self.data();
            if (!filters)
                return;
            // Closing comes first and the controller last, so nothing of this widget is used after
            // onSelectedJob, which may change the page around it.
            filters->m_menu->close();
            if (auto *controller = filters->m_controller.data())
                controller->onSelectedJob(type);
        });
        column->addWidget(entry);
    }
    return entries;
}

#pragma once

#include "core/controllers/platform_users/PlatformUsersController.h"

#include <QPointer>
#include <QWidget>

class CustomPopupMenu;
class QLabel;

// The type filter: a face showing the chosen type (a tinted box with the
// type and a filter icon on wide pages, a round filter icon on narrow ones)
// that opens the list of types.
class UserTypeFiltersMenu : public QWidget {
    Q_OBJECT
public:
    static inline const QString accessibleNameText = QStringLiteral("Filter by user type");

    UserTypeFiltersMenu(PlatformUsersController *controller, bool compact, QWidget *parent = nullptr);

    CustomPopupMenu *menu() const { return m_menu; }
    // The face follows the controller's chosen type.
    void showSelectedType();
    QString shownType() const;

private:
    QWidget *buildEntries();

    QPointer<PlatformUsersController> m_controller;
    bool m_compact;
    CustomPopupMenu *m_menu = nullptr;
    QLabel *m_typeLabel = nullptr;
};

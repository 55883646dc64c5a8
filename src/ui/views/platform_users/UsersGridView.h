#pragma once

#include "core/controllers/platform_users/PlatformUsersController.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class PlatformUserCard;
class RebuiltSection;

// The shown users as cards (at most 265 wide, 245 high, 20 apart), or the
// cards' skeleton while the list loads.
class UsersGridView : public QWidget {
    Q_OBJECT
public:
    explicit UsersGridView(PlatformUsersController *controller, QWidget *parent = nullptr);

    // Builds the cards again from the controller's shown users.
    void rebuild();
    // Every card's switch follows its record.
    void showActivations();
    const QList<PlatformUserCard *> &cards() const { return m_cards; }
    bool showsLoader() const { return m_loader != nullptr; }

private:
    // The cards, the skeleton while the list loads, or nothing without the
    // controller.
    QWidget *buildContent();

    QPointer<PlatformUsersController> m_controller;
    RebuiltSection *m_section = nullptr;
    QWidget *m_loader = nullptr;
    QList<PlatformUserCard *> m_cards;
};

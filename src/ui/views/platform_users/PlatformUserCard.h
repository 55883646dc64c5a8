#pragma once

#include "core/controllers/platform_users/PlatformUsersController.h"
#include "records/user/UserModelPtr.h"

#include <QPointer>
#include <QWidget>

class MySwitchButton;
class MyButton;
class MyText;

// One platform user in the grid: the activation switch at the top end, the
// picture, name, phone and type, and the edit button. The switch and the
// button work only for a user the signed-in user has authority over.
class PlatformUserCard : public QWidget {
    Q_OBJECT
public:
    PlatformUserCard(UserModelPtr user, PlatformUsersController *controller, QWidget *parent = nullptr);

    const UserModelPtr &user() const { return m_user; }
    MySwitchButton *activationSwitch() const { return m_switch; }
    MyButton *editButton() const { return m_edit; }
    MyText *typeText() const { return m_type; }
    // The switch follows the record (after an activation change).
    void showActivation();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UserModelPtr m_user;
    QPointer<PlatformUsersController> m_controller;
    MySwitchButton *m_switch;
    MyButton *m_edit;
    MyText *m_type;
};

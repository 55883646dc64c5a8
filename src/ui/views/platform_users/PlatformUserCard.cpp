/*
 * Lays out one user's card once, in the constructor; afterwards showActivation only sets the
 * switch again from the record. The switch and the edit button call the controller through a
 * guarded pointer and hold the record themselves, so their callbacks never reach back into the
 * card. Whether the user may be managed is asked once while building, so a change of authority
 * shows only on a new card.
 */
#include "ui/views/platform_users/PlatformUserCard.h"

#include "core/async/Detached.h"
#include "core/controllers/platform_users/PlatformUsersController.h"
#include "core/services/Translator.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppTheme.h"
#include "ui/views/platform_users/PlatformUsersMetrics.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Both parameters are taken by value, so they stay alive in the coroutine while it is suspended.
// If the controller is already gone, nothing happens.
QCoro::Task<void> switchUser(QPointer<PlatformUsersController> controller, UserModelPtr user) {
    if (controller)
        co_await controller->changeUserActivation(user);
}

} // namespace

PlatformUserCard::PlatformUserCard(UserModelPtr user, PlatformUsersController *controller, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(user))
    , m_controller(controller) {
    using namespace PlatformUsersMetrics;
    // The record is dereferenced at once, so the card needs a non-null user. The parameter was
    // moved from above; only m_user may be read here.
    const bool allowed = PlatformUsersController::mayManage(*m_user);
    const QString name =
        m_user->userName ? *m_user->userName : Translator::translate(QStringLiteral("un_defined"));
    setAccessibleName(name);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(MySpacing::all(12));
    column->setSpacing(0);

    const QPointer<PlatformUsersController> owner = controller;
    const UserModelPtr record = m_user;
    // The callback drops the new switch position and hands over just the record. Only the value 1
    // counts as active; any other shows the switch off.
    m_switch = new MySwitchButton([owner, record](bool) { return switchUser(owner, record); },
                                  m_user->isUserActivePlatformUser == 1, kSwitchScale, !allowed);
    m_switch->setSwitchName(Translator::translate(QStringLiteral("active")) + QStringLiteral(": ") + name);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_switch);
    column->addLayout(top);
    // With the stretch at the end, this centres the contents between the switch row and the bottom
    // edge.
    column->addStretch();

    column->addWidget(new PopUpImage(m_user->imageUrl, kCardPictureSize), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    MyText::Overrides centred;
    centred.alignment = Qt::AlignCenter;
    centred.maxLines = 1;
    centred.fontWeight = 600;
    column->addWidget(MyText::titleSmall(name, centred));
    column->addSpacing(8);
    MyText::Overrides plain;
    plain.alignment = Qt::AlignCenter;
    column->addWidget(MyText::bodyMedium(m_user->phoneNumber, plain));
    column->addSpacing(6);
    const auto type = UserModelX::dashboardType(*m_user);
    MyText::Overrides muted = plain;
    muted.muted = true;
    // A user without a dashboard type still gets a label, with empty text, so m_type is set on
    // every card.
    m_type = MyText::bodySmall(type ? type->type : QString(), muted);
    column->addWidget(m_type);
    column->addSpacing(6);

    MyText::Overrides white;
    white.color = Qt::white;
    // Stays empty for a user who may not be managed, so the button receives no action to run.
    std::function<void()> edit;
    if (allowed) {
        edit = [owner, record] {
            if (owner)
                startDetached(owner->goToEdit(record), QStringLiteral("Opening the platform user form"));
        };
    }
    m_edit = MyButton::rounded(MyText::labelLarge(Translator::translate(QStringLiteral("edit")), white),
                               std::move(edit), MySpacing::xy(16, 6));
    m_edit->setAccessibleName(Translator::translate(QStringLiteral("edit")) + QStringLiteral(" ") + name);
    if (!allowed) {
        m_edit->setToolTip(MySwitchButton::notAllowedMessage);
        m_edit->setAccessibleDescription(MySwitchButton::notAllowedMessage);
    }
    column->addWidget(m_edit, 0, Qt::AlignHCenter);
    column->addStretch();
}

void PlatformUserCard::showActivation() {
    m_switch->setValue(m_user->isUserActivePlatformUser == 1);
}

void PlatformUserCard::paintEvent(QPaintEvent *) {
    // A plain rectangle of the card colour: square corners, no border.
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::theme().cardColor);
}

#pragma once

#include <QWidget>

#include <functional>

// The controls the wide top bar and the small-window app bar share: the
// theme switch, the language selector, the notifications pop-up and the
// account entry with its menu.
namespace FrameActions {

QWidget *themeSwitch(QWidget *parent);
QWidget *languageSelector(QWidget *parent, std::function<void()> onChanged);
QWidget *notifications(QWidget *parent);
// The signed-in user's picture and name (the phone number when the user has
// no name); `enlargeable` lets a press on the picture open it large.
QWidget *account(QWidget *parent, bool enlargeable);

} // namespace FrameActions

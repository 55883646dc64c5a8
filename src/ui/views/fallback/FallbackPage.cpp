/*
 * Lays out an empty bar at the top and one text button in the middle of the space below. Pressing
 * the button replaces the whole navigation stack with the dashboard, so no way back to this page
 * remains.
 */
#include "ui/views/fallback/FallbackPage.h"

#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/text/MyText.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {
constexpr int kBarHeight = 56;
}

FallbackPage::FallbackPage(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("fallbackPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QFrame(this);
    bar->setFixedHeight(kBarHeight);
    bar->setAccessibleName(QStringLiteral("App bar"));
    layout->addWidget(bar);
    // Equal stretches above and below keep the button centred.
    layout->addStretch();
    auto *home = MyButton::text(new MyText(message, MyTextType::labelLarge), [] {
        // Without a navigator the press does nothing.
        if (auto *stack = NavigationService::navigatorKey())
            stack->replaceAll(QString::fromLatin1(Routes::dashboard));
    });
    home->setObjectName(QStringLiteral("backHome"));
    layout->addWidget(home, 0, Qt::AlignCenter);
    layout->addStretch();
}

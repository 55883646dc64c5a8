/*
 * Builds a centred page with a title, the address that was not found and a button back to the
 * dashboard. The address is shown as passed in, and the button replaces the whole navigation
 * stack.
 */
#include "views/fallback/NotFoundPage.h"

#include "core/routes/Routes.h"
#include "helpers/services/NavigationService.h"
#include "helpers/services/Translator.h"
#include "widgets/buttons/MyButton.h"
#include "widgets/text/MyText.h"

#include <QVBoxLayout>

NotFoundPage::NotFoundPage(const QString &path, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("notFoundPage"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    auto *title = new MyText(Translator::translate(QStringLiteral("page_not_found")),
                             MyTextType::headlineSmall, {.alignment = Qt::AlignCenter});
    auto *address = new MyText(path, MyTextType::bodyMedium, {.muted = true, .alignment = Qt::AlignCenter});
    address->setAccessibleName(path);
    auto *back = MyButton::text(
        new MyText(Translator::translate(QStringLiteral("back_to_dashboard")), MyTextType::labelLarge), [] {
            // The navigator is looked up at the time of the click and may be null, in which case
            // the click does nothing.
            if (auto *stack = NavigationService::navigatorKey())
                stack->replaceAll(QString::fromLatin1(Routes::dashboard));
        });
    back->setObjectName(QStringLiteral("backToDashboard"));
    layout->addWidget(title);
    layout->addWidget(address);
    layout->addSpacing(16);
    layout->addWidget(back, 0, Qt::AlignCenter);
    // Pairs with the stretch at the top; together they keep the content vertically centred.
    layout->addStretch();
}

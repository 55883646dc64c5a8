/*
 * Shows an unknown address with buttons that lead away from it. The page keeps only the path and
 * an outer layout; everything visible lives in m_content, which build() deletes and makes anew at
 * construction and on each theme or language change. The buttons look up the navigator when
 * pressed, not when built, and do nothing if there is none.
 */
#include "ui/views/fallback/NotFoundPage.h"

#include "core/controllers/MyController.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/text/MyText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kButtonGap = 16;
}

NotFoundPage::NotFoundPage(const QString &path, QWidget *parent)
    : QWidget(parent)
    , m_path(path) {
    setObjectName(QStringLiteral("notFoundPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    // The texts and their colours are taken when built: a theme or language
    // change builds them again. Removed in the destructor.
    m_themeListener = ThemeCustomizer::addListener(
        [this](const ThemeCustomizer &oldSettings, const ThemeCustomizer &newSettings) {
            if (MyController::themeOrLanguageChanged(oldSettings, newSettings))
                build();
        });
}

// The listener holds a plain pointer to this page, so it must be gone before the page is.
NotFoundPage::~NotFoundPage() {
    ThemeCustomizer::removeListener(m_themeListener);
}

// Can be run any number of times: each run replaces the content and both button pointers, so a
// button pointer kept by a caller is valid only until the next one.
void NotFoundPage::build() {
    // Deletes the old buttons too and takes the widget out of the outer layout; on the first run
    // the pointer is null and nothing happens.
    delete m_content;
    // Reset here because the button is only made again when there is a page to go back to.
    m_back = nullptr;
    m_content = new QWidget(this);
    // Has to stand before the local variable named layout, which hides the method from there on.
    layout()->addWidget(m_content);
    auto *layout = new QVBoxLayout(m_content);
    layout->addStretch();
    auto *title = new MyText(Translator::translate(QStringLiteral("page_not_found")),
                             MyTextType::headlineSmall, {.alignment = Qt::AlignCenter});
    auto *address = new MyText(m_path, MyTextType::bodyMedium, {.muted = true, .alignment = Qt::AlignCenter});
    address->setAccessibleName(m_path);
    layout->addWidget(title);
    layout->addWidget(address);
    layout->addSpacing(kButtonGap);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonGap);
    buttons->addStretch();
    // This page is already on the stack: another one beneath is where it was opened from.
    const NavigationService *stack = NavigationService::navigatorKey();
    // With two pages on the stack the back button appears; with this page alone m_back stays null.
    if (stack && stack->stack().size() > 1) {
        m_back = MyButton::outlined(
            new MyText(Translator::translate(QStringLiteral("go_back")), MyTextType::labelLarge), [] {
                if (auto *pages = NavigationService::navigatorKey())
                    pages->pop();
            });
        m_back->setObjectName(QStringLiteral("goBack"));
        buttons->addWidget(m_back);
    }
    m_dashboard = MyButton::text(
        new MyText(Translator::translate(QStringLiteral("back_to_dashboard")), MyTextType::labelLarge), [] {
            if (auto *pages = NavigationService::navigatorKey())
                pages->replaceAll(QString::fromLatin1(Routes::dashboard));
        });
    m_dashboard->setObjectName(QStringLiteral("backToDashboard"));
    buttons->addWidget(m_dashboard);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
}

#include "ui/frame/FrameActions.h"

#include "core/async/Detached.h"
#include "core/config/session/Session.h"
#include "core/controllers/layouts/LayoutController.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/AppNotifier.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "core/settings/ThemeCustomizer.h"
#include "records/user/UserModel.h"
#include "ui/frame/PopupCard.h"
#include "ui/kit/containers/MyDashedDivider.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/report/ReportProblemDialog.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace FrameActions {

namespace {

constexpr int kIconSize = 18;
constexpr QSize kFlagSize(24, 18);
constexpr QSize kMenuFlagSize(18, 14);
constexpr int kFlagRadius = 2;
constexpr int kLanguagesWidth = 125;
constexpr int kNotificationsWidth = 250;
constexpr int kAccountWidth = 150;
constexpr int kAvatarSize = 28;

QToolButton *iconButton(const QString &icon, const QString &name, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setText(LineIcons::glyph(icon));
    button->setFont(LineIcons::font(kIconSize));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setStyleSheet(
        QStringLiteral("color: %1;").arg(AdminTheme::topBar().onBackground.name(QColor::HexArgb)));
    return button;
}

QPixmap flag(const QString &code, QSize size) {
    const QPixmap picture(QStringLiteral(":/assets/lang/%1.jpg").arg(code));
    QPixmap rounded(size);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), size), kFlagRadius, kFlagRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(QPoint(0, 0), size), picture);
    return rounded;
}

QPushButton *menuButton(const QString &text, QWidget *parent, const QColor &colour = {}, bool bold = false) {
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("text-align: left; padding: 6px 10px; %1 %2")
            .arg(colour.isValid() ? QStringLiteral("color: %1;").arg(colour.name()) : QString(),
                 bold ? QStringLiteral("font-weight: 600;") : QString()));
    return button;
}

// On the top bar's own colour, like the condensed menu's groups on the left bar's.
QWidget *popupColumn(int width) {
    auto *column = new PopupCard(AdminTheme::topBar().background);
    column->setObjectName(QStringLiteral("popupColumn"));
    column->setFixedWidth(width);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    return column;
}

QCoro::Task<void> switchLanguage(Language language, std::function<void()> onChanged) {
    if (AppNotifier *notifier = ThemeCustomizer::currentAppNotifier())
        co_await notifier->changeLanguage(language);
    else
        co_await ThemeCustomizer::changeLanguage(language);
    ThemeCustomizer::notify();
    if (onChanged)
        onChanged();
}

} // namespace

QWidget *themeSwitch(QWidget *parent) {
    const bool dark = ThemeCustomizer::instance().theme == ThemeMode::dark;
    auto *button = iconButton(dark ? QStringLiteral("lni-sun-1") : QStringLiteral("lni-moon-half-right-5"),
                              QStringLiteral("Switch theme"), parent);
    button->setObjectName(QStringLiteral("themeSwitch"));
    QObject::connect(button, &QToolButton::clicked, button, [] {
        const bool isDark = ThemeCustomizer::instance().theme == ThemeMode::dark;
        ThemeCustomizer::setTheme(isDark ? ThemeMode::light : ThemeMode::dark);
    });
    return button;
}

QWidget *languageSelector(QWidget *parent, std::function<void()> onChanged) {
    auto *face = new QToolButton(parent);
    face->setIcon(flag(ThemeCustomizer::instance().currentLanguage.code(), kFlagSize));
    face->setIconSize(kFlagSize);
    face->setAutoRaise(true);
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The flag's language, for screen readers.
    face->setAccessibleName(ThemeCustomizer::instance().currentLanguage.languageName);
    auto closeMenu = std::make_shared<CustomPopupMenu::CloseFunction>();
    auto *menu = new CustomPopupMenu(
        face,
        [closeMenu, onChanged] {
            QWidget *column = popupColumn(kLanguagesWidth);
            for (const Language &language : Language::languages()) {
                auto *choice = menuButton(language.languageName, column);
                choice->setIcon(flag(language.code(), kMenuFlagSize));
                choice->setIconSize(kMenuFlagSize);
                choice->setAccessibleName(language.languageName);
                QObject::connect(choice, &QPushButton::clicked, choice, [closeMenu, language, onChanged] {
                    if (*closeMenu)
                        (*closeMenu)();
                    startDetached(switchLanguage(language, onChanged),
                                  QStringLiteral("Switching the language"));
                });
                column->layout()->addWidget(choice);
            }
            return column;
        },
        CustomPopupMenu::Placement::bottom, 0, 0, {},
        [closeMenu](CustomPopupMenu::CloseFunction close) { *closeMenu = std::move(close); }, parent);
    menu->setObjectName(QStringLiteral("languageSelector"));
    menu->setAccessibleName(QStringLiteral("Language: ") +
                            ThemeCustomizer::instance().currentLanguage.languageName);
    return menu;
}

QWidget *notifications(QWidget *parent) {
    auto *face = iconButton(QStringLiteral("lni-bell-1"), QStringLiteral("Notifications"), parent);
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *menu = new CustomPopupMenu(face, [] {
        QWidget *column = popupColumn(kNotificationsWidth);
        auto *layout = column->layout();
        const QColor divider = AdminTheme::content().secondary;
        layout->addWidget(
            new MyText(QStringLiteral("Notification"), MyTextType::titleSmall, {.fontWeight = 600}));
        layout->addWidget(new MyDashedDivider(divider));
        const std::pair<const char *, const char *> entries[] = {
            {"Your order is received", "Order #1232 is ready to deliver"},
            {"Account Security ", "Your account password changed 1 hour ago"},
        };
        for (const auto &[title, detail] : entries) {
            layout->addWidget(
                new MyText(QString::fromLatin1(title), MyTextType::labelLarge, {.fontWeight = 600}));
            layout->addWidget(
                new MyText(QString::fromLatin1(detail), MyTextType::bodySmall, {.muted = true}));
        }
        layout->addWidget(new MyDashedDivider(divider));
        auto *buttons = new QWidget(column);
        auto *row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(menuButton(QStringLiteral("View All"), buttons));
        row->addWidget(menuButton(QStringLiteral("Clear"), buttons));
        layout->addWidget(buttons);
        return column;
    });
    menu->setAccessibleName(QStringLiteral("Notifications"));
    return menu;
}

QWidget *account(QWidget *parent, bool enlargeable) {
    const std::shared_ptr<UserModel> user = myUser;
    auto *face = new QWidget(parent);
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    std::optional<QString> picture;
    if (user && user->imageUrl && !user->imageUrl->isEmpty())
        picture = user->imageUrl;
    auto *avatar = new PopUpImage(picture, kAvatarSize, std::nullopt, enlargeable, face);
    avatar->setAccessibleName(QStringLiteral("Account picture"));
    row->addWidget(avatar);
    const QString name = user ? user->userName.value_or(user->phoneNumber) : QString();
    auto *label = new MyText(name, MyTextType::labelLarge, {.color = AdminTheme::topBar().onBackground});
    label->setObjectName(QStringLiteral("accountName"));
    row->addWidget(label);

    auto closeMenu = std::make_shared<CustomPopupMenu::CloseFunction>();
    auto *menu = new CustomPopupMenu(
        face,
        [closeMenu] {
            QWidget *column = popupColumn(kAccountWidth);
            auto *myAccount = menuButton(QStringLiteral("My Account"), column);
            QObject::connect(myAccount, &QPushButton::clicked, myAccount, [closeMenu] {
                if (*closeMenu)
                    (*closeMenu)();
                if (auto *stack = NavigationService::navigatorKey())
                    stack->open(QString::fromLatin1(Routes::myAccount));
            });
            column->layout()->addWidget(myAccount);
            column->layout()->addWidget(menuButton(QStringLiteral("Settings"), column));
            auto *report = menuButton(Translator::translate(QStringLiteral("report_a_problem")), column);
            report->setObjectName(QStringLiteral("reportProblem"));
            QObject::connect(report, &QPushButton::clicked, report, [closeMenu, report] {
                QWidget *window = report->window();
                if (*closeMenu)
                    (*closeMenu)();
                startDetached(ReportProblemDialog::showFor(window), QStringLiteral("Reporting a problem"));
            });
            column->layout()->addWidget(report);
            auto *line = new QFrame(column);
            line->setFrameShape(QFrame::HLine);
            column->layout()->addWidget(line);
            auto *logOut = menuButton(QStringLiteral("Log out"), column, AdminTheme::content().danger, true);
            logOut->setObjectName(QStringLiteral("logOut"));
            QObject::connect(logOut, &QPushButton::clicked, logOut, [closeMenu] {
                if (*closeMenu)
                    (*closeMenu)();
                LayoutController::logout();
            });
            column->layout()->addWidget(logOut);
            return column;
        },
        CustomPopupMenu::Placement::bottom, 0, 0, {},
        [closeMenu](CustomPopupMenu::CloseFunction close) { *closeMenu = std::move(close); }, parent);
    menu->setObjectName(QStringLiteral("accountMenu"));
    menu->setAccessibleName(QStringLiteral("Account: ") + name);
    return menu;
}

} // namespace FrameActions

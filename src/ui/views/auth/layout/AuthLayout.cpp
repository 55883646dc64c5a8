/*
 * Puts a ready-made content widget into one of two frames, depending on the screen type.
 * MyResponsive calls back into build(), which picks the small or the large variant and gives it a
 * common object name. Both variants hand the same m_content to a fresh layout rather than building
 * the content again. The constructor registers a controller with ControllerRegistry and the
 * destructor takes it out.
 */
#include "ui/views/auth/layout/AuthLayout.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/auth/AuthLayoutController.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/layout/MyResponsive.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppTheme.h"
#include "ui/views/auth/layout/AuthLayoutMetrics.h"
#include "ui/views/auth/layout/BlurHashBackground.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The translucent card that holds the content on larger screens.
class AuthCard : public QFrame {
public:
    explicit AuthCard(QWidget *parent)
        : QFrame(parent) {
        // The style sheet in applyColor() selects by this name, so the two must match; the id
        // selector also keeps the background from spreading to the widgets inside the card.
        setObjectName(QStringLiteral("auth_layout_card"));
        setAutoFillBackground(false);
        applyColor();
    }

protected:
    void changeEvent(QEvent *event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            applyColor();
        QFrame::changeEvent(event);
    }

private:
    void applyColor() {
        QColor color = AdminTheme::content().background;
        // The scale runs from 0 to 255, so 230 leaves the card about 90 percent opaque.
        color.setAlpha(AuthLayoutMetrics::kCardAlpha);
        const auto style = QStringLiteral("#auth_layout_card { background: rgba(%1, %2, %3, %4); }")
                               .arg(color.red())
                               .arg(color.green())
                               .arg(color.blue())
                               .arg(color.alpha());
        // Setting a style sheet sends another StyleChange, which changeEvent() answers by calling
        // this method again; skipping an equal text ends that loop.
        if (styleSheet() != style)
            setStyleSheet(style);
    }
};

} // namespace

// The content must not be null, since it is used at once. The callback has to run after the
// constructor is done: an earlier build would lose its content to the setParent() below and have
// it hidden again.
AuthLayout::AuthLayout(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_controller(ControllerRegistry::instance().replace<AuthLayoutController>()) {
    m_responsive = new MyResponsive(
        [this](QWidget *responsiveParent, QSize, MyScreenMediaType type) {
            return build(responsiveParent, type == MyScreenMediaType::xs);
        },
        this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_responsive);
    // Kept out of sight until the first build takes it in.
    m_content->setParent(this);
    m_content->hide();
}

AuthLayout::~AuthLayout() {
    ControllerRegistry::instance().remove(m_controller.data());
}

QWidget *AuthLayout::build(QWidget *parent, bool extraSmall) {
    auto *frame = extraSmall ? buildSmall(parent) : buildLarge(parent);
    frame->setObjectName(QString::fromLatin1(AuthLayoutController::scaffoldKey));
    // Undoes the constructor's hide(): an explicitly hidden widget stays hidden even when its new
    // parent is shown.
    m_content->show();
    return frame;
}

QWidget *AuthLayout::buildSmall(QWidget *parent) {
    auto *scaffold = new QWidget(parent);
    auto *scaffoldLayout = new QVBoxLayout(scaffold);
    scaffoldLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(scaffold);
    scaffoldLayout->addWidget(scroll);
    scroll->setObjectName(QString::fromLatin1(AuthLayoutController::scrollKey));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    inner->setAutoFillBackground(true);
    QPalette palette = inner->palette();
    palette.setColor(QPalette::Window, AppTheme::theme().cardColor);
    inner->setPalette(palette);
    auto *layout = new QVBoxLayout(inner);
    // With a safe area of 24 the content starts 24 + 20 = 44 from the top.
    layout->setContentsMargins(0, MySpacing::safeAreaTop() + AuthLayoutMetrics::kSmallTopPadding, 0, 0);
    // Adding the content to this layout also reparents it, which takes it out of the frame it was
    // in before.
    layout->addWidget(m_content);
    layout->addStretch();
    scroll->setWidget(inner);
    return scaffold;
}

QWidget *AuthLayout::buildLarge(QWidget *parent) {
    auto *background =
        new BlurHashBackground(QString::fromLatin1(AuthLayoutMetrics::kBackgroundHash), parent);
    auto *column = new QVBoxLayout(background);
    column->setContentsMargins(0, AuthLayoutMetrics::kCardTop, 0, 0);
    auto *gridHolder = new QWidget(background);
    auto *grid = new MyFlex(gridHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setItemAlignment(Qt::AlignHCenter);
    auto *card = new AuthCard(gridHolder);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(m_content);
    grid->addWidget(card, QString::fromLatin1(AuthLayoutMetrics::kCardColumns));
    column->addWidget(gridHolder);
    column->addStretch();
    return background;
}

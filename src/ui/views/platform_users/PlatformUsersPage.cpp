/*
 * Shows the user list in a wide or a narrow layout and keeps it in step with the controller.
 * MyResponsive asks buildBody for the layout that fits the screen type, and each build points the
 * members at its own new widgets. Changes come back through the controller's refreshed signal,
 * whose tags decide whether the whole body, the grid, the filter or the narrow header is redone.
 * The narrow body also follows the height of its window, which the page watches with an event
 * filter.
 */
#include "ui/views/platform_users/PlatformUsersPage.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/platform_users/PlatformUsersController.h"
#include "core/extensions/StringExtensions.h"
#include "core/services/Translator.h"
#include "core/utils/responsive/MyScreenMedia.h"
#include "records/user/UserModel.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/containers/MyWrapLayout.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/layout/MyResponsive.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/platform_users/PlatformUsersMetrics.h"
#include "ui/views/platform_users/UserTypeFiltersMenu.h"
#include "ui/views/platform_users/UsersGridView.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSearchHint = QStringLiteral("search_by_name_phone");

QToolButton *iconButton(const QString &icon, const QString &name) {
    auto *button = new QToolButton;
    button->setText(LineIcons::glyph(icon));
    button->setFont(LineIcons::font(20));
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Written as is, in every language.
QString title() {
    return QStringLiteral("Platform Users");
}

} // namespace

PlatformUsersPage::PlatformUsersPage(const QVariant &argument, QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<PlatformUsersController>())
    , m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("PlatformUsersPage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Connected before addUser and onInit, so that a refresh raised by either reaches the page.
    // The body is built before onInit for the same reason: a tagged refresh needs widgets to
    // update.
    connect(m_controller, &MyController::refreshed, this, &PlatformUsersPage::onRefreshed);
    // The default argument is an invalid variant, which cannot be converted, so an ordinary visit
    // adds no user.
    if (argument.canConvert<UserModelPtr>())
        m_controller->addUser(argument.value<UserModelPtr>());
    rebuildBody();
    m_controller->onInit();
}

PlatformUsersPage::~PlatformUsersPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Takes a guarded pointer by value because the page may be closed before the task runs. The page
// is not touched again after the wait starts.
QCoro::Task<void> PlatformUsersPage::reload(QPointer<PlatformUsersPage> page) {
    auto *current = page.data();
    auto *controller = current ? current->m_controller.data() : nullptr;
    if (!controller)
        co_return;
    co_await controller->getAllPlatformsUsers();
}

// No tags means that everything may have changed. Otherwise the tags are checked one by one, so a
// refresh carrying both usersTag and filterTag updates the grid and the filter. Widgets that the
// current layout lacks are skipped, such as the filter while the narrow header shows the search
// field.
void PlatformUsersPage::onRefreshed(const QStringList &tags) {
    if (tags.isEmpty()) {
        rebuildBody();
        return;
    }
    if (tags.contains(PlatformUsersController::usersTag) && m_grid)
        m_grid->rebuild();
    if (tags.contains(PlatformUsersController::filterTag) && m_filter)
        m_filter->showSelectedType();
    if (tags.contains(PlatformUsersController::activationTag) && m_grid)
        m_grid->showActivations();
    if (tags.contains(PlatformUsersController::mobileSearchTag))
        replaceMobileHeader();
}

void PlatformUsersPage::rebuildBody() {
    // The old body is hidden at once because deleteLater acts only when control returns to the
    // event loop; until then it would still be visible beside the new one.
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // MyResponsive supplies the parent and the screen type; the extra small type alone gives the
    // narrow body.
    m_body = new MyResponsive([this](QWidget *parent, QSize, MyScreenMediaType type) {
        QWidget *body = buildBody(type == MyScreenMediaType::xs);
        body->setParent(parent);
        return body;
    });
    m_layout->addWidget(m_body);
    // Qt's default tab order follows the order of creation, so a body built later needs its place
    // set explicitly.
    FocusOrder::placeInPageOrder(m_body);
}

// The narrow-only pointers are cleared before either layout is built. m_mobileColumn is a plain
// pointer that would otherwise outlive its layout, and its null value tells replaceMobileHeader
// that there is no narrow body.
QWidget *PlatformUsersPage::buildBody(bool compact) {
    m_compact = compact;
    m_mobileColumn = nullptr;
    m_mobileBody = nullptr;
    return compact ? _buildMobile() : _buildDesktop();
}

QWidget *PlatformUsersPage::_buildHeader() {
    const QList<MyBreadcrumbItem> trail{MyBreadcrumbItem{title(), {}, true, {}}};
    auto *header = new MyPageHeader(title(), trail);
    return header;
}

MySearchField *PlatformUsersPage::_buildSearchField(bool compact) {
    using namespace PlatformUsersMetrics;
    auto *field = new MySearchField(QString());
    field->setObjectName(QStringLiteral("SearchUsersFieldWidget"));
    field->translateWith(kSearchHint, QStringLiteral("search"));
    field->setShortcutTip(true);
    if (compact) {
        // The whole width of the small header, beside its close button.
        field->setMinimumWidth(0);
        field->setMaximumWidth(QWIDGETSIZE_MAX);
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        field->setFixedWidth(kSearchWidth);
    }
    // Every change searches at once: the list is local.
    const QPointer<PlatformUsersController> controller = m_controller;
    // The page is the context object, so the connection ends with it; the controller is guarded
    // separately because it can go first.
    connect(field, &QLineEdit::textChanged, this, [controller](const QString &text) {
        if (controller)
            controller->onSearch(text);
    });
    return field;
}

QWidget *PlatformUsersPage::_buildCreateButton() {
    MyText::Overrides white;
    white.color = Qt::white;
    const QPointer<PlatformUsersController> controller = m_controller;
    auto *button = MyButton::rounded(
        MyText::labelLarge(
            StringExtensions::capitalizeWords(Translator::translate(QStringLiteral("create_user"))), white),
        [controller] {
            // A click handler cannot await, so the navigation task is started detached.
            if (controller)
                startDetached(controller->goToCreateUser(), QStringLiteral("Opening the platform user form"));
        },
        MySpacing::xy(16, 10));
    return button;
}

QWidget *PlatformUsersPage::_buildDesktop() {
    using namespace PlatformUsersMetrics;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(MySpacing::x(kPagePadding));
    column->setSpacing(0);
    column->addWidget(_buildHeader());
    column->addSpacing(kSectionGap);

    auto *tools = new QWidget;
    auto *wrap = new MyWrapLayout(tools, kToolSpacing, kToolSpacing);
    m_search = _buildSearchField(false);
    wrap->addWidget(m_search);
    m_filter = new UserTypeFiltersMenu(m_controller, false);
    wrap->addWidget(m_filter);
    m_create = _buildCreateButton();
    wrap->addWidget(m_create);
    column->addWidget(tools);
    column->addSpacing(kSectionGap);

    m_grid = new UsersGridView(m_controller);
    // The grid goes straight into the column, with no scroll area of its own, and the stretch
    // below takes up spare height so that the grid stays at the top.
    column->addWidget(m_grid);
    column->addStretch();
    // Only the narrow header has a search toggle, so the accessor must return null here.
    m_searchToggle = nullptr;
    return body;
}

QWidget *PlatformUsersPage::_buildMobile() {
    using namespace PlatformUsersMetrics;
    auto *body = new QWidget;
    m_mobileColumn = new QVBoxLayout(body);
    m_mobileColumn->setContentsMargins(0, 0, 0, 0);
    m_mobileColumn->setSpacing(kToolSpacing);
    m_mobileHeader = _buildMobileHeader();
    m_mobileColumn->addWidget(m_mobileHeader);

    m_grid = new UsersGridView(m_controller);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(Translator::translate(QStringLiteral("platform_users")));
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(MySpacing::x(kPagePadding));
    holderLayout->addWidget(m_grid);
    holderLayout->addStretch();
    scroll->setWidget(holder);
    // The header stays outside the scroll area and remains in view while the grid moves. The
    // stretch factor gives the scroll area all the height the header leaves.
    m_mobileColumn->addWidget(scroll, 1);
    // Must be set before fitMobileBody, which does nothing without it.
    m_mobileBody = body;
    fitMobileBody();
    return body;
}

// Builds one of two headers, depending on the controller's mobileSearch flag: the search field
// with a close button, or the title with search, add and filter. Each branch also clears the
// members its header lacks. The replaced header lives on until the event loop deletes it, so the
// guarded pointers alone would still lead to its widgets.
QWidget *PlatformUsersPage::_buildMobileHeader() {
    using namespace PlatformUsersMetrics;
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(MySpacing::x(kPagePadding));
    const QPointer<PlatformUsersController> controller = m_controller;
    // Without a controller the title header is built.
    if (const auto *live = m_controller.data(); live && live->mobileSearch()) {
        m_search = _buildSearchField(true);
        row->addWidget(m_search, 1);
        auto *close =
            iconButton(QStringLiteral("lni-xmark"), Translator::translate(QStringLiteral("close_search")));
        connect(close, &QToolButton::clicked, this, [controller] {
            if (controller)
                controller->toggleMobileSearch();
        });
        row->addWidget(close);
        m_searchToggle = close;
        m_filter = nullptr;
        m_create = nullptr;
        return header;
    }
    MyText::Overrides semiBold;
    semiBold.fontWeight = 600;
    row->addWidget(MyText::titleMedium(title(), semiBold), 1);
    m_searchToggle =
        iconButton(QStringLiteral("lni-search-1"), Translator::translate(QStringLiteral("search")));
    connect(m_searchToggle, &QToolButton::clicked, this, [controller] {
        if (controller)
            controller->toggleMobileSearch();
    });
    row->addWidget(m_searchToggle);
    auto *add = iconButton(QStringLiteral("lni-plus"), Translator::translate(QStringLiteral("create_user")));
    connect(add, &QToolButton::clicked, this, [controller] {
        if (controller)
            startDetached(controller->goToCreateUser(), QStringLiteral("Opening the platform user form"));
    });
    row->addWidget(add);
    m_create = add;
    m_filter = new UserTypeFiltersMenu(m_controller, true);
    row->addWidget(m_filter);
    m_search = nullptr;
    return header;
}

// The height is cut to whole pixels: a window 805 high gives 724.5, so 724. Before the page is
// placed in a window, window() is the page itself, which is why showEvent fits the body again.
void PlatformUsersPage::fitMobileBody() {
    if (m_mobileBody)
        m_mobileBody->setFixedHeight(int(window()->height() * PlatformUsersMetrics::kMobileBodyShare));
}

void PlatformUsersPage::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The page can be moved to another window between two shows, so the filter is taken off the
    // old window, if it still exists, and put on the new one.
    if (window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    fitMobileBody();
}

bool PlatformUsersPage::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        fitMobileBody();
    // The resize is passed on rather than consumed, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

// Swaps the header in place and leaves the grid and its scroll position alone. On the wide body
// there is nothing to swap.
void PlatformUsersPage::replaceMobileHeader() {
    if (!m_compact || !m_mobileColumn || !m_mobileHeader)
        return;
    QWidget *old = m_mobileHeader;
    m_mobileHeader = _buildMobileHeader();
    // replaceWidget returns the layout item of the old widget and gives up ownership, so the item
    // is deleted here. The old header widget is not deleted with it.
    delete m_mobileColumn->replaceWidget(old, m_mobileHeader);
    FocusOrder::placeInPageOrder(m_mobileHeader);
    old->hide();
    // The refresh can come from a click on a button inside the old header, so deleting it directly
    // could destroy the button while its signal is still being handled.
    old->deleteLater();
    // Only the search header sets m_search, so opening the search moves the focus into the field
    // and closing it does not.
    if (m_search)
        m_search->setFocus();
}

#include "ui/views/platform_users/UsersGridView.h"

#include "core/controllers/platform_users/PlatformUsersController.h"
#include "core/services/Translator.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/containers/MyCardGridLayout.h"
#include "ui/kit/tables/ShimmerGridViewLoader.h"
#include "ui/views/platform_users/PlatformUserCard.h"
#include "ui/views/platform_users/PlatformUsersMetrics.h"

#include <QVBoxLayout>

UsersGridView::UsersGridView(PlatformUsersController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_layout(new QVBoxLayout(this)) {
    setAccessibleName(Translator::translate(QStringLiteral("platform_users")));
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void UsersGridView::rebuild() {
    using namespace PlatformUsersMetrics;
    m_cards.clear();
    m_loader = nullptr;
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    auto *controller = m_controller.data();
    if (!controller)
        return;
    if (controller->loading()) {
        auto *loader = new ShimmerGridViewLoader(kLoaderCards, 1.0);
        loader->setFixedHeight(kLoaderHeight);
        m_loader = loader;
        m_content = loader;
        m_layout->addWidget(m_content);
        return;
    }
    m_content = new QWidget;
    MyCardGridOptions options;
    options.maxItemWidth = kCardMaxWidth;
    options.itemHeight = kCardHeight;
    options.horizontalSpacing = kCardSpacing;
    options.verticalSpacing = kCardSpacing;
    auto *grid = new MyCardGridLayout(options, m_content);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const auto &user : controller->shownUsers()) {
        auto *card = new PlatformUserCard(user, controller);
        grid->addWidget(card);
        m_cards.append(card);
    }
    m_layout->addWidget(m_content);
    m_content->show();
    FocusOrder::placeInPageOrder(m_content);
}

void UsersGridView::showActivations() {
    for (auto *card : std::as_const(m_cards))
        card->showActivation();
}

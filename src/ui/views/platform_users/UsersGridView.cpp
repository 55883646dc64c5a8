/*
 * Shows the controller's users as a grid of cards inside a section that can be built anew. A
 * change in the list or in its loading state needs rebuild, which runs buildContent again; a
 * change in activation alone needs only showActivations, which updates the cards already there.
 */
#include "ui/views/platform_users/UsersGridView.h"

#include "core/controllers/platform_users/PlatformUsersController.h"
#include "core/services/Translator.h"
#include "ui/kit/containers/MyCardGridLayout.h"
#include "ui/kit/tables/ShimmerGridViewLoader.h"
#include "ui/views/operations/manage_workspace/RebuiltSection.h"
#include "ui/views/platform_users/PlatformUserCard.h"
#include "ui/views/platform_users/PlatformUsersMetrics.h"

#include <QVBoxLayout>

UsersGridView::UsersGridView(PlatformUsersController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller) {
    setAccessibleName(Translator::translate(QStringLiteral("platform_users")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_section = new RebuiltSection([this] { return buildContent(); });
    layout->addWidget(m_section);
}

void UsersGridView::rebuild() {
    m_section->rebuild();
}

QWidget *UsersGridView::buildContent() {
    using namespace PlatformUsersMetrics;
    // Both members point into the content built before, so they are reset ahead of every return.
    // Without a controller, showsLoader is then false and showActivations has no cards to visit.
    m_cards.clear();
    m_loader = nullptr;
    auto *controller = m_controller.data();
    if (!controller)
        return nullptr;
    if (controller->loading()) {
        auto *loader = new ShimmerGridViewLoader(kLoaderCards, 1.0);
        loader->setFixedHeight(kLoaderHeight);
        m_loader = loader;
        return loader;
    }
    auto *content = new QWidget;
    MyCardGridOptions options;
    options.maxItemWidth = kCardMaxWidth;
    options.itemHeight = kCardHeight;
    options.horizontalSpacing = kCardSpacing;
    options.verticalSpacing = kCardSpacing;
    auto *grid = new MyCardGridLayout(options, content);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const auto &user : controller->shownUsers()) {
        auto *card = new PlatformUserCard(user, controller);
        grid->addWidget(card);
        // The list only remembers the cards for showActivations; the grid's parent widget owns
        // them.
        m_cards.append(card);
    }
    return content;
}

void UsersGridView::showActivations() {
    for (auto *card : std::as_const(m_cards))
        card->showActivation();
}

/*
 * Ties a search field to a master tests controller that it registers on construction and removes
 * on destruction. Each search request runs the caller's action, if there is one, and then starts
 * the controller's search without waiting for it.
 */
#include "views/master_tests/SearchTestsField.h"

#include "controllers/ControllerRegistry.h"
#include "controllers/master_tests/SearchMasterTestsController.h"
#include "core/async/Detached.h"
#include "helpers/services/Translator.h"
#include "widgets/inputs/MySearchField.h"

#include <QHBoxLayout>

namespace {
const QString hintKey = QStringLiteral("search_tests_hint");
} // namespace

SearchTestsField::SearchTestsField(Action action, int width, QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<SearchMasterTestsController>())
    , m_action(std::move(action))
    , m_field(new MySearchField(Translator::translate(hintKey))) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_field);
    m_field->setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    const QPointer<SearchMasterTestsController> controller = m_controller;
    // The callback holds a guarded pointer of its own rather than this widget, and reports no
    // results once the controller is gone.
    m_field->setHasResults([controller] {
        return controller && controller->isSearching() && !controller->searchedTests().isEmpty();
    });
    connect(m_field, &MySearchField::searchRequested, this, &SearchTestsField::search);
}

SearchTestsField::~SearchTestsField() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Old results are cleared first for an empty text, before the action and the search see it.
// Nothing happens, not even the action, without a controller.
void SearchTestsField::search(const QString &text) {
    if (!m_controller)
        return;
    if (text.isEmpty())
        m_controller->clearResults();
    if (m_action)
        m_action(text);
    startDetached(m_controller->searchForTests(text), QStringLiteral("Searching the master tests"));
}

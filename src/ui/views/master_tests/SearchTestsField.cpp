/*
 * Wraps a MySearchField and passes each text it asks to search first to the owner's callback and
 * then to a SearchMasterTestsController. buildField() makes the inner field and also replaces it
 * when the translated hint no longer matches, carrying the typed text over.
 */
#include "ui/views/master_tests/SearchTestsField.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/master_tests/SearchMasterTestsController.h"
#include "core/services/Translator.h"
#include "ui/kit/inputs/MySearchField.h"

#include <QHBoxLayout>

namespace {
const QString hintKey = QStringLiteral("search_tests_hint");
} // namespace

SearchTestsField::SearchTestsField(Action action, int width, QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<SearchMasterTestsController>())
    , m_action(std::move(action))
    , m_width(width) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    // A width of 250 gives a fixed box, while fullWidth (0) lets it grow with the space around it.
    setSizePolicy(m_width > fullWidth ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    buildField();
    // The hint is drawn in the language the field was built in: a change of
    // language builds the field again with the text typed so far.
    connect(m_controller, &MyController::refreshed, this, [this](const QStringList &tags) {
        if (tags.isEmpty() && m_field->hint() != Translator::translate(hintKey))
            buildField();
    });
}

void SearchTestsField::buildField() {
    const QString typed = m_field ? m_field->text() : QString();
    auto *field = new MySearchField(Translator::translate(hintKey));
    if (m_width > fullWidth)
        field->setFixedWidth(m_width);
    const QPointer<SearchMasterTestsController> controller = m_controller;
    // Evaluated whenever the field asks, so the answer follows the controller's present results
    // instead of those at build time.
    field->setHasResults([controller] {
        const auto *live = controller.data();
        return live && live->isSearching() && !live->searchedTests().isEmpty();
    });
    // Connected before the text is put back below, so that the search it sets off reaches
    // search().
    connect(field, &MySearchField::searchRequested, this, &SearchTestsField::search);
    if (m_field) {
        delete layout()->replaceWidget(m_field, field);
        delete m_field;
    } else {
        layout()->addWidget(field);
    }
    m_field = field;
    // Searched again once the wait is over, as after any typing.
    m_field->setText(typed);
}

SearchTestsField::~SearchTestsField() {
    ControllerRegistry::instance().remove(m_controller.data());
}

void SearchTestsField::search(const QString &text) {
    if (!m_controller)
        return;
    // Old results go before the owner hears of the empty text. The owner is told before the search
    // starts, so it can switch its view first; the empty text is passed on to searchForTests() as
    // well.
    if (text.isEmpty())
        m_controller->clearResults();
    if (m_action)
        m_action(text);
    startDetached(m_controller->searchForTests(text), QStringLiteral("Searching the master tests"));
}

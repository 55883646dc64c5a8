/*
 * Builds the page that first offers a catalogue search and then, once a test is picked, shows that
 * test beside its price form. Both areas exist from construction on, and the controller's picked
 * test alone decides which one is visible. The result buttons set that pick and the form's cancel
 * button clears it, so neither switches widgets itself: refreshFromController does that from the
 * controller's state. Saving goes through the base class, which validates the form before it calls
 * startSave.
 */
#include "ui/views/operations/price_list_forms/AddTestPricingToPriceListPage.h"

#include "core/services/Translator.h"

#include "core/async/Detached.h"
#include "records/TextForm.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/MyFormCard.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/master_tests/SearchTestsField.h"
#include "ui/views/master_tests/SearchedTestsTable.h"
#include "ui/views/operations/forms/FormPageMetrics.h"
#include "ui/views/operations/price_list_forms/PriceListFormsMetrics.h"

#include <QVBoxLayout>

namespace {

const QString titleKey = QStringLiteral("add_test_pricing");

// An empty id becomes nullopt, so the rest of the page has one form of "no list given" to deal
// with.
std::optional<QString> priceListIdOf(const PageEntry &page) {
    const QString id = page.queryParameter(QStringLiteral("priceListId"));
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

} // namespace

AddTestPricingToPriceListPage::AddTestPricingToPriceListPage(const PageEntry &page, QWidget *parent)
    : AddTestPricingToPriceListPage(priceListIdOf(page), &page, parent) {}

// The base constructor runs first and registers the controller, which is why both build functions
// can already use m_controller.
AddTestPricingToPriceListPage::AddTestPricingToPriceListPage(std::optional<QString> priceListId,
                                                             const PageEntry *page, QWidget *parent)
    : TestPricingFormPage(std::move(priceListId), page, parent) {
    setObjectName(QStringLiteral("AddTestPricingToPriceListPage"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(buildSearchArea());
    column->addWidget(buildPickedArea());
    // buildPickedArea has to run before this line, as it sets the m_pickedForm passed here.
    buildAround(content, m_pickedForm, titleKey, crumbsFor(titleKey));
    // Brings the page to the controller's current state without waiting for a signal. It comes
    // last because it writes to the save button, the picked lines and both areas, which must all
    // exist by then.
    refreshFromController({});
}

QWidget *AddTestPricingToPriceListPage::buildSearchArea() {
    m_searchArea = new QWidget;
    auto *column = new QVBoxLayout(m_searchArea);
    column->setContentsMargins({});
    column->setSpacing(PriceListFormsMetrics::searchGap);
    // The callbacks below hold a QPointer copy, which turns null when the controller is destroyed,
    // so a late key press or click does nothing instead of reaching a dead object.
    const QPointer<TestPricingController> controller = m_controller;
    m_searchField = new SearchTestsField(
        [controller](const QString &text) {
            if (controller)
                controller->onSearchingTests(text);
        },
        SearchTestsField::fullWidth);
    column->addWidget(m_searchField);

    SearchedTestsTable::FurtherColumns pick;
    pick.titles = {addColumn};
    pick.widths = {TableColumnWidth::fixedAt(PriceListFormsMetrics::addColumnWidth)};
    const QIcon plus = KitIcons::icon(KitIcons::Kind::plus, AdminTheme::primaryOnSurface());
    pick.cells = [controller, plus](const MasterTestModel &test) {
        // The click handler keeps its own copy of the test, so the button still picks the right
        // one after the result list it came from has changed.
        return QList<TableCell>{TableCell::button(
            addColumn,
            [controller, test] {
                if (controller)
                    controller->pickMasterTest(test);
            },
            plus)};
    };
    // The table takes the search field's controller, so the field must be created first.
    m_results = new SearchedTestsTable(m_searchField->controller(), pick);
    m_resultsCard = new MyCard(m_results);
    column->addWidget(m_resultsCard);
    m_prompt = MyText::bodyMedium(searchPrompt);
    m_prompt->setAlignment(Qt::AlignCenter);
    column->addWidget(m_prompt);
    return m_searchArea;
}

// Creates the card and form once, with empty texts; a later pick only fills in the labels. Because
// the form is not rebuilt, its inputs survive a return to the search.
QWidget *AddTestPricingToPriceListPage::buildPickedArea() {
    m_pickedArea = new QWidget;
    auto *flex = new MyFlex(m_pickedArea);
    flex->setContentsMargins({});

    auto *picked = new QWidget;
    auto *lines = new QVBoxLayout(picked);
    lines->setContentsMargins(MySpacing::all(PriceListFormsMetrics::pickedCardPadding));
    lines->setSpacing(PriceListFormsMetrics::pickedLineGap);
    MyText::Overrides bold;
    bold.fontWeight = PriceListFormsMetrics::pickedNameWeight;
    // Index 0 is the bold name. The loop then adds indexes 1 to 3 for lowest price, highest price
    // and active state, and refreshFromController writes to these four by fixed index, so the
    // count and order here must match it.
    m_pickedLines << MyText::titleMedium(QString(), bold);
    for (int line = 0; line < 3; ++line)
        m_pickedLines << MyText::bodyMedium(QString());
    for (MyText *text : m_pickedLines) {
        text->setWordWrap(true);
        lines->addWidget(text);
    }
    auto *pickedCard =
        stripCard(QStringLiteral("Picked_test"), picked,
                  KitIcons::icon(KitIcons::Kind::tag, Qt::black, FormPageMetrics::stripIconSize));
    flex->addWidget(pickedCard, QString::fromLatin1(PriceListFormsMetrics::pickedCardSizes));

    auto *form = new MyForm(m_controller->validator());
    const QPointer<TestPricingController> controller = m_controller;
    // Cancel clears the pick instead of closing the page, which is what a form built without a
    // callback would do.
    fill(form, buildFields([controller] {
             if (controller)
                 controller->pickMasterTest(std::nullopt);
         }));
    auto *formCard =
        stripCard(QStringLiteral("general"), form,
                  KitIcons::icon(KitIcons::Kind::edit, Qt::black, FormPageMetrics::stripIconSize));
    flex->addWidget(formCard, QString::fromLatin1(PriceListFormsMetrics::formCardSizes));
    // The form of this page is the one beside the picked test.
    m_pickedForm = form;
    return m_pickedArea;
}

// Returns the label texts as they stand: four empty strings until a test is first picked, and the
// last test's texts after a cancel.
QStringList AddTestPricingToPriceListPage::pickedTestLines() const {
    QStringList texts;
    for (const MyText *text : m_pickedLines)
        texts << text->text();
    return texts;
}

// Uses m_controller unchecked, since save() has already tested it and validated the form.
void AddTestPricingToPriceListPage::startSave() {
    startDetached(m_controller->addNewTestPricingInPriceList(), QStringLiteral("Adding a test price"));
}

// The base version updates the shared texts and the save button first. Without a pick the card's
// lines keep their old text, which does no harm while their area is hidden.
void AddTestPricingToPriceListPage::refreshFromController(const QStringList &tags) {
    TestPricingFormPage::refreshFromController(tags);
    auto *controller = m_controller.data();
    if (!controller)
        return;
    const std::optional<MasterTestModel> test = controller->pickedTest();
    // The area that shows first: the focus in the one that hides moves on
    // into it (after "Add", to the price) instead of out to the frame.
    QWidget *shown = test ? m_pickedArea : m_searchArea;
    QWidget *hidden = test ? m_searchArea : m_pickedArea;
    shown->setVisible(true);
    hidden->setVisible(false);
    const bool searching = controller->isSearching();
    m_resultsCard->setVisible(searching);
    m_prompt->setVisible(!searching);
    if (test) {
        m_pickedLines.at(0)->setText(test->name);
        m_pickedLines.at(1)->setText(QStringLiteral("Lowest: ") + TextForm::real(test->lowest));
        m_pickedLines.at(2)->setText(QStringLiteral("Highest: ") + TextForm::real(test->highest));
        // Just the value 1 counts as active; any other number shows as inactive.
        m_pickedLines.at(3)->setText(
            Translator::translate(test->active == 1 ? QStringLiteral("active") : QStringLiteral("inactive")));
    }
}

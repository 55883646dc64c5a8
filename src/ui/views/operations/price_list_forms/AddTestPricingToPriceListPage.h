#pragma once

#include "ui/views/operations/price_list_forms/TestPricingFormPage.h"

#include <QPointer>

class MyForm;
class MyFormCard;
class MyText;
class SearchTestsField;
class SearchedTestsTable;

// Prices a test of the catalogue in a price list (the address's
// "priceListId" parameter). First the catalogue search: a full-width search
// field and, while it holds text, the tests found, each with an "Add"
// button that picks it. Once a test is picked: a card with the picked test
// (name, lowest and highest price, active or not) beside the form. Cancel
// goes back to the search with the entered values kept; a successful save
// closes the page with the created TestPricingDataModelPtr.
class AddTestPricingToPriceListPage : public TestPricingFormPage {
    Q_OBJECT
public:
    static inline const QString searchPrompt = QStringLiteral("Search for tests to add");
    static inline const QString addColumn = QStringLiteral("Add");

    explicit AddTestPricingToPriceListPage(std::optional<QString> priceListId,
                                           const PageEntry *page = nullptr, QWidget *parent = nullptr);
    // Reads the list's id from the page's address.
    explicit AddTestPricingToPriceListPage(const PageEntry &page, QWidget *parent = nullptr);

    SearchTestsField *searchField() const { return m_searchField; }
    SearchedTestsTable *resultsTable() const { return m_results; }
    // The search area, shown while no test is picked.
    QWidget *searchArea() const { return m_searchArea; }
    // The picked test's card and the form beside it, shown once one is.
    QWidget *pickedArea() const { return m_pickedArea; }
    MyText *searchPromptText() const { return m_prompt; }
    // The lines of the picked test's card, top to bottom.
    QStringList pickedTestLines() const;

private:
    void startSave() override;
    void refreshFromController(const QStringList &tags) override;
    QWidget *buildSearchArea();
    QWidget *buildPickedArea();

    QWidget *m_searchArea = nullptr;
    SearchTestsField *m_searchField = nullptr;
    QWidget *m_resultsCard = nullptr;
    SearchedTestsTable *m_results = nullptr;
    MyText *m_prompt = nullptr;
    QWidget *m_pickedArea = nullptr;
    MyForm *m_pickedForm = nullptr;
    QList<MyText *> m_pickedLines;
};

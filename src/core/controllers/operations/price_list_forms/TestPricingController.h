#pragma once

#include "core/controllers/MyController.h"
#include "core/navigation/PageEntry.h"
#include "core/utils/validators/MyFormValidator.h"
#include "records/master_test/MasterTestModel.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class PriceListsRepository;

// The add and edit test price forms: five fields (price, commission and
// fixed fees, duration in days, instructions), the test picked from the
// catalogue on the add form, and the two saves. Refresh tags: `listTag`
// (the search area of the add form) and `savingTag` (the save button of
// both forms); picking a test refreshes untagged.
class TestPricingController : public MyController {
    Q_OBJECT
public:
    static inline const QString listTag = QStringLiteral("tests_list");
    static inline const QString savingTag = QStringLiteral("adding_test");

    static inline const QString priceField = QStringLiteral("price");
    static inline const QString commissionField = QStringLiteral("commission_fies");
    static inline const QString fixedFeesField = QStringLiteral("fixed_fies");
    static inline const QString durationField = QStringLiteral("duration");
    static inline const QString instructionsField = QStringLiteral("instructions");
    static inline const QString savedMessage = QStringLiteral("Added Successfully");

    // `priceListId` is the list a test is added to (the add form's address
    // parameter; absent on the edit form); `page` the form's own entry on the
    // page stack. The repository comes from the service registry when none
    // is given.
    explicit TestPricingController(std::optional<QString> priceListId, const PageEntry *page = nullptr,
                                   std::shared_ptr<PriceListsRepository> repository = nullptr,
                                   QObject *parent = nullptr);
    ~TestPricingController() override;

    MyFormValidator *validator() { return &m_validator; }
    const std::optional<QString> &priceListId() const { return m_priceListId; }
    bool isSaving() const { return m_isSaving; }
    bool isSearching() const { return m_isSearching; }
    const std::optional<MasterTestModel> &pickedTest() const { return m_pickedTest; }

    // Registers the five fields afresh, empty, without labels (messages use
    // the capitalised field names).
    void onInit();
    // Writes a row's values into the fields: the text forms of its numbers
    // (1.0 shows as "1.0") and its instructions.
    void fillFrom(const TestPricingDataModel &row);

    // Sets or clears the picked test; the entered values stay.
    void pickMasterTest(std::optional<MasterTestModel> test);
    void onSearchingTests(const QString &text);

    // Sends the picked test's price in the list; on success closes the page
    // with the created record as the server returned it (a
    // TestPricingDataModelPtr). Ignored while a save runs (a second press
    // creates nothing) and without a picked test.
    QCoro::Task<void> addNewTestPricingInPriceList();
    // Sends the row with the entered values; on success writes them into
    // the row itself and closes the page. Ignored while a save runs.
    QCoro::Task<void> updateTestPricingData(TestPricingDataModelPtr row);

private:
    QString entered(const QString &field) const;
    // Not a coroutine: braced lists inside coroutines stop GCC 12.
    void setSaving(bool saving);

    MyFormValidator m_validator;
    std::shared_ptr<PriceListsRepository> m_repository;
    QPointer<const PageEntry> m_page;
    std::optional<QString> m_priceListId;
    bool m_isSaving = false;
    bool m_isSearching = false;
    std::optional<MasterTestModel> m_pickedTest;
};

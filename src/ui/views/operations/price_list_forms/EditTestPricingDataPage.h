#pragma once

#include "records/test_pricing_data_model/TestPricingDataModel.h"
#include "ui/views/operations/price_list_forms/TestPricingFormPage.h"

// Changes the price, fees, duration and instructions of one test of a price
// list: the row the details page shows (the page's argument, a
// TestPricingDataModelPtr). The inputs start with the row's values; a
// successful save writes the new values into that row and closes the page
// without a result.
class EditTestPricingDataPage : public TestPricingFormPage {
    Q_OBJECT
public:
    explicit EditTestPricingDataPage(TestPricingDataModelPtr row, const PageEntry *page = nullptr,
                                     QWidget *parent = nullptr);
    // Reads the row from the page's entry.
    explicit EditTestPricingDataPage(const PageEntry &page, QWidget *parent = nullptr);

    const TestPricingDataModelPtr &row() const { return m_row; }

private:
    void startSave() override;

    TestPricingDataModelPtr m_row;
};

#pragma once

#include "core/failures/NoParams.h"
#include "records/branch/BranchModel.h"
#include "records/price_list/PriceListModel.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class HttpModule;

// One page of a price list's test prices and the count of all of them.
using TestPricingPage = std::pair<QList<TestPricingDataModel>, qint64>;

// Price lists and their test prices on the platform server. Every call
// sends one request; errors of the HTTP module and of reading the answer
// reach the caller as exceptions.
class PriceListsRemoteDataSource : public std::enable_shared_from_this<PriceListsRemoteDataSource> {
public:
    explicit PriceListsRemoteDataSource(std::shared_ptr<HttpModule> httpModule);

    // The lists of one workspace, in the server's order, with branchesIds
    // filled from their branches.
    QCoro::Task<QList<PriceListModel>> getPriceListForWorkspace(QString workspaceId);
    QCoro::Task<PriceListModel> getSpecificPriceList(QString priceListId);
    // The created list as the server answers it (branchesIds stays empty).
    QCoro::Task<PriceListModel> createPriceList(PriceListModel model);
    QCoro::Task<NoParams> updateSpecificPriceList(PriceListModel model);
    // Pages are numbered from 0.
    QCoro::Task<TestPricingPage> getTestsPricingDataForSpecificPriceList(int page, QString priceListId);
    QCoro::Task<QList<TestPricingDataModel>> searchForTestInPriceList(QString priceListId, QString query);
    QCoro::Task<TestPricingDataModel> addNewTestPricingInPriceList(TestPricingDataModel model);
    QCoro::Task<NoParams> updateTestsPricingData(TestPricingDataModel model);
    QCoro::Task<QList<BranchModelPtr>> getAllPlatformBranches(int page);

    // The body of the add and update calls: "analysisId" (the test's id),
    // "priceListId", then the pricing's own keys.
    static nlohmann::ordered_json pricingBody(const TestPricingDataModel &model);

private:
    std::shared_ptr<HttpModule> m_httpModule;
};

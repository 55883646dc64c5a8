#pragma once

#include "core/data/price_lists/data_sources/PriceListsRemoteDataSource.h"
#include "core/failures/NoParams.h"
#include "core/failures/Result.h"

#include <memory>

class ExcelHelper;

// Price list calls as results: every error of the data source or of the
// workbook upload becomes a Failure with the error's text; nothing is
// thrown.
class PriceListsRepository : public std::enable_shared_from_this<PriceListsRepository> {
public:
    PriceListsRepository(std::shared_ptr<PriceListsRemoteDataSource> remoteDataSource,
                         std::shared_ptr<ExcelHelper> excelHelper);

    QCoro::Task<Result<QList<PriceListModel>>> getPriceListForWorkspace(QString workspaceId);
    QCoro::Task<Result<PriceListModel>> getSpecificPriceList(QString priceListId);
    QCoro::Task<Result<PriceListModel>> createPriceList(PriceListModel model);
    // The empty text on success.
    QCoro::Task<Result<QString>> updateSpecificPriceList(PriceListModel model);
    QCoro::Task<Result<TestPricingPage>> getTestsPricingDataForSpecificPriceList(int page,
                                                                                 QString priceListId);
    QCoro::Task<Result<QList<TestPricingDataModel>>> searchForTestInPriceList(QString priceListId,
                                                                              QString query);
    QCoro::Task<Result<TestPricingDataModel>> addNewTestPricingInPriceList(TestPricingDataModel model);
    QCoro::Task<Result<NoParams>> updateTestPricingData(TestPricingDataModel model);
    QCoro::Task<Result<QList<BranchModelPtr>>> getAllPlatformBranches(int page);
    // Uploads an edited price list workbook; the empty text on success.
    QCoro::Task<Result<QString>> importPriceListExcelFile(QString filePath, QString priceListId);

private:
    std::shared_ptr<PriceListsRemoteDataSource> m_remoteDataSource;
    std::shared_ptr<ExcelHelper> m_excelHelper;
};

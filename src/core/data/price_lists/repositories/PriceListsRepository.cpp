#include "core/data/price_lists/repositories/PriceListsRepository.h"

#include "core/config/helpers/ExcelHelper.h"
#include "core/failures/NoParams.h"

PriceListsRepository::PriceListsRepository(std::shared_ptr<PriceListsRemoteDataSource> remoteDataSource,
                                           std::shared_ptr<ExcelHelper> excelHelper)
    : m_remoteDataSource(std::move(remoteDataSource))
    , m_excelHelper(std::move(excelHelper)) {}

QCoro::Task<Result<QList<PriceListModel>>>
PriceListsRepository::getPriceListForWorkspace(QString workspaceId) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getPriceListForWorkspace(std::move(workspaceId)));
}

QCoro::Task<Result<PriceListModel>> PriceListsRepository::getSpecificPriceList(QString priceListId) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getSpecificPriceList(std::move(priceListId)));
}

QCoro::Task<Result<PriceListModel>> PriceListsRepository::createPriceList(PriceListModel model) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->createPriceList(std::move(model)));
}

QCoro::Task<Result<QString>> PriceListsRepository::updateSpecificPriceList(PriceListModel model) {
    const auto self = shared_from_this();
    co_return co_await toResult(
        emptyTextAfter(m_remoteDataSource->updateSpecificPriceList(std::move(model))));
}

QCoro::Task<Result<TestPricingPage>>
PriceListsRepository::getTestsPricingDataForSpecificPriceList(int page, QString priceListId) {
    const auto self = shared_from_this();
    co_return co_await toResult(
        m_remoteDataSource->getTestsPricingDataForSpecificPriceList(page, std::move(priceListId)));
}

QCoro::Task<Result<QList<TestPricingDataModel>>>
PriceListsRepository::searchForTestInPriceList(QString priceListId, QString query) {
    const auto self = shared_from_this();
    co_return co_await toResult(
        m_remoteDataSource->searchForTestInPriceList(std::move(priceListId), std::move(query)));
}

QCoro::Task<Result<TestPricingDataModel>>
PriceListsRepository::addNewTestPricingInPriceList(TestPricingDataModel model) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->addNewTestPricingInPriceList(std::move(model)));
}

QCoro::Task<Result<NoParams>> PriceListsRepository::updateTestPricingData(TestPricingDataModel model) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateTestsPricingData(std::move(model)));
}

QCoro::Task<Result<QList<BranchModelPtr>>> PriceListsRepository::getAllPlatformBranches(int page) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getAllPlatformBranches(page));
}

QCoro::Task<Result<QString>> PriceListsRepository::importPriceListExcelFile(QString filePath,
                                                                            QString priceListId) {
    const auto self = shared_from_this();
    co_return co_await toResult(emptyTextAfter(m_excelHelper->importExcelFile(
        std::move(filePath), ExcelFileType::PriceList, std::move(priceListId))));
}

#include "core/data/master_test_data/repositories/MasterTestRepository.h"

#include "core/config/helpers/ExcelHelper.h"
#include "core/failures/NoParams.h"

MasterTestRepository::MasterTestRepository(std::shared_ptr<MasterTestRemoteDataSource> remoteDataSource,
                                           std::shared_ptr<ExcelHelper> excelHelper)
    : m_remoteDataSource(std::move(remoteDataSource))
    , m_excelHelper(std::move(excelHelper)) {}

QCoro::Task<Result<MasterTestsPage>> MasterTestRepository::getTests(int page) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getTests(page));
}

QCoro::Task<Result<QList<MasterTestModel>>> MasterTestRepository::searchForTests(QString query) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->searchForTests(std::move(query)));
}

QCoro::Task<Result<QString>> MasterTestRepository::createMasterTest(QString name) {
    const auto self = shared_from_this();
    co_return co_await toResult(emptyTextAfter(m_remoteDataSource->createMasterTest(std::move(name))));
}

QCoro::Task<Result<QString>> MasterTestRepository::changeTextActivationValue(MasterTestModel model) {
    const auto self = shared_from_this();
    co_return co_await toResult(
        emptyTextAfter(m_remoteDataSource->changeTextActivationValue(std::move(model))));
}

QCoro::Task<Result<QString>> MasterTestRepository::importPriceListExcelFile(QString filePath) {
    const auto self = shared_from_this();
    co_return co_await toResult(emptyTextAfter(
        m_excelHelper->importExcelFile(std::move(filePath), ExcelFileType::MasterTest, std::nullopt)));
}

#pragma once

#include "core/data/master_test_data/data_sources/MasterTestRemoteDataSource.h"
#include "core/failures/Result.h"

#include <memory>

class ExcelHelper;

// Catalogue calls as results: every error becomes a Failure with the
// error's text; nothing is thrown.
class MasterTestRepository : public std::enable_shared_from_this<MasterTestRepository> {
public:
    MasterTestRepository(std::shared_ptr<MasterTestRemoteDataSource> remoteDataSource,
                         std::shared_ptr<ExcelHelper> excelHelper);

    QCoro::Task<Result<MasterTestsPage>> getTests(int page);
    QCoro::Task<Result<QList<MasterTestModel>>> searchForTests(QString query);
    // The empty text on success.
    QCoro::Task<Result<QString>> createMasterTest(QString name);
    // The empty text on success.
    QCoro::Task<Result<QString>> changeTextActivationValue(MasterTestModel model);
    // Uploads an edited master tests workbook (the catalogue's import, despite
    // the name); the empty text on success.
    QCoro::Task<Result<QString>> importPriceListExcelFile(QString filePath);

private:
    std::shared_ptr<MasterTestRemoteDataSource> m_remoteDataSource;
    std::shared_ptr<ExcelHelper> m_excelHelper;
};

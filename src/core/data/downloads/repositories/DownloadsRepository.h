#pragma once

#include "core/failures/NoParams.h"
#include "core/failures/Result.h"
#include "records/download/DownloadItem.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class CancelToken;
class DownloadsLocalDataSource;
class ExcelHelper;

// Runs the Excel exports of the downloads manager and keeps their history.
// Every operation gives a Result and never throws.
//
// After a transfer the entry's record is stored with its path; when no
// folder was chosen the record is stored as failed, without a path, and the
// export fails with "Could not save file". A transfer that fails stores
// nothing.
// The cancel token, when given, aborts the transfer.
class DownloadsRepository : public std::enable_shared_from_this<DownloadsRepository> {
public:
    static constexpr auto kCouldNotSave = "Could not save file";

    DownloadsRepository(std::shared_ptr<ExcelHelper> excelHelper,
                        std::shared_ptr<DownloadsLocalDataSource> localDataSource);

    // The saved file's path on success.
    QCoro::Task<Result<QString>> exportMasterTestsExcelFile(DownloadItem entry,
                                                            std::shared_ptr<CancelToken> cancelToken = {});
    QCoro::Task<Result<QString>> exportPriceListExcelFile(DownloadItem item, QString priceListId,
                                                          std::shared_ptr<CancelToken> cancelToken = {});
    // The orders of the workspace from startDate to endDate.
    QCoro::Task<Result<QString>> exportOrders(DownloadItem entry, QDate startDate, QDate endDate,
                                              QString workspaceId,
                                              std::shared_ptr<CancelToken> cancelToken = {});
    QCoro::Task<Result<QList<DownloadItem>>> getDownloadsHistory();
    // Removes the stored record of the item, if any.
    QCoro::Task<Result<NoParams>> deleteDownloadItem(DownloadItem item);

private:
    // Stores the entry with the transfer's path and gives that path; throws
    // "Could not save file" when no folder was chosen.
    QCoro::Task<QString> saveExport(DownloadItem entry, QCoro::Task<std::optional<QString>> transfer);

    std::shared_ptr<ExcelHelper> m_excelHelper;
    std::shared_ptr<DownloadsLocalDataSource> m_localDataSource;
};

/*
 * Runs each export in two steps: the helper's transfer, then a history record written through the
 * local data source. The three export methods differ only in the helper call they build; each
 * hands that task to saveExport, which awaits it and settles the entry's path and failure text.
 * Inside, failures travel as exceptions, and toResult turns them into a Result at the public
 * methods.
 */
#include "core/data/downloads/repositories/DownloadsRepository.h"

#include "core/config/helpers/ExcelHelper.h"
#include "core/data/downloads/data_sources/DownloadsLocalDataSource.h"
#include "records/exceptions/AppException.h"

DownloadsRepository::DownloadsRepository(std::shared_ptr<ExcelHelper> excelHelper,
                                         std::shared_ptr<DownloadsLocalDataSource> localDataSource)
    : m_excelHelper(std::move(excelHelper))
    , m_localDataSource(std::move(localDataSource)) {}

QCoro::Task<QString> DownloadsRepository::saveExport(DownloadItem entry,
                                                     QCoro::Task<std::optional<QString>> transfer) {
    // Holds the repository alive across the awaits, as m_localDataSource is used after the
    // transfer. The object must therefore be owned by a shared_ptr, or shared_from_this throws.
    const auto self = shared_from_this();
    const std::optional<QString> path = co_await std::move(transfer);
    entry.path = path;
    // Without a folder nothing was saved: the record keeps the failure, so
    // that the history never shows it as downloaded.
    if (!path)
        entry.failedMsg = QString::fromLatin1(kCouldNotSave);
    // Saved before the throw below, since throwing first would lose the failed record. If the save
    // itself throws, the export fails with that error although the file may already be written.
    co_await m_localDataSource->saveDownloadData(entry);
    if (!path)
        throw AppException(QString::fromLatin1(kCouldNotSave));
    QString saved = *path;
    co_return saved;
}

QCoro::Task<Result<QString>>
DownloadsRepository::exportMasterTestsExcelFile(DownloadItem entry,
                                                std::shared_ptr<CancelToken> cancelToken) {
    const auto self = shared_from_this();
    // Copied before the entry is moved: the order in which call arguments are evaluated is not
    // fixed, so reading entry.fileName inside the call could find it emptied.
    const QString fileName = entry.fileName;
    co_return co_await toResult(
        saveExport(std::move(entry), m_excelHelper->exportExcelFile(fileName, ExcelFileType::MasterTest,
                                                                    std::nullopt, std::move(cancelToken))));
}

QCoro::Task<Result<QString>>
DownloadsRepository::exportPriceListExcelFile(DownloadItem item, QString priceListId,
                                              std::shared_ptr<CancelToken> cancelToken) {
    const auto self = shared_from_this();
    const QString fileName = item.fileName;
    co_return co_await toResult(saveExport(
        std::move(item), m_excelHelper->exportExcelFile(fileName, ExcelFileType::PriceList,
                                                        std::move(priceListId), std::move(cancelToken))));
}

QCoro::Task<Result<QString>> DownloadsRepository::exportOrders(DownloadItem entry, QDate startDate,
                                                               QDate endDate, QString workspaceId,
                                                               std::shared_ptr<CancelToken> cancelToken) {
    const auto self = shared_from_this();
    const QString fileName = entry.fileName;
    co_return co_await toResult(saveExport(
        std::move(entry), m_excelHelper->exportOrders(startDate, endDate, fileName, std::move(workspaceId),
                                                      std::move(cancelToken))));
}

QCoro::Task<Result<QList<DownloadItem>>> DownloadsRepository::getDownloadsHistory() {
    const auto self = shared_from_this();
    co_return co_await toResult(m_localDataSource->getAllDownloads());
}

QCoro::Task<Result<NoParams>> DownloadsRepository::deleteDownloadItem(DownloadItem item) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_localDataSource->deleteDownloadData(std::move(item)));
}

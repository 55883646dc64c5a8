#pragma once

#include "core/config/helpers/ExcelHelper.h"
#include "core/network/http/HttpTypes.h"

#include <memory>

class FileDialogs;
class HttpModule;

// The workbook transfers of the console, through the platform server's
// module. Exports stream the answer into a temporary file beside the target
// and rename it into place only when the whole workbook has arrived, so a
// large export never sits whole in memory and a failed one leaves nothing
// under the final name.
class MobileExcelHelper : public ExcelHelper, public std::enable_shared_from_this<MobileExcelHelper> {
public:
    // exportReceiveTimeoutMs: how long an export may stay silent while the
    // server builds the workbook (a test with its own server gives less).
    MobileExcelHelper(std::shared_ptr<HttpModule> httpModule, std::shared_ptr<FileDialogs> fileDialogs,
                      int exportReceiveTimeoutMs = kExportReceiveTimeoutMs);

    QCoro::Task<std::optional<QString>> pickFolder() override;
    QCoro::Task<std::optional<QString>> exportExcelFile(QString fileName, ExcelFileType type,
                                                        std::optional<QString> productId,
                                                        std::shared_ptr<CancelToken> cancelToken) override;
    QCoro::Task<void> exportExcelFileTo(QString path, ExcelFileType type, std::optional<QString> productId,
                                        std::shared_ptr<CancelToken> cancelToken) override;
    QCoro::Task<std::optional<QString>> exportOrders(QDate startDate, QDate endDate, QString fileName,
                                                     QString workspaceId,
                                                     std::shared_ptr<CancelToken> cancelToken) override;
    QCoro::Task<NoParams> importExcelFile(QString filePath, ExcelFileType type,
                                          std::optional<QString> productId) override;

    // folder + "/" + fileName + ".xlsx". Separators and control characters in
    // fileName (which comes from names typed by users) become "_", so the
    // file always lands directly in the chosen folder.
    static QString savePath(const QString &folder, const QString &fileName);

private:
    // Posts the export request and streams its answer into path.
    QCoro::Task<void> download(QString path, QString apiPath, HttpBody body,
                               std::shared_ptr<CancelToken> cancelToken);

    std::shared_ptr<HttpModule> m_httpModule;
    std::shared_ptr<FileDialogs> m_fileDialogs;
    int m_exportReceiveTimeoutMs;
};

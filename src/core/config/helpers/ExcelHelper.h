#pragma once

#include "core/config/helpers/ExcelFileType.h"
#include "core/failures/NoParams.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class CancelToken;

// Moves workbooks between the console and the server: exports are saved
// into a folder that the user picks, imports upload a chosen workbook. The
// server builds and reads the workbooks; the console only moves bytes.
//
// Several exports may run at once, so the folder picked for an export is
// kept by that export alone: there is no "current folder" shared between
// them.
class ExcelHelper {
public:
    static constexpr auto kMediaType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    static constexpr auto kFileExtension = ".xlsx";
    // Exports can take minutes while the server builds the workbook.
    static constexpr int kExportReceiveTimeoutMs = 6 * 60 * 1000;

    virtual ~ExcelHelper() = default;

    // Shows the folder chooser: the chosen folder, or std::nullopt when the
    // user dismisses it.
    virtual QCoro::Task<std::optional<QString>> pickFolder() = 0;

    // Asks for a folder, then downloads the workbook of `type` (and of
    // `productId`, when given) into it as fileName + ".xlsx", replacing a
    // file of that name. The saved file's path, or std::nullopt without any
    // request when no folder was chosen. A failed or cancelled transfer
    // leaves no file under that name.
    virtual QCoro::Task<std::optional<QString>> exportExcelFile(QString fileName, ExcelFileType type,
                                                                std::optional<QString> productId,
                                                                std::shared_ptr<CancelToken> cancelToken) = 0;
    // Downloads the workbook of `type` (and of `productId`, when given) into
    // `path` without asking for a folder: the same request as
    // exportExcelFile, for a workbook the console reads itself. A failed or
    // cancelled transfer throws and leaves no file at `path`.
    virtual QCoro::Task<void> exportExcelFileTo(QString path, ExcelFileType type,
                                                std::optional<QString> productId,
                                                std::shared_ptr<CancelToken> cancelToken) = 0;
    // The same for the orders of one workspace between two days.
    virtual QCoro::Task<std::optional<QString>> exportOrders(QDate startDate, QDate endDate, QString fileName,
                                                             QString workspaceId,
                                                             std::shared_ptr<CancelToken> cancelToken) = 0;
    // Uploads the workbook at filePath; the server applies it.
    virtual QCoro::Task<NoParams> importExcelFile(QString filePath, ExcelFileType type,
                                                  std::optional<QString> productId) = 0;
};

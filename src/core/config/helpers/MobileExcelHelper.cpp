#include "core/config/helpers/MobileExcelHelper.h"

#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/RememberedFolders.h"
#include "core/network/http/HttpModule.h"
#include "core/services/LocalStorage.h"
#include "core/utils/Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// The form of a workbook export: "type", then "productId" when there is one.
MultipartBody exportForm(ExcelFileType type, const std::optional<QString> &productId) {
    MultipartBody body;
    body.parts.append(MultipartPart{"type", excelFileTypeName(type).toUtf8(), std::nullopt, std::nullopt});
    if (productId)
        body.parts.append(MultipartPart{"productId", productId->toUtf8(), std::nullopt, std::nullopt});
    return body;
}

nlohmann::ordered_json ordersExportBody(const QDate &startDate, const QDate &endDate,
                                        const QString &workspaceId) {
    nlohmann::ordered_json body;
    body["startDate"] = Utils::formatToYMD(startDate.startOfDay()).toStdString();
    body["endDate"] = Utils::formatToYMD(endDate.startOfDay()).toStdString();
    body["workspaceId"] = workspaceId.toStdString();
    return body;
}

} // namespace

MobileExcelHelper::MobileExcelHelper(std::shared_ptr<HttpModule> httpModule,
                                     std::shared_ptr<FileDialogs> fileDialogs, int exportReceiveTimeoutMs)
    : m_httpModule(std::move(httpModule))
    , m_fileDialogs(std::move(fileDialogs))
    , m_exportReceiveTimeoutMs(exportReceiveTimeoutMs) {}

QString MobileExcelHelper::savePath(const QString &folder, const QString &fileName) {
    QString safeName = fileName;
    for (QChar &c : safeName) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    }
    return QDir(folder).filePath(safeName + QLatin1String(kFileExtension));
}

QCoro::Task<std::optional<QString>> MobileExcelHelper::pickFolder() {
    const auto self = shared_from_this();
    const RememberedFolders folders(LocalStorage::preferences());
    const QString start = folders.startFolder(RememberedFolders::Purpose::exports);
    std::optional<QString> folder = co_await m_fileDialogs->pickFolderIn(start);
    if (folder)
        folders.remember(RememberedFolders::Purpose::exports, *folder);
    co_return folder;
}

QCoro::Task<std::optional<QString>>
MobileExcelHelper::exportExcelFile(QString fileName, ExcelFileType type, std::optional<QString> productId,
                                   std::shared_ptr<CancelToken> cancelToken) {
    const auto self = shared_from_this();
    const std::optional<QString> folder = co_await pickFolder();
    if (!folder)
        co_return std::nullopt;
    QString path = savePath(*folder, fileName);
    HttpBody body = exportForm(type, productId);
    co_await download(path, QStringLiteral("/excel/export"), std::move(body), std::move(cancelToken));
    co_return std::optional<QString>(path);
}

QCoro::Task<void> MobileExcelHelper::exportExcelFileTo(QString path, ExcelFileType type,
                                                       std::optional<QString> productId,
                                                       std::shared_ptr<CancelToken> cancelToken) {
    const auto self = shared_from_this();
    HttpBody body = exportForm(type, productId);
    co_await download(path, QStringLiteral("/excel/export"), std::move(body), std::move(cancelToken));
}

QCoro::Task<std::optional<QString>>
MobileExcelHelper::exportOrders(QDate startDate, QDate endDate, QString fileName, QString workspaceId,
                                std::shared_ptr<CancelToken> cancelToken) {
    const auto self = shared_from_this();
    const std::optional<QString> folder = co_await pickFolder();
    if (!folder)
        co_return std::nullopt;
    QString path = savePath(*folder, fileName);
    HttpBody body = ordersExportBody(startDate, endDate, workspaceId);
    co_await download(path, QStringLiteral("/api/admin/orders/export"), std::move(body),
                      std::move(cancelToken));
    co_return std::optional<QString>(path);
}

QCoro::Task<void> MobileExcelHelper::download(QString path, QString apiPath, HttpBody body,
                                              std::shared_ptr<CancelToken> cancelToken) {
    const auto self = shared_from_this();
    PostOptions options;
    options.canParseResponse = false;
    options.responseType = ResponseType::file;
    options.downloadPath = path;
    options.receiveTimeoutMs = m_exportReceiveTimeoutMs;
    options.cancelToken = std::move(cancelToken);
    co_await m_httpModule->post(apiPath, std::move(body), options);
}

QCoro::Task<NoParams> MobileExcelHelper::importExcelFile(QString filePath, ExcelFileType type,
                                                         std::optional<QString> productId) {
    const auto self = shared_from_this();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot read the file %1: %2").arg(filePath, file.errorString()).toStdString());
    MultipartBody body;
    body.parts.append(MultipartPart{"file", file.readAll(), QFileInfo(filePath).fileName().toUtf8(),
                                    QByteArray(kMediaType)});
    file.close();
    body.parts.append(MultipartPart{"type", excelFileTypeName(type).toUtf8(), std::nullopt, std::nullopt});
    if (productId)
        body.parts.append(MultipartPart{"productId", productId->toUtf8(), std::nullopt, std::nullopt});

    PostOptions options;
    options.canParseResponse = false;
    co_await m_httpModule->post(QStringLiteral("/excel/import"), std::move(body), options);
    co_return NoParams();
}

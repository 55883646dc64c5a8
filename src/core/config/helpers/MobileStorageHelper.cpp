#include "core/config/helpers/MobileStorageHelper.h"

#include "core/network/http/HttpModule.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

QByteArray MobileStorageHelper::metadata(const QString &bucketName, const QString &path) {
    nlohmann::ordered_json document;
    document["bucketName"] = bucketName.toStdString();
    document["path"] = path.toStdString();
    return QByteArray::fromStdString(document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

QCoro::Task<QString> MobileStorageHelper::uploadToStorage(QString filePath, QString bucketName,
                                                          QString path) {
    const auto self = shared_from_this();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot read the file %1: %2").arg(filePath, file.errorString()).toStdString());
    MultipartBody body;
    body.parts.append(MultipartPart{"file", file.readAll(), QFileInfo(filePath).fileName().toUtf8(),
                                    QByteArray("application/octet-stream")});
    body.parts.append(
        MultipartPart{"metadata", metadata(bucketName, path), std::nullopt, QByteArray("application/json")});
    file.close();

    const nlohmann::json answer =
        co_await m_module->post(QStringLiteral("/storage/upload_file"), std::move(body));
    const auto code = answer.find("code");
    if (code == answer.end() || !code->is_number_integer())
        throw std::runtime_error("The upload answer has no integer \"code\".");
    if (code->get<std::int64_t>() != 201)
        throw std::runtime_error("Exception: Failed to upload file !");
    const auto message = answer.find("message");
    if (message == answer.end() || !message->is_string())
        throw std::runtime_error("The upload answer has no text \"message\".");
    co_return QString::fromStdString(message->get<std::string>());
}

#pragma once

#include "core/config/helpers/StorageHelper.h"

#include <memory>

class HttpModule;

// Uploads through the asset service: a multipart form with the file and a
// JSON metadata part naming the bucket and the folder.
class MobileStorageHelper : public StorageHelper, public std::enable_shared_from_this<MobileStorageHelper> {
public:
    explicit MobileStorageHelper(std::shared_ptr<HttpModule> assetModule)
        : m_module(std::move(assetModule)) {}

    QCoro::Task<QString> uploadToStorage(QString filePath, QString bucketName, QString path) override;

    // {"bucketName":"...","path":"..."} with no blanks, properly escaped.
    static QByteArray metadata(const QString &bucketName, const QString &path);

private:
    std::shared_ptr<HttpModule> m_module;
};

#pragma once

#include "core/config/helpers/StorageHelper.h"

#include <memory>

// The shared upload operation of every holder of a storage helper.
class StorageServiceMixin {
public:
    explicit StorageServiceMixin(std::shared_ptr<StorageHelper> storageHelper)
        : m_storageHelper(std::move(storageHelper)) {}

    QCoro::Task<QString> uploadToStorage(QString filePath, QString bucketName, QString path) {
        return m_storageHelper->uploadToStorage(std::move(filePath), std::move(bucketName), std::move(path));
    }

protected:
    std::shared_ptr<StorageHelper> m_storageHelper;
};

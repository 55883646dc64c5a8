#pragma once

#include <QCoroTask>
#include <QString>

// Uploads a local file into object storage and gives back its address.
class StorageHelper {
public:
    virtual ~StorageHelper() = default;
    virtual QCoro::Task<QString> uploadToStorage(QString filePath, QString bucketName, QString path) = 0;
};

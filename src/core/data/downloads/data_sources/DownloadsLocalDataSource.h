#pragma once

#include "core/config/env/Env.h"
#include "core/failures/NoParams.h"
#include "records/download/DownloadItem.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class BoxStoreClient;

// The history of finished downloads in the box store: one record per
// download under its id, kept across runs (signing out does not clear it).
// Creating the data source registers the DownloadItem codec, which every
// read and write of the history needs.
class DownloadsLocalDataSource : public std::enable_shared_from_this<DownloadsLocalDataSource> {
public:
    explicit DownloadsLocalDataSource(std::shared_ptr<BoxStoreClient> database,
                                      QString box = Env::downloadsBox());

    // Writes the record under item.id, replacing one of the same id.
    QCoro::Task<NoParams> saveDownloadData(DownloadItem item);
    // Removes the record under item.id, if there is one.
    QCoro::Task<NoParams> deleteDownloadData(DownloadItem item);
    // Every stored record.
    QCoro::Task<QList<DownloadItem>> getAllDownloads();

private:
    std::shared_ptr<BoxStoreClient> m_database;
    QString m_box;
};

#include "core/data/downloads/data_sources/DownloadsLocalDataSource.h"

#include "core/codecs/download/DownloadCodecs.h"
#include "core/database/BoxStoreClient.h"

DownloadsLocalDataSource::DownloadsLocalDataSource(std::shared_ptr<BoxStoreClient> database, QString box)
    : m_database(std::move(database))
    , m_box(std::move(box)) {
    registerDownloadCodecs(m_database->registry());
}

QCoro::Task<NoParams> DownloadsLocalDataSource::saveDownloadData(DownloadItem item) {
    const auto self = shared_from_this();
    const QString key = item.id;
    co_await m_database->writeData<DownloadItem>(m_box, std::move(item), key);
    // Writes leave the box open for single records, and a box open that way
    // refuses the whole-box read of the history (made again whenever a new
    // downloads list starts, e.g. after signing in again): close it.
    m_database->closeBox(m_box);
    co_return NoParams();
}

QCoro::Task<NoParams> DownloadsLocalDataSource::deleteDownloadData(DownloadItem item) {
    const auto self = shared_from_this();
    co_await m_database->deleteData(m_box, item.id);
    m_database->closeBox(m_box);
    co_return NoParams();
}

QCoro::Task<QList<DownloadItem>> DownloadsLocalDataSource::getAllDownloads() {
    const auto self = shared_from_this();
    QList<DownloadItem> items = co_await m_database->readListOfData<DownloadItem>(m_box);
    co_return items;
}

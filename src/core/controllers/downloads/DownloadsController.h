#pragma once

#include "core/controllers/MyController.h"
#include "core/controllers/downloads/DownloadItemTimer.h"
#include "core/failures/Result.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class DownloadsRepository;
class FileOpener;

// The Excel downloads of the whole window: the history of earlier runs and
// the exports started in this one, each with its estimated progress. One
// instance serves every downloads bar (the first bar registers it) and the
// pages that start exports; it lives until sign-out.
//
// Refresh tags: `downloadsTag` for the list and its count, and each entry's
// id for that entry's row (once a second while it runs).
class DownloadsController : public MyController {
    Q_OBJECT
public:
    static inline const QString downloadsTag = QStringLiteral("downloads");
    static constexpr int kMasterTestsEstimateSeconds = 60;
    static constexpr int kPriceListEstimateSeconds = DownloadItemTimer::kDefaultEstimateSeconds;

    using Entry = std::shared_ptr<DownloadItemTimer>;
    using Clock = std::function<QDateTime()>;

    // The repository comes from the service registry when none is given;
    // `clock` gives the time that names the exports (the local time when
    // none is given). Starts loading the history.
    explicit DownloadsController(std::shared_ptr<FileOpener> opener,
                                 std::shared_ptr<DownloadsRepository> repository = nullptr, Clock clock = {},
                                 QObject *parent = nullptr);
    // Aborts the transfers still running.
    ~DownloadsController() override;

    // Oldest first: the history, then this run's exports in start order.
    const QList<Entry> &downloads() const { return m_downloads; }
    int runningCount() const;
    // Completes once the history has been read (or could not be).
    QCoro::Task<void> getDownloadsHistory();

    QCoro::Task<void> downloadMasterTestsExcelFile();
    QCoro::Task<void> downloadPriceListExcelFile(QString priceListId, QString priceListName);
    QCoro::Task<void> downloadOrdersExcelFile(QString workspaceId, QString workspaceName, QDate from,
                                              QDate to, int ordersCount);

    // Ends a running entry as cancelled and aborts its transfer; whatever
    // the transfer does afterwards is ignored.
    QCoro::Task<void> cancelDownload(Entry entry);
    // Opens a saved workbook in its default application.
    void openExcelFile(const std::optional<QString> &path);
    // Opens the folder that holds a saved workbook in the file manager.
    void openFolderOf(const QString &path);

    // The file address of a saved path (backslashes read as separators).
    static QUrl fileAddress(const QString &path);

Q_SIGNALS:
    // An export of this run ended on its own: saved or failed (a failure of
    // the server included), not cancelled here.
    void exportEnded(const DownloadsController::Entry &entry);

private:
    enum class Kind { masterTests, priceList, orders };
    struct Export {
        Kind kind = Kind::masterTests;
        QString productId;
        QString workspaceId;
        QDate from;
        QDate to;
    };

    QCoro::Task<void> runExport(Entry entry, Export request);
    static QCoro::Task<Result<QString>> transfer(std::shared_ptr<DownloadsRepository> repository,
                                                 DownloadItem item, Export request,
                                                 std::shared_ptr<CancelToken> token);
    Entry newEntry(const QString &fileName, const QString &id, int estimateSeconds);

    std::shared_ptr<FileOpener> m_opener;
    std::shared_ptr<DownloadsRepository> m_repository;
    Clock m_clock;
    QList<Entry> m_downloads;
};

/*
 * Runs the Excel exports and keeps the list of entries that shows them. Each export method reads
 * the clock once, builds an entry and hands it to runExport, which lists it, starts its timer,
 * awaits the repository call chosen by transfer and records the outcome. The entry is shared:
 * cancelDownload and the destructor cancel its token, and runExport checks for that after the
 * wait. Coroutines can resume after the controller is gone, so they hold their own repository
 * pointer and test a QPointer before touching members.
 */
#include "core/controllers/downloads/DownloadsController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/controllers/downloads/DownloadNaming.h"
#include "core/controllers/downloads/FileOpener.h"
#include "core/data/downloads/repositories/DownloadsRepository.h"
#include "core/network/http/CancelToken.h"
#include "core/services/SnackBarService.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace {

const QString kCancelled = QStringLiteral("Download Cancelled");
const QString kCannotOpen = QStringLiteral("File cannot be opened");

// The time part of an id ("LabA#2024-05-01T14:05:09.000"), which orders
// the history by start.
QString startOf(const QString &id) {
    // Searches from the end because the name in front may hold a '#' too. Without one the index is
    // -1, so mid(0) returns the whole id.
    return id.mid(id.lastIndexOf(QLatin1Char('#')) + 1);
}

} // namespace

DownloadsController::DownloadsController(std::shared_ptr<FileOpener> opener,
                                         std::shared_ptr<DownloadsRepository> repository, Clock clock,
                                         QObject *parent)
    : MyController(parent)
    , m_opener(std::move(opener))
    , m_repository(repository ? std::move(repository) : serviceLocator().get<DownloadsRepository>())
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
    // A QCoro task starts at once and runs on when its handle is dropped, so the constructor does
    // not wait; the history, once read, is announced by a refresh.
    [[maybe_unused]] auto loading = getDownloadsHistory();
}

// A suspended runExport still shares its entry, so after this it resumes, finds the entry
// cancelled and deletes the record without using the controller.
DownloadsController::~DownloadsController() {
    for (const Entry &entry : std::as_const(m_downloads)) {
        if (!entry->finished) {
            entry->disposeTimer();
            entry->cancellationToken->cancel();
        }
    }
}

int DownloadsController::runningCount() const {
    return int(std::count_if(m_downloads.cbegin(), m_downloads.cend(),
                             [](const Entry &entry) { return !entry->finished; }));
}

QCoro::Task<void> DownloadsController::getDownloadsHistory() {
    QPointer<DownloadsController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->getDownloadsHistory();
    if (!self || result.isFailure())
        co_return;
    QList<DownloadItem> items = result.value();
    // ISO 8601 text runs from the year down to the milliseconds, so comparing the strings orders
    // them by time; equal stamps keep the repository's order.
    std::stable_sort(items.begin(), items.end(), [](const DownloadItem &a, const DownloadItem &b) {
        return startOf(a.id) < startOf(b.id);
    });
    QList<Entry> history;
    for (DownloadItem &item : items) {
        // This run may already hold an entry of that id.
        const bool shown = std::any_of(m_downloads.cbegin(), m_downloads.cend(),
                                       [&](const Entry &entry) { return entry->id == item.id; });
        if (!shown)
            history.append(DownloadItemTimer::fromItem(std::move(item)));
    }
    // Exports started while the history was being read are already in the list, so the history
    // goes in front and they stay last.
    m_downloads = history + m_downloads;
    refresh({downloadsTag});
}

DownloadsController::Entry DownloadsController::newEntry(const QString &fileName, const QString &id,
                                                         int estimateSeconds) {
    return std::make_shared<DownloadItemTimer>(DownloadItem{fileName, id, std::nullopt, std::nullopt},
                                               estimateSeconds);
}

QCoro::Task<void> DownloadsController::downloadMasterTestsExcelFile() {
    const QDateTime now = m_clock();
    const QString name = QStringLiteral("MasterTests");
    Export request;
    request.kind = Kind::masterTests;
    return runExport(newEntry(name + DownloadNaming::timeStamp(now), DownloadNaming::id(name, now),
                              kMasterTestsEstimateSeconds),
                     request);
}

QCoro::Task<void> DownloadsController::downloadPriceListExcelFile(QString priceListId,
                                                                  QString priceListName) {
    const QDateTime now = m_clock();
    Export request;
    request.kind = Kind::priceList;
    request.productId = std::move(priceListId);
    // File name and id share one clock reading. "List A" on 2024-05-01 at 14:05:09 gives the file
    // ListA20240501140509 and the id ListA#2024-05-01T14:05:09.000. A name with Arabic letters
    // becomes "PriceList" in the file name only; the id keeps it.
    return runExport(newEntry(DownloadNaming::fileName(priceListName, QStringLiteral("PriceList"), now),
                              DownloadNaming::id(priceListName, now), kPriceListEstimateSeconds),
                     request);
}

QCoro::Task<void> DownloadsController::downloadOrdersExcelFile(QString workspaceId, QString workspaceName,
                                                               QDate from, QDate to, int ordersCount) {
    const QDateTime now = m_clock();
    Export request;
    request.kind = Kind::orders;
    request.workspaceId = std::move(workspaceId);
    request.from = from;
    request.to = to;
    return runExport(newEntry(DownloadNaming::fileName(workspaceName, QStringLiteral("Orders"), now),
                              DownloadNaming::id(workspaceName, now),
                              DownloadNaming::ordersEstimateSeconds(ordersCount)),
                     request);
}

QCoro::Task<Result<QString>> DownloadsController::transfer(std::shared_ptr<DownloadsRepository> repository,
                                                           DownloadItem item, Export request,
                                                           std::shared_ptr<CancelToken> token) {
    switch (request.kind) {
    case Kind::priceList:
        return repository->exportPriceListExcelFile(std::move(item), request.productId, std::move(token));
    case Kind::orders:
        return repository->exportOrders(std::move(item), request.from, request.to, request.workspaceId,
                                        std::move(token));
    // Leaves the switch for the return below it, so that every path returns a task.
    case Kind::masterTests:
        break;
    }
    return repository->exportMasterTestsExcelFile(std::move(item), std::move(token));
}

QCoro::Task<void> DownloadsController::runExport(Entry entry, Export request) {
    QPointer<DownloadsController> self(this);
    const auto repository = m_repository;
    m_downloads.append(entry);
    refresh({downloadsTag});
    const QString tag = entry->id;
    // Holds a guarded pointer and the id, not the entry, so a tick that comes after the controller
    // is gone does nothing.
    entry->startTimer([self, tag] {
        if (self)
            self->refresh({tag});
    });

    const DownloadItem item = entry->toItem();
    const Result<QString> result = co_await transfer(repository, item, request, entry->cancellationToken);

    // Tested before self, because the destructor cancels running entries too: their records must
    // also go, and this branch uses only locals.
    if (entry->isCancelled()) {
        // Cancelled (by the user or by sign-out) while the transfer ran: a
        // transfer that still ended, or a chooser that was dismissed, may
        // have stored its record meanwhile; a cancelled entry keeps none.
        const auto deleted = co_await repository->deleteDownloadItem(item);
        Q_UNUSED(deleted);
        co_return;
    }
    if (!self)
        co_return;
    // The time really taken replaces the estimate, on success and failure alike: an export
    // estimated at 60 s that ends after 42 s gets a total of 42.
    entry->totalNeededSeconds = entry->elapsedSeconds;
    if (result.isFailure()) {
        entry->failedMsg = result.failure().message;
        entry->disposeTimer();
        refresh({tag});
        SnackBarService::showError(result.failure().message);
        Q_EMIT exportEnded(entry);
    } else {
        const QString path = result.value();
        entry->failedMsg.reset();
        entry->path = path;
        refresh({tag});
        entry->disposeTimer();
        SnackBarService::showSuccess(QStringLiteral("Exported Successfully, you can find it at: \n") + path);
        // Emitted before the workbook is opened, so that a directly connected slot such as the one
        // in ExportNotifications tests whether the window is active before another application can
        // take the focus.
        Q_EMIT exportEnded(entry);
        openExcelFile(path);
    }
    refresh({downloadsTag});
}

QCoro::Task<void> DownloadsController::cancelDownload(Entry entry) {
    if (!entry || entry->finished)
        co_return;
    // The entry ends here, before anything is awaited, so that the
    // transfer's own outcome (which may arrive during the wait) finds it
    // cancelled.
    entry->cancellationToken->cancel();
    entry->disposeTimer();
    entry->failedMsg = kCancelled;
    entry->path.reset();
    refresh({entry->id, downloadsTag});
    SnackBarService::showSuccess(kCancelled);

    const auto repository = m_repository;
    // Removes the record without waiting for the transfer to stop. runExport deletes it once more
    // when the transfer returns, which covers a record stored after this call.
    const auto deleted = co_await repository->deleteDownloadItem(entry->toItem());
    Q_UNUSED(deleted);
}

QUrl DownloadsController::fileAddress(const QString &path) {
    // The copy is needed because replace changes the string in place and the caller's path is
    // const.
    return QUrl::fromLocalFile(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void DownloadsController::openFolderOf(const QString &path) {
    // Going through fileAddress turns backslashes into separators before the parent is taken:
    // /data/out\LabA.xlsx gives /data/out. Only the folder has to exist; the workbook itself may
    // have been moved or deleted.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(fileAddress(path).toLocalFile()).absolutePath());
    if (!QFileInfo(folder.toLocalFile()).isDir() || !m_opener || !m_opener->open(folder))
        SnackBarService::showError(kCannotOpen);
}

void DownloadsController::openExcelFile(const std::optional<QString> &path) {
    if (!path || path->isEmpty()) {
        SnackBarService::showError(kCannotOpen);
        return;
    }
    const QUrl address = fileAddress(*path);
    // The tests run left to right, so the opener is asked only about a file that exists, and each
    // way to fail ends in the same message.
    if (!address.isValid() || !QFileInfo::exists(address.toLocalFile()) || !m_opener ||
        !m_opener->open(address))
        SnackBarService::showError(kCannotOpen);
}

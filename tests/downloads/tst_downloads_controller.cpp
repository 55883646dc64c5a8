// The downloads manager without a screen: how exports are named and
// estimated, how a running entry counts, and how the entries end (saved,
// failed, cancelled) against a loopback server that sends slowly; the
// history after a restart in a new process; the controller going away while
// a transfer runs.
#include "../data_exchange/DataExchangeTestSupport.h"
#include "RecordingOpener.h"

#include "core/config/helpers/MobileExcelHelper.h"
#include "core/controllers/downloads/DownloadNaming.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/data/downloads/data_sources/DownloadsLocalDataSource.h"
#include "core/data/downloads/repositories/DownloadsRepository.h"
#include "core/database/BoxStoreClient.h"
#include "core/network/http/CancelToken.h"
#include "core/services/SnackBarService.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace dataexchange;

namespace {

const QString kBox = QStringLiteral("downloads-controller-test");
// Shared by restartShowsFinishedEntries(), which passes it to the child process, and main(), which
// recognises it.
const char *const kExportInChild = "--export-and-exit";
// Gives the stamp 20240501140509 in file names and 2024-05-01T14:05:09.000 in ids.
const QDateTime kNow(QDate(2024, 5, 1), QTime(14, 5, 9));
// 64 KiB of filler, which workbook() splits into 64 chunks of 1024 bytes. These tests never look
// inside it.
const QByteArray kWorkbook = QByteArray(64 * 1024, 'x');

// Every call makes a new client and a new key store; the folder is all that two calls have in
// common. Opening the same folder again therefore plays the next run of the program.
std::shared_ptr<BoxStoreClient> openStore(const QString &folder) {
    auto logger = std::make_shared<ConsoleLogger>();
    logger->setSink([](const QString &) {});
    BoxStoreClient::Options options;
    options.folder = folder;
    options.keyStore = std::make_shared<MemoryKeyStore>();
    return std::make_shared<BoxStoreClient>(logger, options);
}

// Answers the export quickly, or trickles it over about `slowMs`.
Reply workbook(int slowMs = 0) {
    Reply reply = Reply::json(kWorkbook);
    reply.contentType = ExcelHelper::kMediaType;
    if (slowMs > 0) {
        reply.chunkBytes = 1024;
        // The division drops the remainder: 4000 / 64 gives 62 ms, so 64 chunks take about 3968
        // ms, and 3000 gives 46 ms and about 2944 ms. A value from 1 to 63 would give an interval
        // of 0.
        reply.chunkIntervalMs = slowMs / 64;
    }
    return reply;
}

// A store, a loopback server, the real Excel helper and repository, and
// the controller over them.
struct Fixture : ServerFixture {
    // An empty script will do for tests that send no request. The history is loaded before the
    // constructor returns, so a test sees the stored entries at once.
    Fixture(const QString &storeFolder, ScriptedHttpServer::Script script)
        : ServerFixture(std::move(script)) {
        local = std::make_shared<DownloadsLocalDataSource>(openStore(storeFolder), kBox);
        repository = std::make_shared<DownloadsRepository>(
            std::make_shared<MobileExcelHelper>(module, dialogs), local);
        // The clock reads `now` on every call, so a test can move the time between two exports. It
        // captures `this`, so a fixture has to stay where it was built.
        controller = std::make_unique<DownloadsController>(opener, repository, [this] { return now; });
        QCoro::waitFor(controller->getDownloadsHistory());
        // Set after the history is loaded, so `snacks` holds just what the test itself causes.
        SnackBarService::setSink([this](const SnackBarService::Message &m) { snacks.append(m); });
    }
    // The sink is shared by the whole process and points into this fixture, so it is removed
    // before the members go.
    ~Fixture() { SnackBarService::setSink({}); }

    // This is not a coroutine; it passes on the controller's task. The export has therefore begun,
    // and its entry is listed, when this returns. A kind other than "orders" and "price list"
    // starts the master tests export.
    QCoro::Task<void> start(const QString &kind, const QString &name = QStringLiteral("Lab A"),
                            int ordersCount = 100) {
        if (kind == "orders")
            return controller->downloadOrdersExcelFile(QStringLiteral("w1"), name, QDate(2024, 5, 1),
                                                       QDate(2024, 6, 3), ordersCount);
        if (kind == "price list")
            return controller->downloadPriceListExcelFile(QStringLiteral("pl1"), name);
        return controller->downloadMasterTestsExcelFile();
    }

    // Reads the repository and not the controller, so it tells what a later run would find. A
    // failed entry reads "<id> failed: <message>", a saved one is the bare id.
    QStringList storedIds() {
        const auto result = run(repository->getDownloadsHistory());
        QStringList ids;
        for (const DownloadItem &d : result.value())
            ids.append(d.id + (d.failedMsg ? " failed: " + *d.failedMsg : QString()));
        return ids;
    }

    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<DownloadsLocalDataSource> local;
    std::shared_ptr<DownloadsRepository> repository;
    // Starts at kNow; exportAndExit() sets it back by a minute for its first export.
    QDateTime now = kNow;
    // Declared after the opener, the repository and `now`, so it is destroyed before them. As a
    // pointer it can also be dropped in the middle of a test.
    std::unique_ptr<DownloadsController> controller;
    QList<SnackBarService::Message> snacks;
};

// Waits on the event loop until `done` holds or the time is up.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10000) {
    // Events are handled while waiting, so timers and network replies go on. It returns false when
    // the time runs out, so callers check the result.
    return QTest::qWaitFor(done, timeoutMs);
}

// Holds the transfer until released, then reports a saved file whatever
// happened to the cancel token: an outcome that arrives late.
class LateExcelHelper : public ExcelHelper {
public:
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return QStringLiteral("/tmp"); }
    QCoro::Task<std::optional<QString>> exportExcelFile(QString fileName, ExcelFileType,
                                                        std::optional<QString>,
                                                        std::shared_ptr<CancelToken>) override {
        // The timer must already be running, since QCoro does not suspend on an inactive one. The
        // test starts it long and later restarts it short.
        co_await &release;
        // Just a path is reported; no file is written.
        co_return QDir(folder).filePath(fileName + ".xlsx");
    }
    // Not used by these tests: the downloads bar never reads a workbook itself.
    QCoro::Task<void> exportExcelFileTo(QString, ExcelFileType, std::optional<QString>,
                                        std::shared_ptr<CancelToken>) override {
        co_return;
    }
    QCoro::Task<std::optional<QString>> exportOrders(QDate, QDate, QString, QString,
                                                     std::shared_ptr<CancelToken>) override {
        co_return std::nullopt;
    }
    QCoro::Task<NoParams> importExcelFile(QString, ExcelFileType, std::optional<QString>) override {
        co_return NoParams();
    }
    QTimer release;
    // Where the reported file is said to be. The test sets it before it starts the export.
    QString folder;
};

} // namespace

class TestDownloadsController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void estimate_data();
    void estimate();
    void naming_data();
    void naming();
    void runningEntryTicksOnlyItsOwnRow();
    void savedExportOpensItsFile();
    void cancelMidTransfer_data();
    void cancelMidTransfer();
    void lateOutcomeOfACancelledEntry();
    void dismissedFolderChooser_data();
    void dismissedFolderChooser();
    void restartShowsFinishedEntries();
    void fileAddress_data();
    void fileAddress();
    void openRefusals();
    void controllerGoneMidTransfer();

private:
    // The store and the chosen folder are kept apart, so a listing of the folder shows what the
    // exports left and nothing of the store.
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<QTemporaryDir> m_downloads;
};

void TestDownloadsController::init() {
    m_store = std::make_unique<QTemporaryDir>();
    m_downloads = std::make_unique<QTemporaryDir>();
    QVERIFY(m_store->isValid() && m_downloads->isValid());
}

// Elapsed time stops one second short of the estimate, so a running entry never shows 100 %. With
// 60 seconds, 500 ticks still count as 59 (59 / 60 = 98.3 %); with 2 it stops at 1, and with 1 it
// stays at 0.
void TestDownloadsController::estimate_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("percent");
    QTest::newRow("60 s, one tick") << 60 << 1 << 1 << "1.7 %";
    QTest::newRow("60 s, half way") << 60 << 30 << 30 << "50.0 %";
    QTest::newRow("60 s, stops one short") << 60 << 59 << 59 << "98.3 %";
    QTest::newRow("60 s, long overdue") << 60 << 500 << 59 << "98.3 %";
    QTest::newRow("2 s") << 2 << 5 << 1 << "50.0 %";
    QTest::newRow("1 s never moves") << 1 << 5 << 0 << "0.0 %";
    // An orders export of a workspace without orders: unknown progress.
    QTest::newRow("0 s") << 0 << 5 << 0 << "";
}

void TestDownloadsController::estimate() {
    QFETCH(int, total);
    QFETCH(int, ticks);
    QFETCH(int, elapsed);
    QFETCH(QString, percent);
    // No timer is started here: advance() is called by hand, once for each second that is to pass.
    DownloadItemTimer entry(DownloadItem{QStringLiteral("f"), QStringLiteral("i"), {}, {}}, total);
    for (int i = 0; i < ticks; ++i)
        entry.advance();
    QCOMPARE(entry.elapsedSeconds, elapsed);
    QCOMPARE(entry.percentText(), percent);
    // An estimate of 0 means unknown, so there is no fraction at all, which is different from a
    // fraction of 0.
    QCOMPARE(entry.fraction().has_value(), total > 0);
    if (total > 0)
        QVERIFY(*entry.fraction() < 1.0);
}

// The id keeps the given name without its blanks, while the file name falls back to PriceList or
// Orders when the name has an Arabic letter. Master tests take 60 seconds and a price list 210.
void TestDownloadsController::naming_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orders");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("estimate");
    const QString arabic = QString::fromUtf8("مختبر النور");
    const QString arabicId = QString::fromUtf8("مختبرالنور#2024-05-01T14:05:09.000");
    QTest::newRow("master tests") << "master tests"
                                  << "" << 0 << "MasterTests20240501140509"
                                  << "MasterTests#2024-05-01T14:05:09.000" << 60;
    QTest::newRow("price list") << "price list"
                                << "Lab A" << 0 << "LabA20240501140509"
                                << "LabA#2024-05-01T14:05:09.000" << 210;
    QTest::newRow("price list, Arabic name")
        << "price list" << arabic << 0 << "PriceList20240501140509" << arabicId << 210;
    // Presentation forms count as Arabic letters too.
    QTest::newRow("price list, presentation form")
        << "price list" << QString::fromUtf8("Lab \uFEF7") << 0 << "PriceList20240501140509"
        << QString::fromUtf8("Lab\uFEF7#2024-05-01T14:05:09.000") << 210;
    // For orders the estimate grows with their number: 100 give 15 seconds, 7 give 2, and none
    // give 0, which counts as unknown.
    QTest::newRow("orders, 100") << "orders"
                                 << "Lab A" << 100 << "LabA20240501140509"
                                 << "LabA#2024-05-01T14:05:09.000" << 15;
    QTest::newRow("orders, 7, Arabic name")
        << "orders" << arabic << 7 << "Orders20240501140509" << arabicId << 2;
    QTest::newRow("orders, none") << "orders"
                                  << "Lab A" << 0 << "LabA20240501140509"
                                  << "LabA#2024-05-01T14:05:09.000" << 0;
}

void TestDownloadsController::naming() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, orders);
    QFETCH(QString, fileName);
    QFETCH(QString, id);
    QFETCH(int, estimate);
    Fixture f(m_store->path(), [](const auto &) { return workbook(); });
    // The queued folder is the answer to the folder chooser. With an empty queue the chooser
    // counts as dismissed and the export fails.
    f.dialogs->folders.enqueue(m_downloads->path());

    auto running = f.start(kind, name, orders);
    // The checks up to the wait see the entry as it is right after the start, before the event
    // loop has run.
    QCOMPARE(f.controller->downloads().size(), 1);
    const auto entry = f.controller->downloads().constFirst();
    QCOMPARE(entry->fileName, fileName);
    QCOMPARE(entry->id, id);
    QCOMPARE(entry->totalNeededSeconds, estimate);
    QVERIFY(!entry->finished);
    QCOMPARE(f.controller->runningCount(), 1);

    // Runs the export to its end. `entry` is the same object that the controller updates, so the
    // checks below read the outcome from it.
    QCoro::waitFor(std::move(running));
    // On failure the entry's own message is printed, which tells more than a bare false.
    QVERIFY2(!entry->failedMsg, qPrintable(entry->failedMsg.value_or(QString())));
    QCOMPARE(entry->path, m_downloads->filePath(fileName + ".xlsx"));
    QVERIFY(QFile::exists(*entry->path));
}

void TestDownloadsController::runningEntryTicksOnlyItsOwnRow() {
    // About 2.9 seconds of transfer, so the export is still running when its second tick comes.
    Fixture f(m_store->path(), [](const auto &) { return workbook(3000); });
    f.dialogs->folders.enqueue(m_downloads->path());
    // Attached before the start, so that the refresh for the new entry is counted too.
    QSignalSpy refreshes(f.controller.get(), &MyController::refreshed);

    auto running = f.start(QStringLiteral("master tests"));
    const auto entry = f.controller->downloads().constFirst();
    QVERIFY(entry->isTicking());
    // The second tick is due after two seconds. The limit of 2600 ms ends the wait before a third
    // could come.
    QVERIFY(waitUntil([&] { return entry->elapsedSeconds == 2; }, 2600));
    // 2 / 60 = 3.33 %, shown as 3.3 %.
    QCOMPARE(entry->percentText(), QStringLiteral("3.3 %"));
    // The start refreshes the list; every tick only the entry's own row.
    QCOMPARE(refreshes.size(), 3);
    QCOMPARE(refreshes.at(0).at(0).toStringList(), QStringList{DownloadsController::downloadsTag});
    QCOMPARE(refreshes.at(1).at(0).toStringList(), QStringList{entry->id});
    QCOMPARE(refreshes.at(2).at(0).toStringList(), QStringList{entry->id});

    QCoro::waitFor(std::move(running));
    // Finished: the timer is gone and the shown estimate is what was counted.
    QVERIFY(entry->finished);
    QVERIFY(!entry->isTicking());
    // The total drops from the estimated 60 to the seconds actually counted.
    QCOMPARE(entry->totalNeededSeconds, entry->elapsedSeconds);
    QCOMPARE(f.controller->runningCount(), 0);
}

void TestDownloadsController::savedExportOpensItsFile() {
    Fixture f(m_store->path(), [](const auto &) { return workbook(); });
    f.dialogs->folders.enqueue(m_downloads->path());

    // Waits for everything: choosing the folder, the transfer, the record in the store, the
    // message and the opening of the file.
    QCoro::waitFor(f.start(QStringLiteral("price list")));

    const QString path = m_downloads->filePath("LabA20240501140509.xlsx");
    QCOMPARE(f.snacks,
             (QList<SnackBarService::Message>{
                 {SnackBarService::Kind::success, "Exported Successfully, you can find it at: \n" + path}}));
    // The file opens by itself after a successful export; the test does not ask for it.
    QCOMPARE(f.opener->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QCOMPARE(f.storedIds(), QStringList{"LabA#2024-05-01T14:05:09.000"});
}

void TestDownloadsController::cancelMidTransfer_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("master tests") << "master tests";
    QTest::newRow("price list") << "price list";
    QTest::newRow("orders") << "orders";
}

void TestDownloadsController::cancelMidTransfer() {
    QFETCH(QString, kind);
    // Slow enough, at about four seconds, for the cancel to arrive while chunks are still coming.
    Fixture f(m_store->path(), [](const auto &) { return workbook(4000); });
    f.dialogs->folders.enqueue(m_downloads->path());
    QDir folder(m_downloads->path());

    auto running = f.start(kind);
    const auto entry = f.controller->downloads().constFirst();
    // Part of the workbook is on its way (the partial file has no name yet).
    QVERIFY(waitUntil([&] { return !f.server->requests().isEmpty(); }));
    // With a chunk every 62 ms, about eight of the 64 have been sent by now.
    QTest::qWait(500);
    QVERIFY(!entry->finished);
    QCoro::waitFor(f.controller->cancelDownload(entry));

    QVERIFY(entry->finished);
    // A cancelled entry counts as failed and has no path, although the message to the user is of
    // the success kind.
    QCOMPARE(entry->failedMsg, QStringLiteral("Download Cancelled"));
    QCOMPARE(entry->path, std::nullopt);
    QCOMPARE(f.controller->runningCount(), 0);
    QCOMPARE(f.snacks,
             (QList<SnackBarService::Message>{{SnackBarService::Kind::success, "Download Cancelled"}}));

    // The aborted transfer ends quickly and changes nothing.
    QElapsedTimer clock;
    // Left alone, the transfer would need some 3.5 seconds more, so an end within two seconds
    // shows that the cancel reached the network request.
    clock.start();
    QCoro::waitFor(std::move(running));
    QVERIFY2(clock.elapsed() < 2000, "the transfer was not aborted");
    QCOMPARE(entry->failedMsg, QStringLiteral("Download Cancelled"));
    QCOMPARE(f.snacks.size(), 1);
    QVERIFY(f.opener->opened.isEmpty());
    // Hidden files are listed too, so a partial file left behind under a temporary name would be
    // noticed.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
    // A cancelled export leaves no record, unlike one that failed because no folder was chosen.
    QCOMPARE(f.storedIds(), QStringList());
    // A second cancel of a finished entry does nothing.
    QCoro::waitFor(f.controller->cancelDownload(entry));
    QCOMPARE(f.snacks.size(), 1);
}

// Puts the parts together by hand, because Fixture uses the real helper, which does stop on a
// cancel.
void TestDownloadsController::lateOutcomeOfACancelledEntry() {
    auto excel = std::make_shared<LateExcelHelper>();
    excel->folder = m_downloads->path();
    excel->release.setSingleShot(true);
    // Holds the export for up to a minute, so the cancel is sure to come first.
    excel->release.start(60000);
    auto local = std::make_shared<DownloadsLocalDataSource>(openStore(m_store->path()), kBox);
    auto repository = std::make_shared<DownloadsRepository>(excel, local);
    auto opener = std::make_shared<RecordingOpener>();
    DownloadsController controller(opener, repository, [] { return kNow; });
    QList<SnackBarService::Message> snacks;
    // The sink refers to a local list. No check that could return early stands between this line
    // and its removal below.
    SnackBarService::setSink([&](const SnackBarService::Message &m) { snacks.append(m); });

    auto running = controller.downloadMasterTestsExcelFile();
    const auto entry = controller.downloads().constLast();
    // This wait ends although the transfer is still held, so a cancel does not wait for the
    // transfer to stop.
    QCoro::waitFor(controller.cancelDownload(entry));
    // The transfer ignores the cancel and reports a saved file afterwards;
    // the repository stores its record on the way.
    excel->release.start(10);
    QCoro::waitFor(std::move(running));
    SnackBarService::setSink({});

    // The first outcome stands: the late success changes neither the message nor the path, shows
    // nothing more and opens nothing.
    QCOMPARE(entry->failedMsg, QStringLiteral("Download Cancelled"));
    QCOMPARE(entry->path, std::nullopt);
    QCOMPARE(snacks.size(), 1);
    QVERIFY(opener->opened.isEmpty());
    const auto stored = run(repository->getDownloadsHistory());
    QVERIFY(stored.isValue());
    // The record stored by the late success has to be gone again by the time the export's task
    // ends.
    QCOMPARE(stored.value().size(), 0);
}

void TestDownloadsController::dismissedFolderChooser_data() {
    // The same three kinds of export; the rows are shared so that both tests cover them all.
    cancelMidTransfer_data();
}

void TestDownloadsController::dismissedFolderChooser() {
    QFETCH(QString, kind);
    {
        // No folder is queued, so the chooser is dismissed. The block ends this fixture, and with
        // it its store client, before the same folder is opened again.
        Fixture f(m_store->path(), [](const auto &) { return workbook(); });
        QCoro::waitFor(f.start(kind));
        const auto entry = f.controller->downloads().constFirst();
        QVERIFY(entry->finished);
        QCOMPARE(entry->failedMsg, QStringLiteral("Could not save file"));
        QCOMPARE(entry->path, std::nullopt);
        QCOMPARE(f.snacks,
                 (QList<SnackBarService::Message>{{SnackBarService::Kind::error, "Could not save file"}}));
        // The folder is asked for before anything is sent, so a dismissed chooser costs no
        // request.
        QVERIFY(f.server->requests().isEmpty());
        QVERIFY(f.opener->opened.isEmpty());
    }
    // Next run: the entry is back, still failed.
    Fixture again(m_store->path(), {});
    // Read from the store alone: unlike a cancelled export, a failed one is kept for the next run.
    QCOMPARE(again.controller->downloads().size(), 1);
    const auto entry = again.controller->downloads().constFirst();
    QVERIFY(entry->finished);
    QCOMPARE(entry->failedMsg, QStringLiteral("Could not save file"));
}

void TestDownloadsController::restartShowsFinishedEntries() {
    // The folder name has a blank, which the file address must encode.
    const QString folder = m_downloads->filePath("My Files");
    QVERIFY(QDir().mkpath(folder));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same program again. The three arguments make argc 4 in the child, which main()
    // takes as the order to run exportAndExit().
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kExportInChild), m_store->path(), folder});
    // The child must have ended before the store is opened here, so that just one process has it
    // open.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // The child returns 0 if its second export was saved and the file exists.
    QCOMPARE(child.exitCode(), 0);

    Fixture f(m_store->path(), {});
    QCOMPARE(f.controller->downloads().size(), 2);
    const QString saved = folder + "/MasterTests20240501140509.xlsx";
    // Oldest first.
    const auto cancelled = f.controller->downloads().at(0);
    // The child started this one at 14:05:09 and the other at 14:04:09, so it comes second. The
    // other, named `cancelled`, is the one whose folder chooser was dismissed.
    const auto done = f.controller->downloads().at(1);
    QCOMPARE(done->id, QStringLiteral("MasterTests#2024-05-01T14:05:09.000"));
    QVERIFY(done->finished);
    QCOMPARE(done->failedMsg, std::nullopt);
    QCOMPARE(done->path, saved);
    QCOMPARE(cancelled->failedMsg, QStringLiteral("Could not save file"));

    // Opens the file from the path that came out of the store, not from a path kept in memory.
    f.controller->openExcelFile(done->path);
    QCOMPARE(f.opener->opened, QList<QUrl>{QUrl::fromLocalFile(saved)});
    QVERIFY(f.opener->opened.constFirst().toString(QUrl::FullyEncoded).contains("/My%20Files/"));
    QVERIFY(f.snacks.isEmpty());
}

// A hash would start a fragment and a percent sign an escape, so they become %23 and %25.
// Backslashes turn into slashes, with a third slash before the drive letter. Arabic letters are
// written as their UTF-8 bytes: the first one is %D9%85.
void TestDownloadsController::fileAddress_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("address");
    QTest::newRow("blank") << "/home/a b/x.xlsx"
                           << "file:///home/a%20b/x.xlsx";
    QTest::newRow("backslashes") << "C:\\Users\\a b\\x.xlsx"
                                 << "file:///C:/Users/a%20b/x.xlsx";
    QTest::newRow("hash and percent") << "/tmp/a#1 50%.xlsx"
                                      << "file:///tmp/a%231%2050%25.xlsx";
    QTest::newRow("Arabic") << QString::fromUtf8("/tmp/ملف.xlsx") << "file:///tmp/%D9%85%D9%84%D9%81.xlsx";
}

void TestDownloadsController::fileAddress() {
    QFETCH(QString, path);
    QFETCH(QString, address);
    // The fully encoded form is compared because the default text form of a QUrl may show some
    // escapes decoded.
    QCOMPARE(DownloadsController::fileAddress(path).toString(QUrl::FullyEncoded), address);
}

void TestDownloadsController::openRefusals() {
    Fixture f(m_store->path(), {});
    // Two ways to have nothing to open: an entry without a path, and a path whose file is no
    // longer there.
    f.controller->openExcelFile(std::nullopt);
    f.controller->openExcelFile(m_downloads->filePath("gone.xlsx"));
    QVERIFY(f.opener->opened.isEmpty());
    const SnackBarService::Message refused{SnackBarService::Kind::error, "File cannot be opened"};
    // Each refusal shows its own message, so two are expected and neither replaces the other.
    QCOMPARE(f.snacks, (QList<SnackBarService::Message>{refused, refused}));
}

void TestDownloadsController::controllerGoneMidTransfer() {
    Fixture f(m_store->path(), [](const auto &) { return workbook(4000); });
    f.dialogs->folders.enqueue(m_downloads->path());
    QDir folder(m_downloads->path());

    auto running = f.start(QStringLiteral("orders"));
    QVERIFY(waitUntil([&] { return !f.server->requests().isEmpty(); }));
    QTest::qWait(500);
    // The export's coroutine is suspended at this point and resumes with its controller gone; it
    // must end without using it.
    f.controller.reset(); // sign-out disposes of it
    QCoro::waitFor(std::move(running));

    QVERIFY(f.snacks.isEmpty());
    QVERIFY(f.opener->opened.isEmpty());
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
    // The repository outlives the controller in the fixture, so the store can still be read. An
    // export cut short this way leaves no record, no partial file and no message.
    QCOMPARE(f.storedIds(), QStringList());
}

namespace {

// The first run of the restart case: one saved export and one whose folder
// chooser was dismissed.
int exportAndExit(const QString &store, const QString &folder) {
    Fixture f(store, [](const auto &) { return workbook(); });
    // One minute earlier, 14:04:09, so that this entry sorts before the second one after the
    // restart.
    f.now = kNow.addSecs(-60);
    QCoro::waitFor(f.start(QStringLiteral("price list"), QStringLiteral("Lab B")));
    f.now = kNow;
    // Queued after the first export has ended; any earlier and that export would have taken the
    // folder and succeeded.
    f.dialogs->folders.enqueue(folder);
    QCoro::waitFor(f.start(QStringLiteral("master tests")));
    const auto last = f.controller->downloads().constLast();
    // The exit code is all the parent checks of this run directly; a missing path and a missing
    // file both give 1.
    return last->path && QFile::exists(*last->path) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    // Created before either branch, since the fixture's timers and network need an application
    // object. No widgets are used, so the core one is enough.
    QCoreApplication app(argc, argv);
    // Both the number of arguments and the flag must match; any other command line goes on to
    // QtTest, so its own options keep working.
    if (argc == 4 && qstrcmp(argv[1], kExportInChild) == 0)
        return exportAndExit(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestDownloadsController test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_downloads_controller.moc"

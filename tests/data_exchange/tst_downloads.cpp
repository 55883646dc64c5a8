// The downloads history and the exports that write it: a record per export
// once the transfer has ended (or no folder was chosen), nothing for a
// failed transfer, and a history that is still there in a new process.
#include "DataExchangeTestSupport.h"

#include "core/config/helpers/MobileExcelHelper.h"
#include "core/data/downloads/data_sources/DownloadsLocalDataSource.h"
#include "core/data/downloads/repositories/DownloadsRepository.h"
#include "core/database/BoxStoreClient.h"
#include "core/network/http/CancelToken.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

using namespace dataexchange;

namespace {

// Both writeHistory and Fixture open this box, so the child process and the test that reads after
// it look at the same records.
const QString kBox = QStringLiteral("downloads-test");
const char *const kWriteHistory = "--write-history";

// Builds a separate client over the folder on each call, with a silenced logger and a key store
// object of its own. Two calls therefore share nothing here but the folder, which is what the
// restart case relies on.
std::shared_ptr<BoxStoreClient> openStore(const QString &folder) {
    auto logger = std::make_shared<ConsoleLogger>();
    logger->setSink([](const QString &) {});
    BoxStoreClient::Options options;
    options.folder = folder;
    options.keyStore = std::make_shared<MemoryKeyStore>();
    return std::make_shared<BoxStoreClient>(logger, options);
}

// The file name is derived from the id: item("E#1") is named "File E#1", which is why the export
// case looks for "File E#1.xlsx" on disk. Leaving out the last two arguments gives a record with
// neither a failure nor a path.
DownloadItem item(const QString &id, std::optional<QString> failedMsg = {},
                  std::optional<QString> path = {}) {
    return DownloadItem{QStringLiteral("File ") + id, id, std::move(failedMsg), std::move(path)};
}

// What the first process writes and the second must read back.
QList<DownloadItem> restartHistory() {
    return {
        item(QStringLiteral("MasterTests#2024-05-01T14:05:09"), std::nullopt,
             QStringLiteral("/home/a/My Files/MasterTests20240501140509.xlsx")),
        item(QStringLiteral("LabA#2024-05-01T14:06:00"), QStringLiteral("Download Cancelled"), std::nullopt)};
}

QString describe(const DownloadItem &d) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(d.fileName, d.id, d.failedMsg.value_or(QStringLiteral("<none>")),
             d.path.value_or(QStringLiteral("<none>")));
}

QStringList describeAll(QList<DownloadItem> items) {
    QStringList lines;
    for (const DownloadItem &d : items)
        lines.append(describe(d));
    // Sorting makes the comparisons independent of the order in which the store returns its
    // records. Expected lists with more than one record must go through this function too.
    lines.sort();
    return lines;
}

// The first process of the restart case: writes the history and exits.
int writeHistory(const QString &folder) {
    auto local = std::make_shared<DownloadsLocalDataSource>(openStore(folder), kBox);
    for (const DownloadItem &d : restartHistory()) {
        // Waits for each save before the next one starts, so no write is still pending when the
        // process returns its exit code. The parent test sees a failed save as exit code 1.
        const auto saved = QCoro::waitFor(toResult(local->saveDownloadData(d)));
        if (saved.isFailure()) {
            qWarning("could not save: %s", qPrintable(saved.failure().message));
            return 1;
        }
    }
    return 0;
}

// The base class is constructed first and the dialogs have a default initialiser, so both module
// and dialogs are ready when the constructor body wires the repository. The store folder comes
// from the caller, so a fixture can open a folder that already holds a history.
struct Fixture : ServerFixture {
    explicit Fixture(const QString &storeFolder, ScriptedHttpServer::Script script)
        : ServerFixture(std::move(script)) {
        local = std::make_shared<DownloadsLocalDataSource>(openStore(storeFolder), kBox);
        repository = std::make_shared<DownloadsRepository>(
            std::make_shared<MobileExcelHelper>(module, dialogs), local);
    }

    // Maps the kind column of the data tables to an export; a kind that is neither "orders" nor
    // "price list" runs the master tests export, so a misspelt row would not be noticed here. This
    // is a plain function that hands on the repository's task, so the kind reference is needed
    // only until it returns.
    QCoro::Task<Result<QString>> start(const QString &kind, DownloadItem entry,
                                       std::shared_ptr<CancelToken> cancel = {}) {
        if (kind == "orders")
            return repository->exportOrders(std::move(entry), QDate(2024, 5, 1), QDate(2024, 6, 3),
                                            QStringLiteral("w1"), cancel);
        if (kind == "price list")
            return repository->exportPriceListExcelFile(std::move(entry), QStringLiteral("pl1"), cancel);
        return repository->exportMasterTestsExcelFile(std::move(entry), cancel);
    }

    // A failed read becomes a one-line list with the failure's text. It then shows up in the
    // comparison and cannot be mistaken for an empty history.
    QStringList history() {
        const auto result = run(repository->getDownloadsHistory());
        return result.isValue() ? describeAll(result.value())
                                : QStringList{"Failure: " + result.failure().message};
    }

    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<DownloadsLocalDataSource> local;
    std::shared_ptr<DownloadsRepository> repository;
};

} // namespace

class TestDownloads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before each data row as well as each plain case, so no row sees the
    // records or files of the one before.
    void init();
    void exportsStoreTheirRecord_data();
    void exportsStoreTheirRecord();
    void noFolderChosen_data();
    void noFolderChosen();
    void failedTransfersStoreNothing_data();
    void failedTransfersStoreNothing();
    void deleteRemovesOnlyThatRecord();
    void historySurvivesARestart();

private:
    // The store has a folder apart from the one the user "chooses". Otherwise the store's own
    // files would appear in the listing that failedTransfersStoreNothing expects to be empty.
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<QTemporaryDir> m_downloads;
};

void TestDownloads::init() {
    m_store = std::make_unique<QTemporaryDir>();
    m_downloads = std::make_unique<QTemporaryDir>();
    QVERIFY(m_store->isValid() && m_downloads->isValid());
}

void TestDownloads::exportsStoreTheirRecord_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("master tests") << "master tests" << QByteArray("/excel/export");
    QTest::newRow("price list") << "price list" << QByteArray("/excel/export");
    QTest::newRow("orders") << "orders" << QByteArray("/api/admin/orders/export");
}

void TestDownloads::exportsStoreTheirRecord() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, target);
    Fixture f(m_store->path(), [](const auto &) { return Reply::json("workbook"); });
    // Must be queued before the export starts, because an empty queue counts as a dismissed
    // chooser.
    f.dialogs->folders.enqueue(m_downloads->path());

    const auto result = QCoro::waitFor(f.start(kind, item(QStringLiteral("E#1"))));

    const QString path = m_downloads->filePath(QStringLiteral("File E#1.xlsx"));
    QVERIFY(result.isValue());
    QCOMPARE(result.value(), path);
    QVERIFY(QFile::exists(path));
    QCOMPARE(f.server->requests().size(), 1);
    QCOMPARE(f.server->requests().constFirst().target, target);
    // Read back in the same run, right after the write.
    QCOMPARE(f.history(), QStringList{describe(item(QStringLiteral("E#1"), std::nullopt, path))});
}

void TestDownloads::noFolderChosen_data() {
    // Uses the same three kinds. The target column is left unread, as no request is expected.
    exportsStoreTheirRecord_data();
}

void TestDownloads::noFolderChosen() {
    QFETCH(QString, kind);
    Fixture f(m_store->path(), [](const auto &) { return Reply::json("workbook"); });

    // No folder was queued, so the chooser answers with nothing. The helper reports that as a
    // success without a path (see the workbook export cases), and the repository turns it into the
    // failure checked below.
    const auto result = QCoro::waitFor(f.start(kind, item(QStringLiteral("E#2"))));

    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, QStringLiteral("Could not save file"));
    QVERIFY(f.server->requests().isEmpty());
    // The record is written as failed, without a path, so that it never
    // reads as downloaded later.
    QCOMPARE(f.history(),
             QStringList{describe(item(QStringLiteral("E#2"), QStringLiteral("Could not save file")))});
}

void TestDownloads::failedTransfersStoreNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("failure");
    QTest::newRow("server error") << "error" << QStringLiteral("Export failed, try again");
    QTest::newRow("cancelled") << "cancel" << QStringLiteral("The request was cancelled.");
}

void TestDownloads::failedTransfersStoreNothing() {
    QFETCH(QString, how);
    QFETCH(QString, failure);
    // In the error row the response body is also the expected failure message. The cancel row
    // needs a transfer that is still running when the timer fires, hence the stalled reply.
    Fixture f(m_store->path(), [&](const auto &) {
        if (how == "error")
            return Reply::text("Export failed, try again", 500);
        Reply reply = Reply::json("part");
        reply.action = ScriptedHttpServer::Action::stall;
        return reply;
    });
    // Queued for both rows, so that the failure comes from the transfer and not from a dismissed
    // chooser, which would store a record.
    f.dialogs->folders.enqueue(m_downloads->path());
    auto cancel = std::make_shared<CancelToken>();
    // Declared after the token and the fixture, so it is destroyed first. That removes the
    // connection and any pending timer before the locals their lambdas refer to are gone; in the
    // error row the export can end before the 100 ms are over.
    QObject context;
    QObject::connect(f.server.get(), &ScriptedHttpServer::requestReceived, &context,
                     [&] { QTimer::singleShot(100, &context, [&] { cancel->cancel(); }); });

    const auto result =
        QCoro::waitFor(f.start(QStringLiteral("price list"), item(QStringLiteral("E#3")), cancel));

    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, failure);
    QCOMPARE(f.history(), QStringList());
    // Hidden files are listed too, so a leftover temporary file with a leading dot would fail the
    // case.
    QCOMPARE(QDir(m_downloads->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestDownloads::deleteRemovesOnlyThatRecord() {
    Fixture f(m_store->path(), {});
    // Records are put in through the data source directly, so this case needs no export, folder or
    // scripted reply.
    QVERIFY(QCoro::waitFor(toResult(f.local->saveDownloadData(item(QStringLiteral("a"))))).isValue());
    QVERIFY(QCoro::waitFor(toResult(f.local->saveDownloadData(item(QStringLiteral("b"))))).isValue());

    // The item is built anew and not taken from the history, so the match rests on its contents
    // and not on a particular object.
    QVERIFY(run(f.repository->deleteDownloadItem(item(QStringLiteral("a")))).isValue());
    QCOMPARE(f.history(), QStringList{describe(item(QStringLiteral("b")))});
    // Deleting what is not stored is not an error.
    QVERIFY(run(f.repository->deleteDownloadItem(item(QStringLiteral("a")))).isValue());
    QCOMPARE(f.history(), QStringList{describe(item(QStringLiteral("b")))});
}

void TestDownloads::historySurvivesARestart() {
    QProcess writer;
    // Lets the child's warning about a failed save appear in this test's own output.
    writer.setProcessChannelMode(QProcess::ForwardedChannels);
    writer.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(kWriteHistory), m_store->path()});
    QVERIFY(writer.waitForFinished(60000));
    // Checked before the exit code, which means something only if the process did not crash.
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);

    // A new process, a new store client on the same folder.
    Fixture f(m_store->path(), {});
    QCOMPARE(f.history(), describeAll(restartHistory()));
}

// A hand-written main, because historySurvivesARestart starts this same executable as its writer.
// The writer branch has to come before qExec, which would try to read the extra arguments as test
// options. The application object is created ahead of both paths, since both wait on coroutines in
// an event loop.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kWriteHistory) == 0)
        return writeHistory(QString::fromLocal8Bit(argv[2]));
    TestDownloads test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_downloads.moc"

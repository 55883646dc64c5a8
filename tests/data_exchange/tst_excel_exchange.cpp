// Workbook exports and file picking: exports ask for a folder first, stream
// the answer into a temporary file and put it under its final name only when
// it is complete; each export writes into the folder chosen for it.
#include "DataExchangeTestSupport.h"

#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/helpers/MobileFilePicker.h"
#include "core/network/http/CancelToken.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace dataexchange;

namespace {

using OptionalPath = std::optional<QString>;
using FormFields = QList<QPair<QByteArray, QByteArray>>;

// Member order matters: helper is initialised from dialogs, so dialogs has to be declared before
// it. The module comes from the base class, which is complete by then.
struct Fixture : ServerFixture {
    using ServerFixture::ServerFixture;
    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<MobileExcelHelper> helper = std::make_shared<MobileExcelHelper>(module, dialogs);

    // One of the three exports, by name, as a task that never throws.
    QCoro::Task<Result<OptionalPath>> start(const QString &kind, const QString &fileName,
                                            std::shared_ptr<CancelToken> cancel = {}) {
        // A kind that matches neither test below runs the master tests export without a product
        // id. The price list id "pl/1" contains a slash on purpose of the form check, which
        // expects it to arrive unchanged.
        if (kind == "orders")
            return toResult(helper->exportOrders(QDate(2024, 5, 1), QDate(2024, 6, 3), fileName,
                                                 QStringLiteral("w1"), cancel));
        if (kind == "price list")
            return toResult(
                helper->exportExcelFile(fileName, ExcelFileType::PriceList, QStringLiteral("pl/1"), cancel));
        return toResult(helper->exportExcelFile(fileName, ExcelFileType::MasterTest, std::nullopt, cancel));
    }
};

// A file that cannot be opened gives "<missing>", so a comparison can tell it from a file that
// exists but is empty.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns bare names, hidden ones included, so a temporary file left beside the workbook is seen
// even if its name starts with a dot.
QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Contains zero bytes, a line break and a byte above 127, so a transfer that treated the workbook
// as text would change it.
constexpr char kWorkbookBytes[] = "PK\x03\x04\x14\0\x06\0workbook-bytes\r\n\xff";
// The length is passed explicitly because of the zero bytes: without it the copy would stop at the
// first one, after five bytes. Subtracting one drops the terminator that the literal adds.
const QByteArray kWorkbook(kWorkbookBytes, sizeof(kWorkbookBytes) - 1);

} // namespace

class TestExcelExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void exportRequests_data();
    void exportRequests();
    void dismissedFolderChooserSendsNothing_data();
    void dismissedFolderChooserSendsNothing();
    void sameNameTwiceIsReplaced();
    void fileNameStaysInTheChosenFolder();
    void failedTransfersLeaveNoFile_data();
    void failedTransfersLeaveNoFile();
    void overlappingExportsKeepTheirOwnFolders();
    void pickFile_data();
    void pickFile();

private:
    // A fresh folder for every case.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Valid only once init() has made the folder. Assigning a new folder there also deletes the
    // previous one with its contents.
    QTemporaryDir &m_dir() { return *m_folder; }
};

void TestExcelExchange::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestExcelExchange::exportRequests_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("jsonBody");
    // An empty jsonBody marks a row whose request is a multipart form. Only then are these fields
    // compared, so the orders row leaves them empty.
    QTest::addColumn<FormFields>("expectedFields");

    QTest::newRow("master tests: the single field type")
        << "master tests" << QByteArray("/excel/export") << QByteArray()
        << FormFields{{"type", "MasterTest"}};
    QTest::newRow("price list: type and productId")
        << "price list" << QByteArray("/excel/export") << QByteArray()
        << FormFields{{"type", "PriceList"}, {"productId", "pl/1"}};
    QTest::newRow("orders: days as yyyy-MM-dd in a JSON body")
        << "orders" << QByteArray("/api/admin/orders/export")
        << QByteArray(R"({"startDate":"2024-05-01","endDate":"2024-06-03","workspaceId":"w1"})")
        << FormFields();
}

void TestExcelExchange::exportRequests() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, jsonBody);
    QFETCH(FormFields, expectedFields);
    // Reply::json is used here just to carry the raw bytes; the content type is then replaced by
    // the workbook's.
    Fixture f([](const auto &) {
        Reply reply = Reply::json(kWorkbook);
        reply.contentType = ExcelHelper::kMediaType;
        return reply;
    });
    f.dialogs->folders.enqueue(m_dir().path());

    const auto result = QCoro::waitFor(f.start(kind, QStringLiteral("Export20240501140509")));

    QVERIFY2(result.isValue(), qPrintable(result.isFailure() ? result.failure().message : QString()));
    const QString expectedPath = m_dir().filePath(QStringLiteral("Export20240501140509.xlsx"));
    QCOMPARE(result.value(), OptionalPath(expectedPath));
    QCOMPARE(contentOf(expectedPath), kWorkbook);
    // Exactly one entry: the temporary file must be gone once the workbook has its final name.
    QCOMPARE(entriesOf(m_dir().path()), QStringList{"Export20240501140509.xlsx"});

    QCOMPARE(f.server->requests().size(), 1);
    const auto &request = f.server->requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, target);
    QCOMPARE(request.header("Authorization"), kToken);
    if (jsonBody.isEmpty()) {
        QCOMPARE(formFields(parseMultipart(request)), expectedFields);
        // Each part must be a plain form field, with neither a file name nor a content type of its
        // own.
        for (const FormPart &part : parseMultipart(request))
            QVERIFY(!part.fileName && !part.contentType);
    } else {
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        QCOMPARE(request.body, jsonBody);
    }
    // Six minutes to receive the workbook; connecting and sending keep the
    // client's limits.
    const HttpRequest &sent = f.recorder->requests.constFirst();
    // 6 x 60 x 1000 = 360000 ms. The 20000 expected for the other two is the default timeoutMs of
    // ServerFixture, so changing that default breaks the checks below.
    QCOMPARE(sent.timeout.receiveMs, 360000);
    QCOMPARE(sent.timeout.connectMs, 20000);
    QCOMPARE(sent.timeout.sendMs, 20000);
    QCOMPARE(int(sent.responseType), int(ResponseType::file));
}

void TestExcelExchange::dismissedFolderChooserSendsNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("master tests") << "master tests";
    QTest::newRow("price list") << "price list";
    QTest::newRow("orders") << "orders";
}

// No folder is queued, so the chooser is dismissed. That counts as a success with an empty path,
// which lets a caller tell it from a failed export; DownloadsRepository is the one that turns it
// into a failure.
void TestExcelExchange::dismissedFolderChooserSendsNothing() {
    QFETCH(QString, kind);
    Fixture f([](const auto &) { return Reply::json(kWorkbook); });
    const auto result = QCoro::waitFor(f.start(kind, QStringLiteral("Nothing")));
    QVERIFY(result.isValue());
    QCOMPARE(result.value(), OptionalPath());
    // The user is asked once and not again after dismissing the chooser.
    QCOMPARE(f.dialogs->folderRequests, 1);
    QVERIFY(f.server->requests().isEmpty());
}

void TestExcelExchange::sameNameTwiceIsReplaced() {
    int calls = 0;
    // The second answer is deliberately the shorter one. If the old file were written over without
    // being cut, "second" would replace only the first six characters and leave "secondexport,
    // longer". The counter is declared before the fixture, so it outlives the server that refers
    // to it.
    Fixture f([&](const auto &) { return Reply::json(++calls == 1 ? "first export, longer" : "second"); });
    // Each export asks for a folder again, so two answers are queued even though they are the
    // same.
    f.dialogs->folders.enqueue(m_dir().path());
    f.dialogs->folders.enqueue(m_dir().path());
    const QString path = m_dir().filePath(QStringLiteral("MasterTests.xlsx"));

    QCOMPARE(QCoro::waitFor(f.start("master tests", QStringLiteral("MasterTests"))).value(),
             OptionalPath(path));
    QCOMPARE(contentOf(path), QByteArray("first export, longer"));
    QCOMPARE(QCoro::waitFor(f.start("master tests", QStringLiteral("MasterTests"))).value(),
             OptionalPath(path));
    QCOMPARE(contentOf(path), QByteArray("second"));
    QCOMPARE(entriesOf(m_dir().path()), QStringList{"MasterTests.xlsx"});
}

void TestExcelExchange::fileNameStaysInTheChosenFolder() {
    // Names come from price lists and workspaces that users typed.
    Fixture f([](const auto &) { return Reply::json(kWorkbook); });
    f.dialogs->folders.enqueue(m_dir().path());
    // Both kinds of separator become underscores: "../Lab/A\B" turns into ".._Lab_A_B". The
    // leading dots may stay, since without a separator after them they are just part of a name and
    // no longer lead to the parent folder.
    const auto result = QCoro::waitFor(f.start("price list", QStringLiteral("../Lab/A\\B")));
    QCOMPARE(result.value(), OptionalPath(m_dir().filePath(QStringLiteral(".._Lab_A_B.xlsx"))));
    QCOMPARE(entriesOf(m_dir().path()), QStringList{".._Lab_A_B.xlsx"});
}

void TestExcelExchange::failedTransfersLeaveNoFile_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("failure");
    // An empty failure text means that the message is not compared; the row then requires only
    // that the export fails and leaves nothing behind.
    QTest::newRow("connection cut in the middle") << "cut" << QString();
    QTest::newRow("cancelled in the middle") << "cancel" << QStringLiteral("The request was cancelled.");
    QTest::newRow("error status with a text") << "error" << QStringLiteral("Price list not found");
}

void TestExcelExchange::failedTransfersLeaveNoFile() {
    QFETCH(QString, how);
    QFETCH(QString, failure);
    Fixture f([&](const auto &) {
        if (how == "error")
            return Reply::text("Price list not found", 404);
        // Half a workbook, then the server announces more than it sends.
        Reply reply = Reply::json(QByteArray(64 * 1024, 'x'));
        // 64 KiB arrive out of an announced 1 MiB, so the client still waits for 983040 bytes. The
        // transfer stays open until the timer below cuts or cancels it.
        reply.declaredLength = 1024 * 1024;
        return reply;
    });
    // Needed in all three rows: with the chooser dismissed no request would be sent, and the
    // result would be a success.
    f.dialogs->folders.enqueue(m_dir().path());
    auto cancel = std::make_shared<CancelToken>();

    // Once part of the workbook has arrived, end the transfer.
    QObject context; // stops the timer should the case end first
    QObject::connect(f.server.get(), &ScriptedHttpServer::requestReceived, &context, [&] {
        if (how == "error")
            return;
        // The signal reports the request, not the answer, so the delay gives the first part time
        // to arrive. It also means the server is destroyed from the timer and not from within its
        // own signal.
        QTimer::singleShot(300, &context, [&] {
            if (how == "cut")
                f.server.reset();
            else if (how == "cancel")
                cancel->cancel();
        });
    });

    const auto result = QCoro::waitFor(f.start("price list", QStringLiteral("PriceList"), cancel));

    QVERIFY(result.isFailure());
    if (!failure.isEmpty())
        QCOMPARE(result.failure().message, failure);
    // Neither the final name nor a temporary file beside it.
    QCOMPARE(entriesOf(m_dir().path()), QStringList());
}

// Two exports with the same file name run at once through one helper. If the helper kept the
// chosen folder in a shared member, the second choice would replace the first and both workbooks
// would go to one place.
void TestExcelExchange::overlappingExportsKeepTheirOwnFolders() {
    QTemporaryDir second;
    QVERIFY(second.isValid());
    int calls = 0;
    Fixture f([&](const auto &) {
        // The first export's answer arrives after the second has finished.
        Reply reply = Reply::json(++calls == 1 ? "first" : "second");
        // Reads the counter after the line above has raised it, so the first request is held back
        // for 400 ms and the second is answered at once.
        reply.delayMs = calls == 1 ? 400 : 0;
        return reply;
    });
    // Answers are handed out in queue order: the export started first gets the case's own folder,
    // the other one gets the second.
    f.dialogs->folders.enqueue(m_dir().path());
    f.dialogs->folders.enqueue(second.path());

    // A QCoro task starts running when it is called, not when it is awaited. Both exports are
    // therefore under way, and have taken their folders in this order, before the first wait.
    auto first = f.start("master tests", QStringLiteral("Same"));
    auto other = f.start("master tests", QStringLiteral("Same"));
    // Waiting runs the event loop, in which the first export goes on as well. The later export is
    // awaited first because its answer comes first.
    const auto secondResult = QCoro::waitFor(std::move(other));
    const auto firstResult = QCoro::waitFor(std::move(first));

    QCOMPARE(firstResult.value(), OptionalPath(m_dir().filePath(QStringLiteral("Same.xlsx"))));
    QCOMPARE(secondResult.value(), OptionalPath(second.filePath(QStringLiteral("Same.xlsx"))));
    QCOMPARE(contentOf(m_dir().filePath(QStringLiteral("Same.xlsx"))), QByteArray("first"));
    QCOMPARE(contentOf(second.filePath(QStringLiteral("Same.xlsx"))), QByteArray("second"));
}

void TestExcelExchange::pickFile_data() {
    QTest::addColumn<OptionalPath>("chosen");
    QTest::addColumn<QString>("extension");
    // The paths need not exist, as only the name is examined. "book.final.xlsx" gives "xlsx",
    // while the dot in "in.box" belongs to a folder and must not count for README.
    QTest::newRow("last dot of the name") << OptionalPath("/data/in.box/book.final.xlsx") << "xlsx";
    QTest::newRow("dots in folders only") << OptionalPath("/data/in.box/README") << "";
    QTest::newRow("dismissed") << OptionalPath() << "";
}

void TestExcelExchange::pickFile() {
    QFETCH(OptionalPath, chosen);
    QFETCH(QString, extension);
    auto dialogs = std::make_shared<FakeFileDialogs>();
    // For the dismissed row this queues an empty optional, which the fake dialog returns just as
    // it would for an empty queue.
    dialogs->files.enqueue(chosen);
    auto picker = std::make_shared<MobileFilePicker>(dialogs);

    const auto picked = QCoro::waitFor(toResult(picker->pickFile({"jpg", "png", "jpeg"})));

    QVERIFY(picked.isValue());
    // One dialog was opened, with the extensions passed on unchanged and in order. The parentheses
    // keep the commas inside the braces from being read as further macro arguments.
    QCOMPARE(dialogs->fileFilters, (QList<QStringList>() << QStringList{"jpg", "png", "jpeg"}));
    QCOMPARE(picked.value().has_value(), chosen.has_value());
    // A dismissed dialog has no file to look at, so the optionals are dereferenced only when a
    // path was chosen.
    if (chosen) {
        QCOMPARE(picked.value()->file.filePath(), *chosen);
        QCOMPARE(picked.value()->extension, extension);
    }
}

// The dialogs are faked, so a core application without a display is enough to run these cases.
QTEST_GUILESS_MAIN(TestExcelExchange)
#include "tst_excel_exchange.moc"

// The box store client: values through the SQLite file, box modes, the
// database module's session reads, damaged store files, and sealed boxes
// with working, failing and hanging key stores.

#include "BoxStoreTestSupport.h"
#include "LogCapture.h"

#include "core/config/env/Env.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/database/BoxStoreClient.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sqlite3.h>

#include <functional>

using namespace boxtest;
using namespace std::chrono_literals;

// Drives BoxStoreClient, directly or through TarvexProDatabaseModule, against a real SQLite file
// in a folder made fresh for each test. Values are typically written through one client and read
// back through another, which can only get them from the file. RawDatabase prepares, locks or
// counts rows without going through a client. For sealed boxes, fake key stores work, fail or
// hang, and two of them sharing one hash of secrets play successive runs on the same keychain. Log
// lines are captured, since some outcomes show up there as a warning or an error.
Q_DECLARE_METATYPE(BoxValue)
Q_DECLARE_METATYPE(FakeKeyStore::Behaviour)

namespace {

// One name is enough, as each test has its own folder. Expected error texts below spell out
// test_box and have to change with it.
const QString kBox = QStringLiteral("test_box");

// Direct access to the store file, independent of the client.
class RawDatabase {
public:
    // Creates the file if it is absent, which the WrongSchema damage relies on to get in before a
    // client does. The busy timeout lets a statement wait up to 2000 ms for a lock held by an open
    // client.
    explicit RawDatabase(const QString &path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        sqlite3_busy_timeout(m_db, 2000);
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }

    bool exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

    // Gives -1, not 0, when no count comes back, for instance because the entries table is absent.
    // A test that expects 0 rows then fails instead of passing for the wrong reason.
    int rowsInBox(const QString &box) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM entries WHERE box = ?1", -1, &stmt, nullptr);
        const QByteArray utf8 = box.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes. Parameters count from 1,
        // while the result column below counts from 0.
        sqlite3_bind_text(stmt, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return count;
    }

private:
    sqlite3 *m_db = nullptr;
};

enum class Damage { Garbage, HeaderThenGarbage, CorruptPages, WrongSchema, Directory };
enum class SingleRecordOp { Read, Write, Delete, Clear };

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(SingleRecordOp)

class BoxStoreTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<ConsoleLogger> m_logger;
    std::unique_ptr<LogCapture> m_log;
    // Holds on to each key store made by keyStore(), so that cleanup can release the hanging ones
    // even after their client is gone.
    QList<std::shared_ptr<FakeKeyStore>> m_keyStores;

    QString folder() const { return m_dir->path(); }
    QString dbPath() const { return QDir(folder()).filePath(BoxStoreClient::fileName()); }

    // The secrets hash plays the contents of the keychain: two stores given the same hash act as
    // two runs on one machine.
    std::shared_ptr<FakeKeyStore> keyStore(FakeKeyStore::Behaviour behaviour = FakeKeyStore::Behaviour::Works,
                                           std::shared_ptr<QHash<QString, QByteArray>> secrets = nullptr) {
        auto store = std::make_shared<FakeKeyStore>(behaviour, std::move(secrets));
        m_keyStores.append(store);
        return store;
    }

    // Each call returns an independent client on the same file, with its own working key store.
    // Codecs are registered before an operation could need them; with false, the client meets
    // records it cannot decode.
    std::unique_ptr<BoxStoreClient> client(bool withCodecs = true) {
        BoxStoreClient::Options options;
        options.folder = folder();
        options.keyStore = keyStore();
        auto store = std::make_unique<BoxStoreClient>(m_logger, options);
        if (withCodecs)
            registerTestCodecs(store->registry());
        return store;
    }

    // Works on the same folder as client(). Preparation starts with construction, so the behaviour
    // of the key store has to be settled before this call.
    std::unique_ptr<TarvexProDatabaseModule> module(std::shared_ptr<KeyStore> keys) {
        return std::make_unique<TarvexProDatabaseModule>(
            m_logger, TarvexProDatabaseModule::Settings{folder(), std::move(keys)});
    }

    QStringList logLines(LogType type) const {
        QStringList lines;
        for (const QString &line : m_log->lines())
            if (line.startsWith(ConsoleLogger::prefix(type)))
                lines.append(line);
        return lines;
    }

    // Folders are listed too, since a folder found in place of the store file is moved aside under
    // the same name pattern; with files alone that case would count none.
    QStringList setAsideFiles() const {
        return QDir(folder()).entryList({BoxStoreClient::fileName() + QStringLiteral(".corrupt-*")},
                                        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The first read goes through the client that wrote the value, the second through one that has
    // not seen it. Both are alive at once, so the value has to be in the file before the writing
    // client is destroyed.
    template <class T> void checkStored(const T &value) {
        auto store = client();
        BOX_AWAIT(written, store->writeData<T>(kBox, value, QStringLiteral("typed")));
        BOX_AWAIT(same, store->readData<T>(kBox, QStringLiteral("typed")));
        QVERIFY(same.value.has_value());
        QCOMPARE(*same.value, value);
        // Another client reads it from the file.
        auto other = client();
        BOX_AWAIT(fresh, other->readData<T>(kBox, QStringLiteral("typed")));
        QVERIFY(fresh.value.has_value());
        QCOMPARE(*fresh.value, value);
    }

    // Failed checks here return from damage() only, so the caller must ask currentTestFailed()
    // before going on.
    void damage(Damage kind) {
        switch (kind) {
        case Damage::Garbage: {
            QFile file(dbPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("this is not a database at all ").repeated(200));
            return;
        }
        case Damage::HeaderThenGarbage: {
            QFile file(dbPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The size 16 takes in the zero byte after the 15 characters, which completes the
            // SQLite file signature. The file looks right by its first bytes and is wrong only
            // after them.
            file.write(QByteArray("SQLite format 3", 16) + QByteArray(8192, '\x5a'));
            return;
        }
        case Damage::CorruptPages: {
            {
                // The inner scope closes this client before its file is overwritten. The 300
                // values of 200 characters make 60000 bytes, enough for the size check below,
                // which asks for more than 32768.
                auto store = client();
                for (int i = 0; i < 300; ++i)
                    QVERIFY(run(store->writeData<QString>(kBox, QString(200, u'v'), QString::number(i))).ok);
            }
            QFile file(dbPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            QVERIFY2(size > 8 * 4096, "the fixture store is too small to damage its pages");
            // Keep the header page (the schema), overwrite the tree pages.
            file.seek(4096);
            // Starts after the first 4096 bytes and stops 4096 before the end, so the file keeps
            // its size: of 65536 bytes, 57344 are overwritten, from offset 4096 up to 61440.
            file.write(QByteArray(size - 2 * 4096, '\x3c'));
            return;
        }
        case Damage::WrongSchema: {
            // This is a valid SQLite file, but its entries table has no box column, so the fault
            // lies in the schema and not in the file format.
            RawDatabase raw(dbPath());
            QVERIFY2(raw.exec("CREATE TABLE entries(a TEXT, b TEXT); INSERT INTO entries VALUES('x', 'y');"),
                     qPrintable(raw.error()));
            return;
        }
        case Damage::Directory:
            QVERIFY(QDir().mkpath(dbPath()));
            return;
        }
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_logger = std::make_shared<ConsoleLogger>();
        m_log = std::make_unique<LogCapture>(m_logger);
    }

    void cleanup() {
        // Hanging key store calls finish now, so nothing waits past the test.
        for (const auto &store : std::as_const(m_keyStores))
            store->release();
        // Runs the event loop so that the released calls can resume while the log and the folder
        // still exist. The clients were locals of the test and are already destroyed.
        QTest::qWait(20);
        m_keyStores.clear();
        m_log.reset();
        m_dir.reset();
    }

    // ------------------------------------------------------------ values

    void valueRoundTrip_data() {
        QTest::addColumn<BoxValue>("value");
        QTest::newRow("null") << BoxValue();
        QTest::newRow("flag") << BoxValue(true);
        QTest::newRow("integer") << BoxValue(std::numeric_limits<qint64>::min());
        QTest::newRow("real") << BoxValue(-0.1);
        QTest::newRow("text") << BoxValue(QStringLiteral("caf\u00e9 \U0001F680"));
        QTest::newRow("empty text") << BoxValue(QString());
        QTest::newRow("bytes") << BoxValue(QByteArray("\0\1\2\xff", 4));
        QTest::newRow("empty bytes") << BoxValue(QByteArray());
        QTest::newRow("list") << BoxValue(BoxValue::List{BoxValue(qint64{1}), BoxValue(QStringLiteral("two")),
                                                         BoxValue(BoxValue::List{BoxValue()})});
        QTest::newRow("record with nested records and lists")
            << BoxValue(BoxRecordValue{kProfileType, sampleProfile()});
        QTest::newRow("list of records")
            << BoxValue(BoxValue::List{BoxValue(BoxRecordValue{kColourType, Colour::Green}),
                                       BoxValue(BoxRecordValue{kItemType, Item{}})});
    }

    // Asks for a BoxValue without naming a concrete type, so the stored data alone decides which
    // kind comes back.
    void valueRoundTrip() {
        QFETCH(BoxValue, value);
        auto store = client();
        BOX_AWAIT(written, store->writeData<BoxValue>(kBox, value, QStringLiteral("key")));
        BOX_AWAIT(same, store->readData<BoxValue>(kBox, QStringLiteral("key")));
        QVERIFY(same.value.has_value());
        QCOMPARE(describe(*same.value), describe(value));

        auto other = client();
        BOX_AWAIT(fresh, other->readData<BoxValue>(kBox, QStringLiteral("key")));
        QVERIFY(fresh.value.has_value());
        QCOMPARE(describe(*fresh.value), describe(value));
    }

    // The calls share one box and one key, so each one after the first also replaces a value of
    // another type.
    void typedRoundTrips() {
        checkStored<bool>(false);
        checkStored<int>(-7);
        checkStored<qint64>(qint64{1} << 53);
        checkStored<double>(6.02214076e23);
        checkStored<QString>(QStringLiteral("\u00e5ngstr\u00f6m"));
        checkStored<QByteArray>(QByteArray("\0x\0", 3));
        checkStored<QStringList>({QStringLiteral("one"), QString()});
        checkStored<Profile>(sampleProfile());
        checkStored<std::vector<Item>>({Item{QStringLiteral("a"), 1}, Item{QStringLiteral("b"), 2}});
    }

    // Expects the order of the UTF-8 bytes, not of numbers or of a language: "10" precedes "9"
    // because 0x31 < 0x39, "B" (0x42) precedes "a" (0x61), and the last key starts with 0xc3,
    // after the ASCII letters. Each value equals its key, so the values show the order of the
    // keys.
    void listIsInKeyOrder() {
        auto store = client();
        const QStringList keys{QStringLiteral("b"), QStringLiteral("a"),      QStringLiteral("c"),
                               QStringLiteral("B"), QStringLiteral("\u00e4"), QStringLiteral("10"),
                               QStringLiteral("9"), QStringLiteral("a b")};
        for (const QString &key : keys)
            QVERIFY(run(store->writeData<QString>(kBox, key, key)).ok);
        // The writes left the box in single-record mode, in which a list read is refused.
        store->closeBox(kBox);
        BOX_AWAIT(list, store->readListOfData<QString>(kBox));
        const QStringList expected{QStringLiteral("10"), QStringLiteral("9"),     QStringLiteral("B"),
                                   QStringLiteral("a"),  QStringLiteral("a b"),   QStringLiteral("b"),
                                   QStringLiteral("c"),  QStringLiteral("\u00e4")};
        QCOMPARE(list.value, expected);
    }

    // Key k1 is written to a second box as well, which shows that deleting and clearing stay
    // within the box they name.
    void deleteAndClear() {
        auto store = client();
        const QString other = QStringLiteral("other_box");
        for (const char *key : {"k1", "k2", "k3"})
            QVERIFY(
                run(store->writeData<QString>(kBox, QString::fromLatin1(key), QString::fromLatin1(key))).ok);
        QVERIFY(run(store->writeData<QString>(other, QStringLiteral("kept"), QStringLiteral("k1"))).ok);

        BOX_AWAIT(deleted, store->deleteData(kBox, QStringLiteral("k2")));
        BOX_AWAIT(gone, store->readData<QString>(kBox, QStringLiteral("k2")));
        QVERIFY(!gone.value.has_value());
        BOX_AWAIT(kept, store->readData<QString>(kBox, QStringLiteral("k1")));
        QCOMPARE(kept.value, std::optional<QString>(QStringLiteral("k1")));
        // Deleting what is not there is not an error.
        BOX_AWAIT(deletedAgain, store->deleteData(kBox, QStringLiteral("k2")));

        BOX_AWAIT(cleared, store->clear(kBox));
        for (const char *key : {"k1", "k3"}) {
            BOX_AWAIT(read, store->readData<QString>(kBox, QString::fromLatin1(key)));
            QVERIFY(!read.value.has_value());
        }

        // A new client reads the list, since store still has the box in single-record mode. That
        // mode belongs to the client and not to the file.
        auto fresh = client();
        BOX_AWAIT(list, fresh->readListOfData<QString>(kBox));
        QVERIFY(list.value.isEmpty());
        BOX_AWAIT(otherBox, fresh->readData<QString>(other, QStringLiteral("k1")));
        QCOMPARE(otherBox.value, std::optional<QString>(QStringLiteral("kept")));
    }

    // The second value has the same key but another kind. A list holding just the 2 shows that the
    // entry was replaced; a leftover text would make the integer list fail.
    void overwriteReplaces() {
        auto store = client();
        QVERIFY(run(store->writeData<QString>(kBox, QStringLiteral("first"), QStringLiteral("k"))).ok);
        QVERIFY(run(store->writeData<qint64>(kBox, 2, QStringLiteral("k"))).ok);
        BOX_AWAIT(read, store->readData<qint64>(kBox, QStringLiteral("k")));
        QCOMPARE(read.value, std::optional<qint64>(2));

        auto fresh = client();
        BOX_AWAIT(list, fresh->readListOfData<qint64>(kBox));
        QCOMPARE(list.value, QList<qint64>{2});
    }

    void readingAnotherKindFails() {
        auto store = client();
        QVERIFY(run(store->writeData<QString>(kBox, QStringLiteral("text"), QStringLiteral("k"))).ok);
        const auto read = run(store->readData<qint64>(kBox, QStringLiteral("k")));
        QVERIFY(!read.ok);
        QVERIFY2(read.error.contains(QStringLiteral("\"k\" in box \"test_box\"")) &&
                     read.error.contains(QStringLiteral("Expected an integer but found a text")),
                 qPrintable(read.error));
    }

    // ------------------------------------------------------------ modes

    void singleRecordOpBlocksList_data() {
        QTest::addColumn<SingleRecordOp>("op");
        QTest::newRow("readData") << SingleRecordOp::Read;
        QTest::newRow("writeData") << SingleRecordOp::Write;
        QTest::newRow("deleteData") << SingleRecordOp::Delete;
        QTest::newRow("clear") << SingleRecordOp::Clear;
    }

    // Each operation must leave the box in single-record mode, even a delete that finds nothing
    // and a clear.
    void singleRecordOpBlocksList() {
        QFETCH(SingleRecordOp, op);
        auto store = client();
        {
            // A separate client fills the box, as a write through store would already put it in
            // single-record mode there.
            auto writer = client();
            QVERIFY(run(writer->writeData<QString>(kBox, QStringLiteral("v"), QStringLiteral("k"))).ok);
        }
        // A list read opens and closes the box: it can run twice.
        QVERIFY(run(store->readListOfData<QString>(kBox)).ok);
        QVERIFY(run(store->readListOfData<QString>(kBox)).ok);

        bool done = false;
        switch (op) {
        case SingleRecordOp::Read:
            done = run(store->readData<QString>(kBox, QStringLiteral("k"))).ok;
            break;
        case SingleRecordOp::Write:
            done = run(store->writeData<QString>(kBox, QStringLiteral("w"), QStringLiteral("k2"))).ok;
            break;
        case SingleRecordOp::Delete:
            done = run(store->deleteData(kBox, QStringLiteral("nothing"))).ok;
            break;
        case SingleRecordOp::Clear:
            done = run(store->clear(QStringLiteral("unrelated"))).ok && run(store->clear(kBox)).ok;
            break;
        }
        QVERIFY(done);

        const auto blocked = run(store->readListOfData<QString>(kBox));
        QVERIFY(!blocked.ok);
        QCOMPARE(blocked.error,
                 QStringLiteral("The box \"test_box\" is already open in single-record mode."));
        // Other boxes are not affected.
        QVERIFY(run(store->readListOfData<QString>(QStringLiteral("another"))).ok);

        store->closeBox(kBox);
        BOX_AWAIT(listed, store->readListOfData<QString>(kBox));
        // Only two operations change the contents: the write adds "w" under k2, which sorts after
        // k, and the clear leaves nothing. The delete names a key that is not there.
        const QList<QString> expected = op == SingleRecordOp::Write
                                            ? QList<QString>{QStringLiteral("v"), QStringLiteral("w")}
                                        : op == SingleRecordOp::Clear ? QList<QString>{}
                                                                      : QList<QString>{QStringLiteral("v")};
        QCOMPARE(listed.value, expected);
    }

    void singleRecordModeReopensAfterList() {
        auto store = client();
        QVERIFY(run(store->writeData<QString>(kBox, QStringLiteral("a"), QStringLiteral("1"))).ok);
        store->closeBox(kBox);
        BOX_AWAIT(first, store->readListOfData<QString>(kBox));
        QCOMPARE(first.value, QList<QString>{QStringLiteral("a")});

        // The next single-record operation opens the box again, with the
        // keys now in the file.
        QVERIFY(run(store->writeData<QString>(kBox, QStringLiteral("b"), QStringLiteral("2"))).ok);
        BOX_AWAIT(read, store->readData<QString>(kBox, QStringLiteral("1")));
        QCOMPARE(read.value, std::optional<QString>(QStringLiteral("a")));
        // The write above has put the box back in single-record mode, so listing is refused again.
        QVERIFY(!run(store->readListOfData<QString>(kBox)).ok);
    }

    // ------------------------------------------------------------ module

    void moduleWithNothingStored() {
        auto store = keyStore();
        auto database = module(store);
        BOX_AWAIT(loggedIn, database->checkIfLoggedIn());
        // A missing flag counts as not signed in, whereas a missing token or value comes back as
        // an empty optional.
        QCOMPARE(loggedIn.value, false);
        BOX_AWAIT(token, database->getAuthToken());
        QVERIFY(!token.value.has_value());
        BOX_AWAIT(user, database->readData<QString>(Env::userBox(), Env::tarvexUser()));
        QVERIFY(!user.value.has_value());
        BOX_AWAIT(downloads, database->readListOfData<QString>(Env::downloadsBox()));
        QVERIFY(downloads.value.isEmpty());

        // What the session writes is what the two reads see.
        QVERIFY(run(database->writeData<bool>(Env::authBox(), true, Env::authStatus())).ok);
        QVERIFY(run(database->writeData<QString>(Env::tokenBox(), QStringLiteral("tok-1"),
                                                 Env::tarvexUserToken()))
                    .ok);
        BOX_AWAIT(loggedInNow, database->checkIfLoggedIn());
        QCOMPARE(loggedInNow.value, true);
        BOX_AWAIT(tokenNow, database->getAuthToken());
        QCOMPARE(tokenNow.value, std::optional<QString>(QStringLiteral("tok-1")));
        // One read (nothing found) and one write of the new key, however
        // many operations ran.
        QCOMPARE(store->calls(), 2);
    }

    // Operations issued while the store is still being prepared wait for
    // that one preparation, then run in the order they were issued.
    void operationsWaitForOnePreparation() {
        // ReadWaits holds the answer of the key store back until release(), which stops the
        // preparation at a known point.
        auto keys = keyStore(FakeKeyStore::Behaviour::ReadWaits);
        auto database = module(keys);
        // A QCoro task starts running when it is created, so these three calls are under way, in
        // this order, before one of them is awaited.
        QCoro::Task<void> write =
            database->writeData<QString>(Env::tokenBox(), QStringLiteral("early"), Env::tarvexUserToken());
        QCoro::Task<std::optional<QString>> token = database->getAuthToken();
        QCoro::Task<void> ready = database->initialize();
        // Gives the event loop 100 ms, in which an operation that did not wait could finish and
        // show up as ready.
        QTest::qWait(100);
        QVERIFY(!write.isReady());
        QVERIFY(!token.isReady());
        QVERIFY(!ready.isReady());

        keys->release();
        QVERIFY(run(std::move(write)).ok);
        BOX_AWAIT(read, std::move(token));
        // The read was issued after the write, so it has to see "early", although nothing was
        // stored yet at that time.
        QCOMPARE(read.value, std::optional<QString>(QStringLiteral("early")));
        QVERIFY(run(std::move(ready)).ok);
        QVERIFY(database->sealedBoxesPersist());
        // One read of the key and one write of the new one.
        QCOMPARE(keys->calls(), 2);
    }

    // Calls no operation on the module, so the error about the garbage file can only come from
    // preparation begun at construction. QTRY_VERIFY keeps the event loop running until it
    // appears.
    void moduleStartsPreparingOnCreation() {
        damage(Damage::Garbage);
        auto database = module(keyStore());
        QTRY_VERIFY(!logLines(LogType::error).isEmpty());
        QCOMPARE(setAsideFiles().size(), 1);
    }

    // ------------------------------------------------------------ records

    void unregisteredRecordTypes() {
        auto store = client();
        const auto write = run(store->writeData<Unregistered>(kBox, Unregistered{}, QStringLiteral("u")));
        QVERIFY(!write.ok);
        QVERIFY2(write.error.contains(QStringLiteral("No codec is registered for the record type")),
                 qPrintable(write.error));
        // The failed write must not have stored an entry. Reading as BoxValue would find a
        // leftover of whatever kind.
        BOX_AWAIT(absent, store->readData<BoxValue>(kBox, QStringLiteral("u")));
        QVERIFY(!absent.value.has_value());

        QVERIFY(run(store->writeData<Profile>(kBox, sampleProfile(), QStringLiteral("p"))).ok);
        // This client can read the file but has no codec for type id 3, so the error names the
        // number and not the C++ type.
        auto withoutCodecs = client(false);
        const auto read = run(withoutCodecs->readData<Profile>(kBox, QStringLiteral("p")));
        QVERIFY(!read.ok);
        QVERIFY2(read.error.contains(QStringLiteral("No codec is registered for record type id 3")),
                 qPrintable(read.error));
        // Leaves single-record mode, so the list read fails on the record and not on the mode of
        // the box.
        withoutCodecs->closeBox(kBox);
        const auto list = run(withoutCodecs->readListOfData<Profile>(kBox));
        QVERIFY(!list.ok);
        QVERIFY2(list.error.contains(QStringLiteral("record type id 3")), qPrintable(list.error));
    }

    // ------------------------------------------------------------ damage

    void damagedStoreFile_data() {
        QTest::addColumn<Damage>("kind");
        QTest::newRow("garbage") << Damage::Garbage;
        QTest::newRow("header then garbage") << Damage::HeaderThenGarbage;
        QTest::newRow("corrupt pages") << Damage::CorruptPages;
        QTest::newRow("another schema") << Damage::WrongSchema;
        QTest::newRow("a folder in its place") << Damage::Directory;
    }

    // Each kind of damage must end the same way: initialize() succeeds, one error line is logged,
    // the old file or folder is moved aside and a working store takes its place.
    void damagedStoreFile() {
        QFETCH(Damage, kind);
        damage(kind);
        if (QTest::currentTestFailed())
            return;
        const QFileInfo before(dbPath());
        // Read before the client under test opens the file, to show later that the bytes were
        // moved and not altered. A folder has none, so this stays empty and the comparison is
        // skipped.
        const QByteArray damagedBytes = before.isFile() ? [&] {
            QFile file(dbPath());
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }()
                                                        : QByteArray();
        // The corrupt-pages damage was built by a client that uses the same logger. A new capture
        // keeps lines from that step out of the count below.
        m_log.reset();
        m_log = std::make_unique<LogCapture>(m_logger);

        auto store = client();
        BOX_AWAIT(ready, store->initialize());

        const QStringList errors = logLines(LogType::error);
        QCOMPARE(errors.size(), 1);
        // The single line has to name both the store path and the new name, so that the old data
        // can be found.
        QVERIFY2(errors.first().contains(dbPath()), qPrintable(errors.first()));
        const QStringList aside = setAsideFiles();
        QCOMPARE(aside.size(), 1);
        QVERIFY2(errors.first().contains(aside.first()), qPrintable(errors.first()));
        if (!damagedBytes.isEmpty()) {
            QFile kept(QDir(folder()).filePath(aside.first()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), damagedBytes);
        }

        // A fresh store that works and keeps what is written.
        QVERIFY(run(store->writeData<QString>(kBox, QStringLiteral("new"), QStringLiteral("k"))).ok);
        auto fresh = client();
        BOX_AWAIT(read, fresh->readData<QString>(kBox, QStringLiteral("k")));
        QCOMPARE(read.value, std::optional<QString>(QStringLiteral("new")));
        // Still one error in total: the second client found the fresh store in order and reported
        // nothing.
        QCOMPARE(logLines(LogType::error).size(), 1);
    }

    // A store file locked by another process is not damaged: it must not be
    // moved aside, and opening fails with an error instead.
    void lockedStoreFileIsKept() {
        {
            auto store = client();
            QVERIFY(run(store->writeData<QString>(kBox, QStringLiteral("kept"), QStringLiteral("k"))).ok);
        }
        auto locker = std::make_unique<RawDatabase>(dbPath());
        // The exclusive transaction holds the lock from here on. It is not committed, so the
        // inserted row disappears when the connection closes.
        QVERIFY2(locker->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "INSERT INTO entries VALUES('x', 'y', x'01');"),
                 qPrintable(locker->error()));

        auto blocked = client();
        const auto opened = run(blocked->readData<QString>(kBox, QStringLiteral("k")));
        QVERIFY(!opened.ok);
        QVERIFY2(opened.error.contains(QStringLiteral("Cannot open the box store file")),
                 qPrintable(opened.error));
        // A locked file fails to open just as a damaged one may, and this check tells the two
        // apart: moving it would take the data away from the process that is using it.
        QVERIFY(setAsideFiles().isEmpty());
        QVERIFY(logLines(LogType::error).isEmpty());

        // Closing the connection rolls the transaction back and frees the lock, so the next client
        // finds the file as it was.
        locker.reset();
        auto after = client();
        BOX_AWAIT(read, after->readData<QString>(kBox, QStringLiteral("k")));
        QCOMPARE(read.value, std::optional<QString>(QStringLiteral("kept")));
    }

    // ------------------------------------------------------------ sealed

    void sealedValueNeverReachesTheFileInClear() {
        // The random UUID keeps a chance match out of the scan of the file bytes.
        const QString canary =
            QStringLiteral("CANARY-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        const QString marker =
            QStringLiteral("PLAIN-MARKER-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        auto keys = keyStore();
        {
            auto database = module(keys);
            QVERIFY(run(database->writeData<QString>(Env::tokenBox(), canary, Env::tarvexUserToken())).ok);
            QVERIFY(run(database->writeData<QString>(Env::userBox(), marker, Env::tarvexUser())).ok);
            QVERIFY(database->sealedBoxesPersist());

            // Scanned here while the store is open and again after the block has closed it,
            // because SQLite can keep data in side files and move it on closing.
            const QByteArray files = allFileBytes(folder());
            // The scan sees the file: the plain value is there.
            QVERIFY(files.contains(marker.toUtf8()));
            QVERIFY(!files.contains(canary.toUtf8()));
            // QString holds UTF-16, so the token is looked for in that form too, at two bytes per
            // unit.
            QVERIFY(!files.contains(
                QByteArray(reinterpret_cast<const char *>(canary.utf16()), canary.size() * 2)));
            // One row is there, so the scan found no token because it is sealed and not because
            // nothing was written.
            QCOMPARE(RawDatabase(dbPath()).rowsInBox(Env::tokenBox()), 1);
        }
        QVERIFY(!allFileBytes(folder()).contains(canary.toUtf8()));

        // Next run, same keychain: the token opens again.
        auto nextRun = module(keyStore(FakeKeyStore::Behaviour::Works, keys->secrets()));
        BOX_AWAIT(token, nextRun->getAuthToken());
        QCOMPARE(token.value, std::optional<QString>(canary));
        QVERIFY(!m_log->all().contains(canary));
        QVERIFY(logLines(LogType::warning).isEmpty());
    }

    void keyStoreUnavailable_data() {
        QTest::addColumn<FakeKeyStore::Behaviour>("behaviour");
        QTest::newRow("read fails") << FakeKeyStore::Behaviour::ReadFails;
        QTest::newRow("read throws") << FakeKeyStore::Behaviour::ReadThrows;
        QTest::newRow("write of new key fails") << FakeKeyStore::Behaviour::WriteFails;
        QTest::newRow("read hangs") << FakeKeyStore::Behaviour::ReadHangs;
        QTest::newRow("write of new key hangs") << FakeKeyStore::Behaviour::WriteHangs;
    }

    // Whatever the fault, the module has to go on without a key: reads answer within the time
    // limit, the token lives in memory only, and one warning says so.
    void keyStoreUnavailable() {
        QFETCH(FakeKeyStore::Behaviour, behaviour);
        const QString canary =
            QStringLiteral("CANARY-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));

        // Started before the module is created, because the wait for the key store begins with its
        // construction.
        QElapsedTimer clock;
        clock.start();
        auto database = module(keyStore(behaviour));
        BOX_AWAIT(before, database->getAuthToken());
        // The default limit of the key store wait is 5 s.
        QVERIFY2(clock.elapsed() < 5500,
                 qPrintable(QStringLiteral("answered after %1 ms").arg(clock.elapsed())));
        QVERIFY(!before.value.has_value());
        QVERIFY(!database->sealedBoxesPersist());

        // The write reports success although nothing of it reaches the disk; the read below gets
        // the token from the running module.
        QVERIFY(run(database->writeData<QString>(Env::tokenBox(), canary, Env::tarvexUserToken())).ok);
        QVERIFY(run(database->writeData<bool>(Env::authBox(), true, Env::authStatus())).ok);
        BOX_AWAIT(token, database->getAuthToken());
        QCOMPARE(token.value, std::optional<QString>(canary));

        // Nothing of the token box on disk; other boxes are kept as usual.
        QCOMPARE(RawDatabase(dbPath()).rowsInBox(Env::tokenBox()), 0);
        // The auth box is not sealed, so its row reaches the file in spite of the missing key.
        QCOMPARE(RawDatabase(dbPath()).rowsInBox(Env::authBox()), 1);
        QVERIFY(!allFileBytes(folder()).contains(canary.toUtf8()));

        const QStringList warnings = logLines(LogType::warning);
        // The token box was read twice and written once, yet the warning comes once for the module
        // and not per operation.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("will not be kept after the program exits")),
                 qPrintable(warnings.first()));
        QVERIFY(!m_log->all().contains(canary));

        // The next run has no token, but is still signed in per the flag.
        database.reset();
        auto nextRun = module(keyStore(FakeKeyStore::Behaviour::ReadFails));
        BOX_AWAIT(tokenNext, nextRun->getAuthToken());
        QVERIFY(!tokenNext.value.has_value());
        BOX_AWAIT(loggedIn, nextRun->checkIfLoggedIn());
        QCOMPARE(loggedIn.value, true);
    }

    void sealedValueWithoutItsKey_data() {
        QTest::addColumn<bool>("keyLost");
        QTest::newRow("the keychain holds another key") << false;
        QTest::newRow("the key was lost") << true;
    }

    // Both rows give the second module a keychain without the key that sealed the values: it holds
    // a different one, or it is empty and a new key is made.
    void sealedValueWithoutItsKey() {
        QFETCH(bool, keyLost);
        {
            auto database = module(keyStore());
            QVERIFY(run(database->writeData<QString>(Env::tokenBox(), QStringLiteral("old-token"),
                                                     Env::tarvexUserToken()))
                        .ok);
            QVERIFY(run(database->writeData<QString>(Env::tokenBox(), QStringLiteral("second"),
                                                     QStringLiteral("k2")))
                        .ok);
        }
        auto secrets = std::make_shared<QHash<QString, QByteArray>>();
        // The entry name must match the one the store asks for; under another name this row would
        // turn into the lost-key case.
        if (!keyLost)
            secrets->insert(QStringLiteral("box-store-key"), QByteArray(32, '\x11'));
        auto database = module(keyStore(FakeKeyStore::Behaviour::Works, secrets));

        BOX_AWAIT(token, database->getAuthToken());
        // A sealed value that cannot be opened reads as absent, with a warning, and not as an
        // error.
        QVERIFY(!token.value.has_value());
        const QStringList warnings = logLines(LogType::warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("could not be opened")),
                 qPrintable(warnings.first()));
        QVERIFY(!warnings.first().contains(QStringLiteral("old-token")));
        // Two rows were written; reading the token removed its row, and the one left is k2.
        QCOMPARE(RawDatabase(dbPath()).rowsInBox(Env::tokenBox()), 1);

        // The whole-box read skips (and removes) the other one.
        database->closeBox(Env::tokenBox());
        BOX_AWAIT(list, database->readListOfData<QString>(Env::tokenBox()));
        QVERIFY(list.value.isEmpty());
        QCOMPARE(RawDatabase(dbPath()).rowsInBox(Env::tokenBox()), 0);

        // New values seal with the current key.
        QVERIFY(
            run(database->writeData<QString>(Env::tokenBox(), QStringLiteral("new"), Env::tarvexUserToken()))
                .ok);
        // Shares the secrets hash, so in the lost-key case it also finds the key that the second
        // module made and saved.
        auto nextRun = module(keyStore(FakeKeyStore::Behaviour::Works, secrets));
        BOX_AWAIT(tokenNext, nextRun->getAuthToken());
        QCOMPARE(tokenNext.value, std::optional<QString>(QStringLiteral("new")));
    }

    // With no key, a token sealed in an earlier run is outdated by a new
    // sign-in: it is removed, and the new one is not written.
    void memoryOnlyTokenReplacesSealedOne() {
        // The hash outlives the first run, so the last run holds the very key that sealed t1.
        auto secrets = std::make_shared<QHash<QString, QByteArray>>();
        {
            auto database = module(keyStore(FakeKeyStore::Behaviour::Works, secrets));
            QVERIFY(run(database->writeData<QString>(Env::tokenBox(), QStringLiteral("t1"),
                                                     Env::tarvexUserToken()))
                        .ok);
        }
        {
            auto database = module(keyStore(FakeKeyStore::Behaviour::ReadFails));
            BOX_AWAIT(token, database->getAuthToken());
            QVERIFY(!token.value.has_value());
            // Reading without a key leaves the sealed row alone, so a later run that has the key
            // could still open it.
            QCOMPARE(RawDatabase(dbPath()).rowsInBox(Env::tokenBox()), 1);
            QVERIFY(run(database->writeData<QString>(Env::tokenBox(), QStringLiteral("t2"),
                                                     Env::tarvexUserToken()))
                        .ok);
            // Writing is different: t1 is outdated now, so its row goes, although t2 itself is not
            // stored.
            QCOMPARE(RawDatabase(dbPath()).rowsInBox(Env::tokenBox()), 0);
            BOX_AWAIT(tokenNow, database->getAuthToken());
            QCOMPARE(tokenNow.value, std::optional<QString>(QStringLiteral("t2")));
        }
        // With the key back, a leftover t1 would open and bring back the old sign-in; the removal
        // in the second run prevents that.
        auto laterRun = module(keyStore(FakeKeyStore::Behaviour::Works, secrets));
        BOX_AWAIT(token, laterRun->getAuthToken());
        QVERIFY(!token.value.has_value());
    }

    // A store destroyed while it waits for the key store: the waiting
    // operations end with an error and nothing touches the freed store.
    void destroyedWhileWaitingForTheKey() {
        auto keys = keyStore(FakeKeyStore::Behaviour::ReadHangs);
        auto database = module(keys);
        // The task starts at once and stops at the wait for the key. It is held outside the
        // module, so it can still be awaited after the module is gone.
        QCoro::Task<std::optional<QString>> pending = database->getAuthToken();
        // Unsealed boxes do not wait for the keychain.
        const auto flag = run(database->checkIfLoggedIn(), 1000);
        QVERIFY2(flag.ok, qPrintable(flag.error));
        QVERIFY(!flag.value);
        QTest::qWait(50);
        // The order matters: the module goes first and the key store answers only then, so the
        // answer arrives for a store that no longer exists. The local keys pointer keeps the key
        // store itself alive.
        database.reset();
        keys->release();
        const auto token = run(std::move(pending));
        // The waiting read has to end with an error of its own; left suspended, it would keep its
        // caller waiting for good.
        QVERIFY(!token.ok);
        QVERIFY2(token.error.contains(QStringLiteral("closed before it was ready")), qPrintable(token.error));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(BoxStoreTest)
#include "tst_box_store.moc"

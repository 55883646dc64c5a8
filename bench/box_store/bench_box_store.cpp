// Box store against plain SQLite: 10,000 single-record writes, then 10,000
// reads of small text values, a few repetitions in one run (alternating
// which side goes first), medians compared. The last line is the ratio
// store / plain for writes and reads.

#include "core/database/BoxStoreClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Times the same keys and values through BoxStoreClient and through hand-written SQLite
// statements, each side in a fresh temporary folder per repetition. storeLoops and runPlain have
// the same shape: set-up before the clock starts, a loop of writes, a restart of the clock, then a
// loop of reads. Errors from either side reach main as exceptions, which it prints before
// returning 1. main gathers the timings per side and phase and divides their medians.
constexpr int kCount = 10000;
// An odd count gives the median a true middle. The store goes first in repetitions 0, 2 and 4,
// plain SQLite in 1 and 3.
constexpr int kRepetitions = 5;
const QString kBox = QStringLiteral("bench_box");

// Milliseconds for a whole loop, not for one operation: 250 ms over 10,000 operations is 25
// microseconds each.
struct Timing {
    double writeMs = 0;
    double readMs = 0;
};

// Pads the number to five digits, so 42 becomes key-00042. Keys up to kCount therefore have equal
// length and sort in numeric order.
QString keyOf(int i) {
    return QStringLiteral("key-%1").arg(i, 5, 10, QLatin1Char('0'));
}
QString valueOf(int i) {
    return QStringLiteral("value number %1").arg(i);
}

// Sorts its own copy, so the caller's order stays as it was. It needs at least one value; for five
// it takes index 2, the third smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both loops run inside one coroutine, so the event loop is not part of the
// measurement.
QCoro::Task<Timing> storeLoops(BoxStoreClient &store) {
    // Initialised before the clock starts, so opening the store is not counted as writing.
    co_await store.initialize();
    Timing timing;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kCount; ++i)
        co_await store.writeData<QString>(kBox, valueOf(i), keyOf(i));
    timing.writeMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    // No value is an empty text, so a sum of zero after the loop means that nothing came back.
    qsizetype total = 0;
    for (int i = 0; i < kCount; ++i) {
        const std::optional<QString> value = co_await store.readData<QString>(kBox, keyOf(i));
        if (!value)
            throw std::runtime_error("a written value is missing");
        total += value->size();
    }
    timing.readMs = clock.nsecsElapsed() / 1e6;
    if (total == 0)
        throw std::runtime_error("nothing was read");
    co_return timing;
}

// An empty error means that timing holds a finished run.
struct StoreRun {
    Timing timing;
    QString error;
};

// Turns an exception into text so that it can be carried out of the coroutine. Both pointers refer
// to locals of runStore, which stay alive because runStore blocks until this task ends.
QCoro::Task<void> measureStore(BoxStoreClient *store, StoreRun *result) {
    try {
        result->timing = co_await storeLoops(*store);
    } catch (const std::exception &e) {
        result->error = QString::fromUtf8(e.what());
    }
}

Timing runStore() {
    // Declared before the store, so it is destroyed after it: the folder is removed once the store
    // is gone.
    QTemporaryDir dir;
    BoxStoreClient::Options options;
    options.folder = dir.path();
    BoxStoreClient store(std::make_shared<ConsoleLogger>(), options);
    StoreRun result;
    // measureStore catches everything, so waitFor always returns.
    QCoro::waitFor(measureStore(&store, &result));
    if (!result.error.isEmpty())
        throw std::runtime_error(result.error.toStdString());
    return result.timing;
}

// Accepts the three codes SQLite returns on success, including those of a step that finished or
// gave a row. The message is that of the connection's latest error, so call this straight after
// the call being checked.
void check(int rc, sqlite3 *db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

Timing runPlain() {
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("plain.sqlite3")).toUtf8();
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(path.constData(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr),
          db);
    // No transaction is opened around the loops, so each insert commits by itself. With WAL and
    // synchronous=NORMAL a commit appends to the log without waiting for a disk sync. WITHOUT
    // ROWID stores the rows in the primary key's own tree, so a lookup by box and key takes one
    // search.
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                       "CREATE TABLE entries(box TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL, "
                       "PRIMARY KEY(box, key)) WITHOUT ROWID;",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt *put = nullptr;
    sqlite3_stmt *get = nullptr;
    // An upsert would replace the value of an existing key; with a fresh file and distinct keys,
    // each call here inserts. The persistent flag tells SQLite that the statement will be kept and
    // reused many times.
    check(sqlite3_prepare_v3(db,
                             "INSERT INTO entries(box, key, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(box, key) DO UPDATE SET value = excluded.value",
                             -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr),
          db);
    check(sqlite3_prepare_v3(db, "SELECT value FROM entries WHERE box = ?1 AND key = ?2", -1,
                             SQLITE_PREPARE_PERSISTENT, &get, nullptr),
          db);
    const QByteArray box = kBox.toUtf8();

    Timing timing;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kCount; ++i) {
        const QByteArray key = keyOf(i).toUtf8();
        const QByteArray value = valueOf(i).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes. Bindings outlive a reset, while key and
        // value are gone at the end of each pass.
        sqlite3_bind_text(put, 1, box.constData(), static_cast<int>(box.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(put, 3, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(put), db);
        // A stepped statement must be reset before it takes new bindings; without this the next
        // binds would be refused.
        sqlite3_reset(put);
    }
    timing.writeMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    qsizetype total = 0;
    for (int i = 0; i < kCount; ++i) {
        const QByteArray key = keyOf(i).toUtf8();
        sqlite3_bind_text(get, 1, box.constData(), static_cast<int>(box.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(get, 2, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(get) != SQLITE_ROW)
            throw std::runtime_error("a written value is missing");
        // The column's memory belongs to the statement and is valid until the reset below, so the
        // text is copied into a QString first.
        const QString value = QString::fromUtf8(static_cast<const char *>(sqlite3_column_blob(get, 0)),
                                                sqlite3_column_bytes(get, 0));
        total += value.size();
        sqlite3_reset(get);
    }
    timing.readMs = clock.nsecsElapsed() / 1e6;
    // Statements are finalized before their connection is closed.
    sqlite3_finalize(put);
    sqlite3_finalize(get);
    sqlite3_close_v2(db);
    if (total == 0)
        throw std::runtime_error("nothing was read");
    return timing;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    std::vector<double> storeWrite, storeRead, plainWrite, plainRead;
    try {
        for (int rep = 0; rep < kRepetitions; ++rep) {
            Timing store;
            Timing plain;
            if (rep % 2 == 0) {
                store = runStore();
                plain = runPlain();
            } else {
                plain = runPlain();
                store = runStore();
            }
            std::printf("run %d: store write %.1f ms read %.1f ms | plain write %.1f ms read %.1f ms\n",
                        rep + 1, store.writeMs, store.readMs, plain.writeMs, plain.readMs);
            storeWrite.push_back(store.writeMs);
            storeRead.push_back(store.readMs);
            plainWrite.push_back(plain.writeMs);
            plainRead.push_back(plain.readMs);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    const double sw = median(storeWrite), sr = median(storeRead), pw = median(plainWrite),
                 pr = median(plainRead);
    std::printf(
        "median of %d runs, %d operations each: store write %.1f ms read %.1f ms | plain write %.1f ms read "
        "%.1f ms\n",
        kRepetitions, kCount, sw, sr, pw, pr);
    // Above 1 the store is slower: 300 ms against 200 ms prints 1.50x.
    std::printf("ratio write %.2fx read %.2fx\n", sw / pw, sr / pr);
    return 0;
}

/*
 * Opens the database on first use, fetches the sealing key when a sealed box first needs it, and
 * moves encoded values between the caller and the file or memory. An operation goes through
 * ready(), which awaits one shared task for the store and, for a sealed box, a second one for the
 * key. After that the work on a box runs without suspending. openSingleRecord() supplies the set
 * of known keys, inMemory() picks the map or the file, and wrap() and unwrap() stand between
 * encoded and stored bytes. A sealed box without a sealer lives in m_memory, and its values never
 * go to the file.
 */
#include "core/database/BoxStoreClient.h"

#include "core/async/Detached.h"
#include "core/database/AsyncCompletion.h"
#include "core/database/BoxDatabase.h"
#include "core/database/BoxEnvelope.h"
#include "core/database/BoxSealer.h"
#include "core/database/KeychainKeyStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Reads the sealing key, or creates and stores one when there is none.
// Holds the key store for as long as it runs.
QCoro::Task<KeyStoreResult> fetchOrCreateKey(std::shared_ptr<KeyStore> store, QString name) {
    KeyStoreResult read = co_await store->readSecret(name);
    // An unavailable store must end the work here. Falling through would create a new key and
    // perhaps overwrite a good one that merely could not be read this time, losing all values
    // sealed with it.
    if (read.status == KeyStoreResult::Status::Unavailable)
        co_return read;
    // The length is the one test of whether an entry is a key: a 32-byte secret is used, while one
    // of 16 bytes is replaced below.
    if (read.status == KeyStoreResult::Status::Ok && read.secret.size() == BoxSealer::kKeySize)
        co_return read;
    // No key yet, or an entry that is not a key of ours: store a new one.
    // Values sealed with a lost key cannot be opened in any case.
    BoxSealer::wipe(read.secret);
    QByteArray key = BoxSealer::generateKey();
    // The key is stored before it is handed out, so no value is sealed with a key that would be
    // gone at the next start. If storing fails, the key is wiped and the caller falls back to
    // memory.
    const KeyStoreResult written = co_await store->writeSecret(name, key);
    if (written.status != KeyStoreResult::Status::Ok) {
        BoxSealer::wipe(key);
        co_return KeyStoreResult::unavailable(
            written.error.isEmpty() ? QStringLiteral("the new key could not be stored") : written.error);
    }
    co_return KeyStoreResult::ok(std::move(key));
}

// Awaits `call` and hands its result to `done`; runs on its own, so that
// the waiter can give up at its time-out while the call goes on.
QCoro::Task<void> settleWhenDone(QCoro::Task<KeyStoreResult> call,
                                 std::shared_ptr<AsyncCompletion<KeyStoreResult>> done) {
    KeyStoreResult result;
    // Whatever the call throws is turned into an "unavailable" result, so that the waiter is
    // settled on this path too and learns the cause instead of running into its time-out.
    try {
        result = co_await std::move(call);
    } catch (const std::exception &e) {
        result = KeyStoreResult::unavailable(QString::fromUtf8(e.what()));
    } catch (...) {
        result = KeyStoreResult::unavailable(QStringLiteral("the key store failed"));
    }
    done->settle(std::move(result));
}

// The result of `call`, or "unavailable" once `limit` has passed; a call
// that answers later is ignored.
QCoro::Task<KeyStoreResult> withinLimit(QCoro::Task<KeyStoreResult> call, std::chrono::milliseconds limit) {
    // Shared by the waiter, the timer callback and the detached call, because the call may outlive
    // this coroutine and still needs somewhere to put its answer.
    auto done = std::make_shared<AsyncCompletion<KeyStoreResult>>();
    startDetached(settleWhenDone(std::move(call), done), QStringLiteral("Waiting for the key store"));
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire up to 5% early.
    timer.setTimerType(Qt::PreciseTimer);
    // The timer is a local of the coroutine frame and also the context of the connection, so once
    // an answer has arrived and the frame is gone, the callback no longer fires.
    QObject::connect(&timer, &QTimer::timeout, &timer, [done, limit] {
        done->settle(KeyStoreResult::unavailable(
            QStringLiteral("the keychain did not answer within %1 ms").arg(limit.count())));
    });
    timer.start(limit);
    co_return co_await done->wait();
}

// Moves the file to `aside`; false when it could not be moved.
bool moveAside(const QString &path, const QString &aside) {
    // A missing file counts as moved, since a journal file need not exist. False therefore means
    // that a file is still in the way.
    if (!QFileInfo::exists(path))
        return true;
    return QFile::rename(path, aside) || QDir().rename(path, aside);
}

} // namespace

QString BoxStoreClient::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("TXP-Admin"));
}

// Only settles the options; no file or keychain is touched until the first operation. m_keyStore
// is initialised from m_options, not from the moved-from parameter, so m_options must stay
// declared before it.
BoxStoreClient::BoxStoreClient(std::shared_ptr<ConsoleLogger> logger, Options options)
    : m_logger(std::move(logger))
    , m_options(std::move(options))
    , m_keyStore(m_options.keyStore) {
    if (m_options.folder.isEmpty())
        m_options.folder = defaultFolder();
    for (const QString &box : std::as_const(m_options.sealedBoxes))
        m_sealedBoxes.insert(box);
    if (!m_keyStore)
        m_keyStore = std::make_shared<KeychainKeyStore>(QString::fromLatin1(kKeychainService));
}

// Defaulted here rather than in the header because the unique_ptr members need the complete
// BoxDatabase and BoxSealer types, which the header only declares.
BoxStoreClient::~BoxStoreClient() = default;

QString BoxStoreClient::databasePath() const {
    return QDir(m_options.folder).filePath(fileName());
}

// The task is kept after it finishes, so the store is opened at most once per client. A failure
// stays in the task too, and later operations get the same exception rather than a new attempt.
void BoxStoreClient::startInitialization() {
    if (!m_init)
        m_init = std::make_shared<QCoro::Task<void>>(runInitialization());
}

namespace {

void throwIfClosed(const std::weak_ptr<int> &alive) {
    if (alive.expired())
        throw BoxStoreException(QStringLiteral("The box store was closed before it was ready."));
}

} // namespace

// All sealed boxes share one key, so making one of them ready prepares it for the rest. Without
// sealed boxes the name is a default one that isSealed() rejects, and only the store is opened.
QCoro::Task<void> BoxStoreClient::initialize() {
    // Readiness for a sealed box covers the store and the key.
    const QString box = m_sealedBoxes.values().value(0);
    co_await ready(box);
}

QCoro::Task<void> BoxStoreClient::ready(QString box) {
    startInitialization();
    // Both locals are taken before suspending: the client may be destroyed during the wait, so the
    // task must be kept alive by this frame, and no member may be read afterwards until
    // throwIfClosed() has passed.
    const std::weak_ptr<int> alive = m_lifetime;
    const auto init = m_init;
    co_await *init;
    throwIfClosed(alive);
    if (!isSealed(box))
        co_return;
    // The keychain is asked only now: loading its library and the round trip
    // to it cost a noticeable part of the start, which mostly needs no key.
    if (!m_keyFetch)
        m_keyFetch = std::make_shared<QCoro::Task<void>>(fetchKey());
    const auto keyFetch = m_keyFetch;
    co_await *keyFetch;
    throwIfClosed(alive);
}

// Being a coroutine, it keeps an exception of openStore() in its task for those who await it.
// m_storeReady then stays false, so later operations still go through ready() and meet the error.
QCoro::Task<void> BoxStoreClient::runInitialization() {
    openStore();
    m_storeReady = true;
    co_return;
}

QCoro::Task<void> BoxStoreClient::fetchKey() {
    const std::weak_ptr<int> alive = m_lifetime;
    // Must come before any other use of BoxSealer, including the key generation inside
    // fetchOrCreateKey().
    if (!BoxSealer::initialiseLibrary()) {
        useMemoryOnly(QStringLiteral("the cryptography library could not be initialised"));
        // Means that the question of the key is settled, not that there is a key. Sealed boxes are
        // usable from here on, in memory, and the key store is not asked again by this client.
        m_keyReady = true;
        co_return;
    }

    KeyStoreResult key =
        co_await withinLimit(fetchOrCreateKey(m_keyStore, m_options.keyName), m_options.keyStoreTimeout);
    // The wait may have outlasted the client, so only locals may be touched until this check has
    // passed.
    if (alive.expired()) {
        BoxSealer::wipe(key.secret);
        co_return;
    }
    if (key.status == KeyStoreResult::Status::Ok && key.secret.size() == BoxSealer::kKeySize)
        m_sealer = std::make_unique<BoxSealer>(key.secret);
    else
        useMemoryOnly(key.error.isEmpty() ? QStringLiteral("no key was returned") : key.error);
    // The sealer holds the key in its own array, so the local bytes are no longer needed,
    // whichever branch ran.
    BoxSealer::wipe(key.secret);
    m_keyReady = true;
}

// Leaves m_db set or throws. Only an error marked as a broken file leads to a fresh store; other
// failures, which may pass, leave the existing file where it is.
void BoxStoreClient::openStore() {
    const QString folder = m_options.folder;
    if (!QDir().mkpath(folder))
        throw BoxStoreException(QStringLiteral("Cannot create the box store folder \"%1\".").arg(folder));
    const QString path = databasePath();

    QString problem;
    try {
        m_db = std::make_unique<BoxDatabase>(path);
        return;
    } catch (const BoxDatabaseError &e) {
        if (!e.brokenFile())
            throw BoxStoreException(
                QStringLiteral("Cannot open the box store file \"%1\": %2.").arg(path, e.message()));
        problem = e.message();
    }

    // Keep the broken file (and its journal files, which must not be
    // applied to the new store) under a new name, then start afresh.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz"));
    QString suffix = QStringLiteral(".corrupt-") + stamp;
    // Finds a free name so that an earlier broken file is kept: if the plain stamp is taken, "-1"
    // is tried, then "-2", and so on.
    for (int n = 1; QFileInfo::exists(path + suffix); ++n)
        suffix = QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
    // The main file goes first. If it cannot be moved, the exception leaves its journal files
    // untouched beside it, so the set stays together.
    if (!moveAside(path, path + suffix))
        throw BoxStoreException(
            QStringLiteral("The box store file \"%1\" is unreadable (%2) and could not be moved "
                           "aside.")
                .arg(path, problem));
    for (const char *journal : {"-wal", "-shm", "-journal"}) {
        const QString file = path + QLatin1String(journal);
        // A journal that cannot be moved is deleted instead, as one left under the old name would
        // be taken for the new store's.
        if (!moveAside(file, file + suffix))
            QFile::remove(file);
    }
    m_logger->log(LogType::error,
                  QStringLiteral("The box store file \"%1\" is unreadable (%2); it was moved to "
                                 "\"%3\" and a new store is created.")
                      .arg(path, problem, path + suffix));
    try {
        m_db = std::make_unique<BoxDatabase>(path);
    } catch (const BoxDatabaseError &e) {
        throw BoxStoreException(
            QStringLiteral("Cannot create a new box store file \"%1\": %2.").arg(path, e.message()));
    }
}

void BoxStoreClient::useMemoryOnly(const QString &reason) {
    // Without a sealer, inMemory() is true for each sealed box, which is what diverts reads and
    // writes to m_memory.
    m_sealer.reset();
    m_logger->log(
        LogType::warning,
        QStringLiteral("The keychain is not available (%1): the session token is kept in memory only and "
                       "will not be kept after the program exits.")
            .arg(reason));
}

void BoxStoreClient::throwOpenInOtherMode(const QString &box, BoxMode mode) {
    throw BoxStoreException(QStringLiteral("The box \"%1\" is already open in %2 mode.")
                                .arg(box, mode == BoxMode::SingleRecord ? QStringLiteral("single-record")
                                                                        : QStringLiteral("whole-box")));
}

// Loads the key set on the first use of a box and returns the same entry afterwards. The reference
// points into m_openBoxes, so it must not be used after that hash has been changed.
BoxStoreClient::OpenBox &BoxStoreClient::openSingleRecord(const QString &box) {
    auto it = m_openBoxes.find(box);
    if (it != m_openBoxes.end()) {
        if (it->mode != BoxMode::SingleRecord)
            throwOpenInOtherMode(box, it->mode);
        return *it;
    }
    OpenBox opened{BoxMode::SingleRecord, {}};
    if (inMemory(box)) {
        for (const auto &entry : m_memory.value(box))
            opened.keys.insert(entry.second.first);
    } else {
        for (QString &key : m_db->keys(box))
            opened.keys.insert(std::move(key));
    }
    return *m_openBoxes.insert(box, std::move(opened));
}

// Drops just the key set and the mode; values in the file or in m_memory stay. Needed before
// readWholeBox() on a box that was used by single key.
void BoxStoreClient::closeBox(const QString &box) {
    m_openBoxes.remove(box);
}

QByteArray BoxStoreClient::wrap(const QString &box, const QString &key, const QByteArray &encoded) const {
    return BoxEnvelope::wrap(isSealed(box) ? m_sealer.get() : nullptr, box, key, encoded);
}

std::optional<QByteArray> BoxStoreClient::unwrap(const QString &box, const QString &key,
                                                 const QByteArray &stored) {
    const bool sealed = isSealed(box);
    std::optional<QByteArray> opened =
        BoxEnvelope::unwrap(sealed ? m_sealer.get() : nullptr, box, key, stored);
    // An unsealed box passes its result through untouched; the removal is for sealed values alone,
    // so that the warning does not come back at each read.
    if (sealed && !opened) {
        m_logger->log(
            LogType::warning,
            QStringLiteral("The sealed value of \"%1\" in box \"%2\" could not be opened (the sealing key "
                           "has changed or was lost); it was removed.")
                .arg(key, box));
        m_db->remove(box, key);
    }
    return opened;
}

std::optional<QByteArray> BoxStoreClient::readEncoded(const QString &box, const QString &key) {
    OpenBox &opened = openSingleRecord(box);
    // Absent keys are answered from the set without asking the database. A key added to the file
    // by other means is thus not seen until the box is closed and opened again.
    if (!opened.keys.contains(key))
        return std::nullopt;
    if (inMemory(box)) {
        const MemoryBox &memory = m_memory[box];
        auto it = memory.find(key.toUtf8());
        if (it == memory.end())
            return std::nullopt;
        return it->second.second;
    }
    const std::optional<QByteArray> stored = m_db->value(box, key);
    std::optional<QByteArray> encoded;
    if (stored)
        encoded = unwrap(box, key, *stored);
    // The value is gone from the file or was just removed by unwrap(), so the key set has to
    // follow.
    if (!encoded)
        opened.keys.remove(key);
    return encoded;
}

void BoxStoreClient::writeEncoded(const QString &box, const QString &key, const QByteArray &encoded) {
    OpenBox &opened = openSingleRecord(box);
    if (inMemory(box)) {
        m_memory[box].insert_or_assign(key.toUtf8(), std::make_pair(key, encoded));
        // A value sealed in an earlier run is outdated now; never write the
        // new one to the file.
        m_db->remove(box, key);
    } else {
        m_db->put(box, key, wrap(box, key, encoded));
    }
    // Added after the write, so that an exception from the database does not leave a key listed
    // that has no value.
    opened.keys.insert(key);
}

QCoro::Task<void> BoxStoreClient::deleteData(QString box, QString key) {
    if (!isReady(box))
        co_await ready(box);
    OpenBox &opened = openSingleRecord(box);
    if (inMemory(box))
        m_memory[box].erase(key.toUtf8());
    // Done for memory boxes as well, since the file may still hold a value sealed in an earlier
    // run.
    m_db->remove(box, key);
    opened.keys.remove(key);
}

QCoro::Task<void> BoxStoreClient::clear(QString box) {
    if (!isReady(box))
        co_await ready(box);
    OpenBox &opened = openSingleRecord(box);
    m_memory.remove(box);
    m_db->clear(box);
    opened.keys.clear();
}

std::vector<std::pair<QString, QByteArray>> BoxStoreClient::readWholeBox(const QString &box) {
    // Any open entry is refused, even one in single-record mode with no keys, so a box used by
    // readData() must be closed first.
    if (auto it = m_openBoxes.constFind(box); it != m_openBoxes.cend())
        throwOpenInOtherMode(box, it->mode);

    // Open in whole-box mode for the load, and close again however it ends.
    m_openBoxes.insert(box, OpenBox{BoxMode::WholeBox, {}});
    // The destructor also runs when reading or unwrapping throws; otherwise the box would stay
    // marked as open and refuse later operations.
    struct CloseOnExit {
        QHash<QString, OpenBox> &boxes;
        const QString &box;
        ~CloseOnExit() { boxes.remove(box); }
    } closeOnExit{m_openBoxes, box};

    std::vector<std::pair<QString, QByteArray>> result;
    if (inMemory(box)) {
        for (const auto &entry : m_memory.value(box))
            result.push_back(entry.second);
        return result;
    }
    for (auto &[key, stored] : m_db->entries(box)) {
        // Entries that cannot be opened are left out, so the result may be shorter than the stored
        // box.
        if (std::optional<QByteArray> encoded = unwrap(box, key, stored))
            result.emplace_back(std::move(key), std::move(*encoded));
    }
    return result;
}

// Call it only from within a catch block: the bare throw picks up the exception being handled, and
// without one the program terminates. A FormatException gets the key and box added; other types
// pass through unchanged.
void BoxStoreClient::rethrowForEntry(const QString &box, const QString &key) {
    try {
        throw;
    } catch (const FormatException &e) {
        throw FormatException(QStringLiteral("The value of \"%1\" in box \"%2\" cannot be read: %3")
                                  .arg(key, box, e.message()));
    }
}

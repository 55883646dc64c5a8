#pragma once

#include "core/database/BoxCodecRegistry.h"
#include "core/database/BoxReader.h"
#include "core/database/BoxTraits.h"
#include "core/database/BoxWriter.h"
#include "core/database/KeyStore.h"
#include "core/log/ConsoleLogger.h"
#include "records/exceptions/FormatException.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BoxDatabase;
class BoxSealer;

// The local box store: named boxes of key/value entries kept in one SQLite
// file. Values are encoded by BoxWriter (records through the registered
// codecs). Values of sealed boxes are sealed with a key kept in the key store
// before they reach the file; without a usable key store they are kept in
// memory for this run only.
//
// Every operation first awaits the one-time initialisation. Errors are not
// caught here: they reach the caller as exceptions from the task. An absent
// entry is not an error.
//
// A box is open in one mode at a time. readData, writeData, deleteData and
// clear open it in single-record mode (keys in memory, each value read from
// the file when asked for) and leave it open; readListOfData opens it in
// whole-box mode, loads every value, and closes it again.
class BoxStoreClient {
public:
    struct Options {
        // Folder of the store file; empty means "TXP-Admin" in the documents
        // folder.
        QString folder;
        QStringList sealedBoxes;
        // Where the sealing key is kept; null means the desktop keychain.
        std::shared_ptr<KeyStore> keyStore;
        QString keyName = QStringLiteral("box-store-key");
        // Longest wait for the key store during initialisation.
        std::chrono::milliseconds keyStoreTimeout{5000};
    };

    static constexpr auto kKeychainService = "TXP-Admin";
    static QString defaultFolder();
    static QString fileName() { return QStringLiteral("box-store.sqlite3"); }

    BoxStoreClient(std::shared_ptr<ConsoleLogger> logger, Options options);
    virtual ~BoxStoreClient();
    BoxStoreClient(const BoxStoreClient &) = delete;
    BoxStoreClient &operator=(const BoxStoreClient &) = delete;

    BoxCodecRegistry &registry() { return m_registry; }
    void registerCodec(std::shared_ptr<BoxCodec> codec) { m_registry.registerCodec(std::move(codec)); }

    // Prepares the store, and the sealing key when there are sealed boxes, on
    // the first call; every call completes when that one preparation has.
    // Operations prepare what they need by themselves: the key is fetched
    // from the keychain only when a sealed box is first used.
    QCoro::Task<void> initialize();

    template <class T> QCoro::Task<std::optional<T>> readData(QString box, QString key);
    template <class T> QCoro::Task<void> writeData(QString box, T value, QString key);
    QCoro::Task<void> deleteData(QString box, QString key);
    QCoro::Task<void> clear(QString box);
    template <class T> QCoro::Task<QList<T>> readListOfData(QString box);

    // Closes a box open in single-record mode; the next operation opens it
    // again.
    void closeBox(const QString &box);

    QString databasePath() const;
    // After initialisation: whether sealed boxes are kept on disk (a key was
    // obtained) or in memory only.
    bool sealedBoxesPersist() const { return m_sealer != nullptr; }

protected:
    // Starts opening the store if it has not started yet.
    void startInitialization();

private:
    enum class BoxMode { SingleRecord, WholeBox };
    struct OpenBox {
        BoxMode mode;
        QSet<QString> keys;
    };
    // Sealed values of this run when there is no key: by box, then by the
    // key's UTF-8 (the file's key order).
    using MemoryBox = std::map<QByteArray, std::pair<QString, QByteArray>>;

    // Completes when what an operation on the box needs is prepared: the
    // open store, and for a sealed box the key; rethrows their errors.
    QCoro::Task<void> ready(QString box);
    // True once that preparation has succeeded: operations then skip the
    // wait (one coroutine frame less per call).
    bool isReady(const QString &box) const { return m_storeReady && (m_keyReady || !isSealed(box)); }
    QCoro::Task<void> runInitialization();
    QCoro::Task<void> fetchKey();
    void openStore();
    void useMemoryOnly(const QString &reason);

    bool isSealed(const QString &box) const { return m_sealedBoxes.contains(box); }
    bool inMemory(const QString &box) const { return isSealed(box) && !m_sealer; }
    OpenBox &openSingleRecord(const QString &box);
    [[noreturn]] static void throwOpenInOtherMode(const QString &box, BoxMode mode);

    // The encoded value (without envelope) under key, or std::nullopt.
    std::optional<QByteArray> readEncoded(const QString &box, const QString &key);
    void writeEncoded(const QString &box, const QString &key, const QByteArray &encoded);
    std::vector<std::pair<QString, QByteArray>> readWholeBox(const QString &box);
    // Removes the envelope; for sealed boxes opens the value. std::nullopt
    // when a sealed value cannot be opened (it is logged and deleted).
    std::optional<QByteArray> unwrap(const QString &box, const QString &key, const QByteArray &stored);
    QByteArray wrap(const QString &box, const QString &key, const QByteArray &encoded) const;

    template <class T> T decode(const QString &box, const QString &key, const QByteArray &encoded) const;
    [[noreturn]] static void rethrowForEntry(const QString &box, const QString &key);

    std::shared_ptr<ConsoleLogger> m_logger;
    Options m_options;
    QSet<QString> m_sealedBoxes;
    std::shared_ptr<KeyStore> m_keyStore;
    BoxCodecRegistry m_registry;
    std::unique_ptr<BoxDatabase> m_db;
    std::unique_ptr<BoxSealer> m_sealer;
    QHash<QString, OpenBox> m_openBoxes;
    QHash<QString, MemoryBox> m_memory;
    // Expires when the client is destroyed: coroutines that were waiting
    // for the initialisation then stop instead of touching a freed client.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    // Shared with the operations awaiting them, so that an operation resumed
    // after the client was destroyed does not touch a freed task.
    std::shared_ptr<QCoro::Task<void>> m_init;
    std::shared_ptr<QCoro::Task<void>> m_keyFetch;
    bool m_storeReady = false;
    bool m_keyReady = false;
};

template <class T>
T BoxStoreClient::decode(const QString &box, const QString &key, const QByteArray &encoded) const {
    try {
        BoxReader reader(encoded, &m_registry);
        const BoxValue value = reader.readValue();
        reader.expectEnd();
        return boxValueAs<T>(value);
    } catch (const FormatException &) {
        rethrowForEntry(box, key);
    }
}

template <class T> QCoro::Task<std::optional<T>> BoxStoreClient::readData(QString box, QString key) {
    if (!isReady(box))
        co_await ready(box);
    const std::optional<QByteArray> encoded = readEncoded(box, key);
    if (!encoded)
        co_return std::nullopt;
    co_return std::optional<T>(decode<T>(box, key, *encoded));
}

template <class T> QCoro::Task<void> BoxStoreClient::writeData(QString box, T value, QString key) {
    if (!isReady(box))
        co_await ready(box);
    BoxWriter writer(&m_registry);
    writer.writeTyped(value);
    writeEncoded(box, key, writer.data());
}

template <class T> QCoro::Task<QList<T>> BoxStoreClient::readListOfData(QString box) {
    if (!isReady(box))
        co_await ready(box);
    const std::vector<std::pair<QString, QByteArray>> entries = readWholeBox(box);
    QList<T> values;
    values.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto &[key, encoded] : entries)
        values.append(decode<T>(box, key, encoded));
    co_return values;
}

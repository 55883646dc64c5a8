/*
 * Drives coroutine tasks from ordinary blocking test code and supplies the records and key store
 * that those tests feed into the box store. A task handed to run() is wrapped by captureInto(),
 * which records its value or error in a shared Outcome and then wakes the local event loop. The
 * codecs must be put into a registry before a Profile is written, because its fields contain Item
 * and Colour records that are looked up there too. FakeKeyStore answers from a map in memory, and
 * its waiting calls stay suspended until release() settles the completion they share.
 */
#pragma once

// Shared pieces of the box store tests: running a task to its end with its
// error caught, small test records with their codecs, and a key store whose
// behaviour the test chooses.

#include "core/database/AsyncCompletion.h"
#include "core/database/BoxCodec.h"
#include "core/database/BoxStoreClient.h"
#include "core/database/BoxTraits.h"
#include "core/database/KeyStore.h"

#include <QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <cstring>
#include <memory>
#include <optional>

namespace boxtest {

// ---------------------------------------------------------------- tasks

template <class T> struct Outcome {
    bool done = false;
    bool ok = false;
    T value{};
    QString error;
};

// A separate version is needed because the general one declares a member of type T, which cannot
// be void.
template <> struct Outcome<void> {
    bool done = false;
    bool ok = false;
    QString error;
};

// The outcome is held by shared pointer and the loop by QPointer because this coroutine can
// outlive run(): after a timeout the caller's stack is gone while the task may still finish later.
template <class T>
QCoro::Task<void> captureInto(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out,
                              QPointer<QEventLoop> loop) {
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            out->value = co_await std::move(task);
        // Reached only when the await did not throw, so ok and a filled error never come from the
        // same task.
        out->ok = true;
    } catch (const std::exception &e) {
        out->error = QString::fromUtf8(e.what());
    } catch (...) {
        out->error = QStringLiteral("unknown error");
    }
    // Set on success and on failure alike, and before quit(), so run() finds it true once the loop
    // returns.
    out->done = true;
    // Null when run() has already given up and destroyed its loop. The late result then goes into
    // the outcome that nobody reads any more.
    if (loop)
        loop->quit();
}

// Runs the event loop until the task ends (at most limitMs) and returns its
// value or the text of the error it threw.
template <class T> Outcome<T> run(QCoro::Task<T> task, int limitMs = 20000) {
    auto out = std::make_shared<Outcome<T>>();
    QEventLoop loop;
    captureInto<T>(std::move(task), out, &loop);
    // A task that never suspends is already done here. Its quit() came before exec() and had no
    // effect, so entering the loop would wait for the whole time limit.
    if (!out->done) {
        // The loop is also the timer's context object, so a timer still pending when run() returns
        // dies with the loop.
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // On a timeout ok is still false, so a caller that checks only ok sees a failure with this
    // text.
    if (!out->done)
        out->error = QStringLiteral("the task did not finish within %1 ms").arg(limitMs);
    // Returns a copy, which a task finishing after the timeout can no longer change.
    return *out;
}

// The value of a task that must succeed; fails the test otherwise.
#define BOX_AWAIT(result, task)                                                                              \
    auto result = ::boxtest::run(task);                                                                      \
    QVERIFY2(result.ok, qPrintable(result.error))

// ---------------------------------------------------------------- records

enum class Colour : quint8 { Red, Green, Blue };

// The defaulted comparison is what QCOMPARE uses after a typed round trip, so a new member takes
// part in it without further code.
struct Item {
    QString name;
    qint64 count = 0;
    bool operator==(const Item &) const = default;
};

struct Profile {
    QString name;
    std::optional<QString> nickname;
    bool active = false;
    qint64 age = 0;
    QList<Item> items;
    Colour colour = Colour::Red;
    bool operator==(const Profile &) const = default;
};

// A record type no codec is registered for.
struct Unregistered {
    int x = 0;
};

// These ids are part of the encoded bytes, and a registry accepts only one kind of codec per id.
// The encoding tests also rely on 7 and 42 not being registered.
constexpr int kColourType = 1;
constexpr int kItemType = 2;
constexpr int kProfileType = 3;

// A single-byte enum record.
class ColourCodec : public BoxRecordCodec<Colour> {
public:
    ColourCodec()
        : BoxRecordCodec(kColourType) {}

protected:
    void writeRecord(BoxWriter &writer, const Colour &colour) const override {
        writer.writeByte(static_cast<quint8>(colour));
    }
    Colour readRecord(BoxReader &reader) const override {
        const quint8 index = reader.readByte();
        // Blue is the highest index, 2, so a byte of 7 is refused here. Without the check the cast
        // would produce a Colour that matches no enumerator.
        if (index > static_cast<quint8>(Colour::Blue))
            throw FormatException(QStringLiteral("Unknown colour index %1.").arg(index));
        return static_cast<Colour>(index);
    }
};

class ItemCodec : public BoxRecordCodec<Item> {
public:
    ItemCodec()
        : BoxRecordCodec(kItemType) {}

protected:
    void writeRecord(BoxWriter &writer, const Item &item) const override {
        // The announced count must match the number of writeField() calls that follow. If it is
        // larger, the reader looks for fields that are not there.
        writer.writeFieldCount(2);
        writer.writeField(0, item.name);
        writer.writeField(1, item.count);
    }
    Item readRecord(BoxReader &reader) const override {
        const BoxFields fields = reader.readFields();
        // Values are fetched by field number, so the numbers here must agree with those in
        // writeRecord().
        return Item{fields.get<QString>(0), fields.get<qint64>(1)};
    }
};

class ProfileCodec : public BoxRecordCodec<Profile> {
public:
    ProfileCodec()
        : BoxRecordCodec(kProfileType) {}

protected:
    void writeRecord(BoxWriter &writer, const Profile &profile) const override {
        writer.writeFieldCount(6);
        writer.writeField(0, profile.name);
        writer.writeField(1, profile.nickname);
        writer.writeField(2, profile.active);
        writer.writeField(3, profile.age);
        // The list elements and the colour below are records themselves, so the writer needs a
        // registry that also holds ItemCodec and ColourCodec.
        writer.writeField(4, profile.items);
        writer.writeField(5, profile.colour);
    }
    Profile readRecord(BoxReader &reader) const override {
        const BoxFields fields = reader.readFields();
        Profile profile;
        profile.name = fields.get<QString>(0);
        // Uses the optional getter so that an unset nickname is accepted, while the other fields
        // are required.
        profile.nickname = fields.getOptional<QString>(1);
        profile.active = fields.get<bool>(2);
        profile.age = fields.get<qint64>(3);
        profile.items = fields.get<QList<Item>>(4);
        profile.colour = fields.get<Colour>(5);
        return profile;
    }
};

inline void registerTestCodecs(BoxCodecRegistry &registry) {
    registry.registerCodec(std::make_shared<ColourCodec>());
    registry.registerCodec(std::make_shared<ItemCodec>());
    registry.registerCodec(std::make_shared<ProfileCodec>());
}

// Chosen to strain the encoding: text outside ASCII, negative numbers, an item without a name and
// a count of 2^40, which does not fit in 32 bits.
inline Profile sampleProfile() {
    Profile profile;
    profile.name = QStringLiteral("Ada Lovelace \u00e9\u4e2d");
    profile.nickname = QStringLiteral("ada");
    profile.active = true;
    profile.age = -36;
    profile.items = {Item{QStringLiteral("engine"), 2}, Item{QString(), -1},
                     Item{QStringLiteral("notes"), 1LL << 40}};
    profile.colour = Colour::Blue;
    return profile;
}

// A readable, encoding-independent description of a decoded value, so two
// values can be compared field by field.
inline QString describe(const BoxValue &value) {
    switch (value.kind()) {
    case BoxValue::Kind::Null:
        return QStringLiteral("null");
    case BoxValue::Kind::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case BoxValue::Kind::Int:
        return QStringLiteral("int:%1").arg(value.toInt());
    case BoxValue::Kind::Double: {
        // The raw bits are compared instead of the number, so a NaN equals itself and -0.0 differs
        // from 0.0. For example 1.5 gives 3ff8000000000000 and -0.0 gives 8000000000000000.
        const double d = value.toDouble();
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return QStringLiteral("double:%1").arg(bits, 16, 16, QLatin1Char('0'));
    }
    case BoxValue::Kind::String:
        return QStringLiteral("text:\"%1\"").arg(value.toString());
    case BoxValue::Kind::Bytes:
        return QStringLiteral("bytes:%1").arg(QString::fromLatin1(value.toBytes().toHex()));
    case BoxValue::Kind::List: {
        QStringList parts;
        for (const BoxValue &item : value.toList())
            parts.append(describe(item));
        return QStringLiteral("[%1]").arg(parts.join(u','));
    }
    case BoxValue::Kind::Record: {
        const BoxRecordValue &record = value.toRecord();
        QString text = QStringLiteral("record%1:").arg(record.typeId);
        // The pointer form of any_cast returns null on a mismatch instead of throwing, so the
        // types can be tried in turn. The choice depends on the held C++ type, not on typeId.
        if (const auto *colour = std::any_cast<Colour>(&record.record))
            return text + QString::number(int(*colour));
        if (const auto *item = std::any_cast<Item>(&record.record))
            return text + QStringLiteral("%1/%2").arg(item->name).arg(item->count);
        if (const auto *p = std::any_cast<Profile>(&record.record)) {
            QStringList items;
            for (const Item &item : p->items)
                items.append(QStringLiteral("%1/%2").arg(item.name).arg(item.count));
            return text + QStringLiteral("%1|%2|%3|%4|%5|%6")
                              .arg(p->name, p->nickname.value_or(QStringLiteral("<none>")))
                              .arg(p->active)
                              .arg(p->age)
                              .arg(items.join(u';'))
                              .arg(int(p->colour));
        }
        // For other record types only the type id is shown, so two different values of such a type
        // get the same description.
        return text + QStringLiteral("?");
    }
    }
    return QStringLiteral("?");
}

// ---------------------------------------------------------------- key store

// A key store with chosen behaviour. Secrets live in a map shared between
// instances, so two stores can stand for the same keychain across "runs".
class FakeKeyStore : public KeyStore {
public:
    // ReadWaits: the read answers normally once released.
    enum class Behaviour { Works, ReadWaits, ReadFails, ReadHangs, WriteFails, WriteHangs, ReadThrows };

    // Pass the secrets() of an earlier store to continue with its keychain. With a null map the
    // store starts with an empty one of its own.
    explicit FakeKeyStore(Behaviour behaviour = Behaviour::Works,
                          std::shared_ptr<QHash<QString, QByteArray>> secrets = nullptr)
        : m_behaviour(behaviour)
        , m_secrets(secrets ? std::move(secrets) : std::make_shared<QHash<QString, QByteArray>>()) {}

    // Lets hanging calls finish (as unavailable), so nothing is left
    // waiting when the test ends.
    void release() { m_release->settle(true); }

    const std::shared_ptr<QHash<QString, QByteArray>> &secrets() const { return m_secrets; }
    int calls() const { return m_calls; }

    QCoro::Task<KeyStoreResult> readSecret(QString name) override {
        // Counted before the behaviour is chosen, so failing and hanging calls are included.
        ++m_calls;
        // Thrown inside a coroutine, so the exception is kept in the task and reaches the caller
        // when the task is awaited.
        if (m_behaviour == Behaviour::ReadThrows)
            throw std::runtime_error("key store exploded");
        if (m_behaviour == Behaviour::ReadFails)
            co_return KeyStoreResult::unavailable(QStringLiteral("no Secret Service"));
        if (m_behaviour == Behaviour::ReadHangs)
            co_return co_await hang();
        if (m_behaviour == Behaviour::ReadWaits) {
            // The local copy keeps the completion alive during the wait. The lines after it use
            // m_secrets, so the store itself must still exist when the read resumes.
            auto release = m_release;
            co_await release->wait();
        }
        // Tests for the key and not for an empty value, so a stored empty secret is reported as
        // found.
        if (!m_secrets->contains(name))
            co_return KeyStoreResult::notFound();
        co_return KeyStoreResult::ok(m_secrets->value(name));
    }
    QCoro::Task<KeyStoreResult> writeSecret(QString name, QByteArray secret) override {
        ++m_calls;
        if (m_behaviour == Behaviour::WriteFails)
            co_return KeyStoreResult::unavailable(QStringLiteral("the keychain is locked"));
        if (m_behaviour == Behaviour::WriteHangs)
            co_return co_await hang();
        m_secrets->insert(name, secret);
        co_return KeyStoreResult::ok();
    }
    // Ignores the chosen behaviour: a delete works even in a store whose reads or writes fail.
    QCoro::Task<KeyStoreResult> deleteSecret(QString name) override {
        ++m_calls;
        co_return m_secrets->remove(name) ? KeyStoreResult::ok() : KeyStoreResult::notFound();
    }

private:
    QCoro::Task<KeyStoreResult> hang() {
        // After the wait no member is touched, so holding this copy is enough for the coroutine to
        // finish.
        auto release = m_release;
        co_await release->wait();
        co_return KeyStoreResult::unavailable(QStringLiteral("released"));
    }

    Behaviour m_behaviour;
    std::shared_ptr<QHash<QString, QByteArray>> m_secrets;
    std::shared_ptr<AsyncCompletion<bool>> m_release = std::make_shared<AsyncCompletion<bool>>();
    int m_calls = 0;
};

// ---------------------------------------------------------------- files

// Every byte of every file in the folder (the store file, its WAL and
// shared-memory files).
inline QByteArray allFileBytes(const QString &folder) {
    // The files are joined in directory order with no separators, which suits searching for a byte
    // sequence but not comparing two folders.
    QByteArray bytes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened adds nothing and is not reported.
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

} // namespace boxtest

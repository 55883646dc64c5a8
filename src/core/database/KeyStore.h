#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

// The answer of a key store call.
struct KeyStoreResult {
    enum class Status {
        Ok,          // done; for a read, secret holds the stored bytes
        NotFound,    // a read or delete found no entry of that name
        Unavailable, // no keychain, locked, refused, timed out or failed
    };

    Status status = Status::Unavailable;
    QByteArray secret;
    QString error; // why it is unavailable; never contains the secret

    static KeyStoreResult ok(QByteArray secret = {}) { return {Status::Ok, std::move(secret), {}}; }
    static KeyStoreResult notFound() { return {Status::NotFound, {}, {}}; }
    static KeyStoreResult unavailable(QString error) { return {Status::Unavailable, {}, std::move(error)}; }
};

// Where the box store keeps its sealing key: the desktop keychain, or a
// fake in tests. Calls report failures in their result instead of throwing.
class KeyStore {
public:
    virtual ~KeyStore() = default;

    virtual QCoro::Task<KeyStoreResult> readSecret(QString name) = 0;
    virtual QCoro::Task<KeyStoreResult> writeSecret(QString name, QByteArray secret) = 0;
    virtual QCoro::Task<KeyStoreResult> deleteSecret(QString name) = 0;
};

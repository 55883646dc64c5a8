#pragma once

#include "core/database/KeyStore.h"

#include <chrono>

// Keeps secrets in the desktop keychain (the Secret Service on Linux)
// through QtKeychain, never in a plain-text fallback. Each call waits at
// most `timeout`; a call that takes longer reports the keychain unavailable
// and its job deletes itself whenever it finishes.
class KeychainKeyStore : public KeyStore {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

    explicit KeychainKeyStore(QString service, std::chrono::milliseconds timeout = kDefaultTimeout);

    QCoro::Task<KeyStoreResult> readSecret(QString name) override;
    QCoro::Task<KeyStoreResult> writeSecret(QString name, QByteArray secret) override;
    QCoro::Task<KeyStoreResult> deleteSecret(QString name) override;

private:
    QString m_service;
    std::chrono::milliseconds m_timeout;
};

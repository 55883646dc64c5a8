#pragma once

#include "core/database/KeyStore.h"

// A key store that keeps its key in memory, so the sealed token box works
// without a desktop keychain.
class MemoryKeyStore : public KeyStore {
public:
    QCoro::Task<KeyStoreResult> readSecret(QString) override {
        co_return m_secret.isEmpty() ? KeyStoreResult::notFound() : KeyStoreResult::ok(m_secret);
    }
    QCoro::Task<KeyStoreResult> writeSecret(QString, QByteArray secret) override {
        m_secret = secret;
        co_return KeyStoreResult::ok();
    }
    QCoro::Task<KeyStoreResult> deleteSecret(QString) override {
        m_secret.clear();
        co_return KeyStoreResult::ok();
    }

private:
    QByteArray m_secret;
};

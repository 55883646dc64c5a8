/*
 * Runs each key store operation as one QtKeychain job raced against a timer. The three public
 * coroutines build their job, await runJob and pass its outcome to toResult, which maps it to a
 * KeyStoreResult. The job's finished signal and the timer settle the same completion, and the code
 * after the wait decides who deletes the job. The timer relies on a running Qt event loop in the
 * calling thread.
 */
#include "core/database/KeychainKeyStore.h"

#include "core/database/AsyncCompletion.h"

#include <qt6keychain/keychain.h>

#include <QTimer>

namespace {

// Copies what the job reported, so that toResult never touches a job already due for deletion.
// When finished is false the other fields keep their defaults, and NoError then does not mean
// success.
struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

// Starts the job and waits for it at most `limit`. The job is created
// without auto-delete and owned here: once it has finished it is deleted;
// after a time-out it cannot be deleted (its D-Bus call is still running),
// so it is switched to auto-delete and removes itself when it finishes. The
// handlers hold only shared state, never this frame.
QCoro::Task<JobOutcome> runJob(QKeychain::Job *job, std::chrono::milliseconds limit) {
    // Kept apart from the completion's value because the job may finish after the timer has
    // settled it but before the coroutine resumes. The result is then still used, and the job is
    // not left waiting for an auto-delete whose moment has passed.
    struct Shared {
        bool jobFinished = false;
    };
    auto shared = std::make_shared<Shared>();
    auto done = std::make_shared<AsyncCompletion<bool>>();

    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Connected before start(), so that even an immediate finish is noticed.
    QObject::connect(job, &QKeychain::Job::finished, job, [shared, done] {
        shared->jobFinished = true;
        done->settle(true);
    });
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &timer, [done] { done->settle(false); });
    timer.start(limit);
    job->start();

    const bool finishedInTime = co_await done->wait();
    timer.stop();

    JobOutcome outcome;
    if (finishedInTime || shared->jobFinished) {
        outcome.finished = true;
        outcome.error = job->error();
        outcome.errorString = job->errorString();
        // Only a read job carries data; for write and delete jobs the cast gives null and data
        // stays empty.
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job);
            read && job->error() == QKeychain::NoError)
            outcome.data = read->binaryData();
        // Deferred, because a direct delete would destroy the signal's sender if the coroutine was
        // resumed from inside finished.
        job->deleteLater();
    } else {
        job->setAutoDelete(true);
    }
    co_return outcome;
}

KeyStoreResult toResult(const JobOutcome &outcome, std::chrono::milliseconds limit) {
    // Must come before the switch: a timed-out outcome still holds NoError and would otherwise be
    // reported as Ok with an empty secret.
    if (!outcome.finished)
        return KeyStoreResult::unavailable(
            QStringLiteral("the keychain did not answer within %1 ms").arg(limit.count()));
    switch (outcome.error) {
    case QKeychain::NoError:
        return KeyStoreResult::ok(outcome.data);
    case QKeychain::EntryNotFound:
        return KeyStoreResult::notFound();
    // Other errors, such as a refused access, become Unavailable; the error number stands in when
    // the library gives no text.
    default:
        return KeyStoreResult::unavailable(outcome.errorString.isEmpty()
                                               ? QStringLiteral("keychain error %1").arg(int(outcome.error))
                                               : outcome.errorString);
    }
}

} // namespace

KeychainKeyStore::KeychainKeyStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service))
    , m_timeout(timeout) {}

QCoro::Task<KeyStoreResult> KeychainKeyStore::readSecret(QString name) {
    // Copied before the wait, as in the other two operations, so that nothing after co_await reads
    // a member of the store.
    const auto limit = m_timeout;
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(name);
    const JobOutcome outcome = co_await runJob(job, limit);
    co_return toResult(outcome, limit);
}

QCoro::Task<KeyStoreResult> KeychainKeyStore::writeSecret(QString name, QByteArray secret) {
    const auto limit = m_timeout;
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(name);
    job->setBinaryData(secret);
    const JobOutcome outcome = co_await runJob(job, limit);
    co_return toResult(outcome, limit);
}

QCoro::Task<KeyStoreResult> KeychainKeyStore::deleteSecret(QString name) {
    const auto limit = m_timeout;
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(name);
    const JobOutcome outcome = co_await runJob(job, limit);
    co_return toResult(outcome, limit);
}

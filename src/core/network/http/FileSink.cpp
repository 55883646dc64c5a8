#include "core/network/http/FileSink.h"

#include <QCoroFuture>
#include <QMutex>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>

namespace {

// One thread for every download, so that the steps of one file run in the
// order they were given. It outlives every sink, so a task may drop the last
// reference to a sink's state.
QThreadPool &worker() {
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool();
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

} // namespace

// The file is touched on the worker thread only: it is made, written,
// committed and dropped by the worker's tasks.
struct FileSink::State {
    std::unique_ptr<QSaveFile> file;
    mutable QMutex mutex;
    QString error; // guarded by mutex

    void fail(const QString &why) {
        const QMutexLocker lock(&mutex);
        if (error.isEmpty())
            error = why;
    }
    QString firstError() const {
        const QMutexLocker lock(&mutex);
        return error;
    }
    // Runs the step on the worker; its outcome reaches the awaiting coroutine.
    template <class Step> QFuture<std::optional<QString>> run(Step step) {
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        QFuture<std::optional<QString>> done = promise->future();
        worker().start([promise, step = std::move(step)]() mutable {
            promise->addResult(step());
            promise->finish();
        });
        return done;
    }
};

FileSink::FileSink()
    : m_state(std::make_shared<State>()) {}

FileSink::~FileSink() {
    // Drops an uncommitted temporary file after the queued writes.
    worker().start([state = m_state] { state->file.reset(); });
}

QCoro::Task<std::optional<QString>> FileSink::open(QString path) {
    const auto state = m_state;
    QFuture<std::optional<QString>> opened = state->run([state, path]() -> std::optional<QString> {
        state->file = std::make_unique<QSaveFile>(path);
        if (path.isEmpty() || !state->file->open(QIODevice::WriteOnly)) {
            QString why = state->file->errorString();
            state->file.reset();
            return why;
        }
        return std::nullopt;
    });
    co_return co_await opened;
}

void FileSink::write(QByteArray chunk) {
    worker().start([state = m_state, chunk = std::move(chunk)] {
        if (!state->file || !state->firstError().isEmpty())
            return;
        if (state->file->write(chunk) != chunk.size())
            state->fail(state->file->errorString());
    });
}

QString FileSink::error() const {
    return m_state->firstError();
}

QCoro::Task<std::optional<QString>> FileSink::commit() {
    const auto state = m_state;
    QFuture<std::optional<QString>> committed = state->run([state]() -> std::optional<QString> {
        if (const QString why = state->firstError(); !why.isEmpty())
            return why;
        if (!state->file)
            return QStringLiteral("the file is not open");
        if (!state->file->commit()) {
            QString why = state->file->errorString();
            state->file.reset();
            return why;
        }
        state->file.reset();
        return std::nullopt;
    });
    co_return co_await committed;
}

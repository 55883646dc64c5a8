#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

// Writes a downloaded answer into its file on a worker thread, so that slow
// disks, the flush before the rename and dirty-page throttling never stall
// the window. The answer goes into a temporary file that replaces the final
// one only on commit(); a sink dropped without a commit leaves no file under
// the final name. Chunks are written in the order they are given.
class FileSink {
public:
    FileSink();
    ~FileSink();
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    // Creates the temporary file; the reason when it cannot.
    QCoro::Task<std::optional<QString>> open(QString path);
    // Queues a chunk; a failed write shows in error().
    void write(QByteArray chunk);
    // The first write error so far, or an empty text.
    QString error() const;
    // Writes what is queued and moves the file into place; the reason when
    // that fails.
    QCoro::Task<std::optional<QString>> commit();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

#pragma once

#include <QObject>

// A handle that aborts the requests it was given to. Nothing new is sent
// under a cancelled token, and the retry waits of its requests end at once.
class CancelToken : public QObject {
    Q_OBJECT
public:
    // Aborts every request of the token (a download the user cancels).
    void cancel() { stop(false); }
    // Aborts the token's requests but the writes already handed to the
    // network: aborting one would not undo it on the server, only leave its
    // outcome unknown, so it finishes and its answer is read (a page that
    // left while its save was on the wire). A write not sent yet, or waiting
    // to be sent again, is dropped like the rest.
    void cancelSparingSentWrites() { stop(true); }

    bool isCancelled() const { return m_cancelled; }
    bool sparesSentWrites() const { return m_sparesSentWrites; }

Q_SIGNALS:
    void cancelled();

private:
    void stop(bool spareSentWrites) {
        if (m_cancelled)
            return;
        m_cancelled = true;
        m_sparesSentWrites = spareSentWrites;
        Q_EMIT cancelled();
    }

    bool m_cancelled = false;
    bool m_sparesSentWrites = false;
};

#pragma once

#include <QObject>

// A handle that aborts the requests it was given to.
class CancelToken : public QObject {
    Q_OBJECT
public:
    void cancel() {
        if (m_cancelled)
            return;
        m_cancelled = true;
        Q_EMIT cancelled();
    }
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

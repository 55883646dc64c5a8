/*
 * Two bounded queues behind one mutex: writers append at the back and drop the oldest entry,
 * readers get copies they can use without the lock.
 */
#include "core/log/RecentHistory.h"

#include <QTime>

void RecentHistory::addLine(const QString &line) {
    QString stamped = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line;
    const std::lock_guard lock(m_mutex);
    // The stamp is built before locking, which keeps the lock short. The 501st line pushes out the
    // first, leaving 500.
    m_lines.push_back(std::move(stamped));
    if (m_lines.size() > kMaxLines)
        m_lines.pop_front();
}

void RecentHistory::addRequest(RequestRecord record) {
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(record));
    if (m_requests.size() > kMaxRequests)
        m_requests.pop_front();
}

QStringList RecentHistory::lines() const {
    const std::lock_guard lock(m_mutex);
    return QStringList(m_lines.begin(), m_lines.end());
}

QList<RequestRecord> RecentHistory::requests() const {
    const std::lock_guard lock(m_mutex);
    return QList<RequestRecord>(m_requests.begin(), m_requests.end());
}

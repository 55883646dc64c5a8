#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <mutex>

// One request as a problem report tells it: no header, no body, no query
// value.
struct RequestRecord {
    QDateTime at;
    QByteArray method;
    // The path with the query's names only ("/api/users?page&size").
    QString path;
    // 0 when no answer came.
    int status = 0;
    qint64 elapsedMs = -1;
    // "ok", or the error kind ("receiveTimeout", "badResponse", ...).
    QString outcome;
};

// What the console did lately, kept in memory only and bounded, for a
// problem report: the last log lines and the last requests. Safe to fill
// from any thread.
class RecentHistory {
public:
    static constexpr int kMaxLines = 500;
    static constexpr int kMaxRequests = 200;

    // Kept with the time of day it was added.
    void addLine(const QString &line);
    void addRequest(RequestRecord record);
    // Oldest first.
    QStringList lines() const;
    QList<RequestRecord> requests() const;

private:
    mutable std::mutex m_mutex;
    std::deque<QString> m_lines;
    std::deque<RequestRecord> m_requests;
};

#pragma once

// A txp-server started for one test class: a fresh database and files
// folder in a temporary directory, loopback only, a random free port, demo
// data and a fixed one-time code. Stopped when the object ends.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class ServerProcess {
public:
    static constexpr const char *kCode = "123456";

    explicit ServerProcess(const QStringList &extraArguments = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    bool isReady() const { return !m_url.isEmpty(); }
    // "http://127.0.0.1:PORT"
    QString url() const { return m_url; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const;
    QString databasePath() const { return m_dir.filePath(QStringLiteral("server.sqlite")); }
    QString filesPath() const { return m_dir.filePath(QStringLiteral("files")); }
    // Everything the server printed so far.
    QString output();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    QString m_url;
};

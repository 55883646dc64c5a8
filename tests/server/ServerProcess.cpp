/*
 * Starts the server binary as a child process and learns its address from what it prints. The
 * constructor blocks until the listening line appears, the child exits or the deadline passes, so
 * callers check isReady() before using url() or port(). The constructor and output() append to one
 * buffer, so text read while waiting stays in the log.
 */
#include "ServerProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QUrl>

ServerProcess::ServerProcess(const QStringList &extraArguments) {
    QStringList arguments{QStringLiteral("--host"),      QStringLiteral("127.0.0.1"),
                          QStringLiteral("--port"),      QStringLiteral("0"),
                          QStringLiteral("--db"),        databasePath(),
                          QStringLiteral("--files-dir"), filesPath(),
                          QStringLiteral("--demo"),      QStringLiteral("--otp-code"),
                          QString::fromLatin1(kCode)};
    arguments += extraArguments;
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(TXP_SERVER_BINARY), arguments);
    const QRegularExpression listening(QStringLiteral("txp-server listening on (http://[0-9.]+:[0-9]+)"));
    // Seeding the demo data under the sanitizers takes a while.
    QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(200);
        m_output += QString::fromUtf8(m_process.readAll());
        const auto match = listening.match(m_output);
        if (match.hasMatch()) {
            m_url = match.captured(1);
            return;
        }
    }
}

ServerProcess::~ServerProcess() {
    // Kills the child only when ten seconds were not enough. m_dir is declared before m_process
    // and so is destroyed after it, which keeps the database folder in place until the child has
    // been waited for.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

int ServerProcess::port() const {
    return QUrl(m_url).port();
}

QString ServerProcess::output() {
    // Collects what is still in the pipe: the log is written as requests end.
    while (m_process.waitForReadyRead(300))
        m_output += QString::fromUtf8(m_process.readAll());
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}

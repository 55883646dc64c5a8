#pragma once

#include "core/log/RecentHistory.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// What an administrator hands the platform's support team when something
// went wrong: the console's setting and its recent requests and log lines,
// every text scrubbed of the session token, one-time codes, phone numbers,
// user names and the user's file names. Its parts are what the archive
// holds and what the report dialog shows before it is saved.
class ProblemReport {
public:
    struct Setting {
        QString consoleVersion;
        QString qtVersion;
        QString system;
        QString language;
        QString theme;
        QSize windowSize;
    };
    struct Part {
        QString fileName;
        QString text;
    };

    static inline const QString kAboutPart = QStringLiteral("about.txt");
    static inline const QString kRequestsPart = QStringLiteral("requests.txt");
    static inline const QString kLogPart = QStringLiteral("log.txt");

    // privateValues: texts that must not leave the machine wherever they
    // appear (see LogRedactor::scrub).
    ProblemReport(Setting setting, const RecentHistory &history, QStringList privateValues);

    const QList<Part> &parts() const { return m_parts; }

    // The system's name, version and kernel, as Qt reads them.
    static QString systemDescription();

private:
    QList<Part> m_parts;
};

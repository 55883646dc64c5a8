#pragma once

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QStringList>

// Workbooks read and edited the way a spreadsheet user's tools would:
// python3 with openpyxl (scripts/setup.sh installs python3-openpyxl).
namespace OpenPyxl {

inline QString python() {
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// Runs a short script; its standard output, or an empty text with the reason
// in the test log.
inline QString run(const QString &script, const QStringList &arguments) {
    QProcess process;
    process.start(python(), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning().noquote() << "python failed:" << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline bool available() {
    return !run(QStringLiteral("import openpyxl; print(1)"), {}).isEmpty();
}

} // namespace OpenPyxl

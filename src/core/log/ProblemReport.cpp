/*
 * Builds the report's texts in memory: the setting as labelled lines, the requests as a
 * tab-separated table, the log as plain lines. The constructor copies the history, formats the
 * three parts and then scrubs each finished text, so the parts handed out later are already
 * scrubbed. Nothing here touches the disk.
 */
#include "core/log/ProblemReport.h"

#include "core/log/LogRedactor.h"

#include <QSysInfo>

namespace {

QString aboutText(const ProblemReport::Setting &setting) {
    QStringList lines;
    lines << QStringLiteral("console version: ") + setting.consoleVersion
          << QStringLiteral("Qt version: ") + setting.qtVersion << QStringLiteral("system: ") + setting.system
          << QStringLiteral("language: ") + setting.language << QStringLiteral("theme: ") + setting.theme
          << QStringLiteral("window size: %1 x %2")
                 .arg(setting.windowSize.width())
                 .arg(setting.windowSize.height());
    return lines.join(u'\n') + u'\n';
}

// The heading row is written even when no request was kept. A request that got no answer, with
// status 0 and elapsedMs -1, shows "-" in both columns, while an elapsed time of 0 is a real
// measurement and prints "0".
QString requestsText(const QList<RequestRecord> &requests) {
    QStringList lines{QStringLiteral("time\tmethod\tpath\tstatus\tms\toutcome")};
    for (const RequestRecord &request : requests) {
        lines << QStringList{request.at.toString(Qt::ISODateWithMs),
                             QString::fromLatin1(request.method),
                             request.path,
                             request.status > 0 ? QString::number(request.status) : QStringLiteral("-"),
                             request.elapsedMs >= 0 ? QString::number(request.elapsedMs)
                                                    : QStringLiteral("-"),
                             request.outcome}
                     .join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

} // namespace

ProblemReport::ProblemReport(Setting setting, const RecentHistory &history, QStringList privateValues) {
    const QStringList lines = history.lines();
    // An empty log stays an empty text rather than a lone line break.
    m_parts = {{kAboutPart, aboutText(setting)},
               {kRequestsPart, requestsText(history.requests())},
               {kLogPart, lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n'}};
    // Scrubbing must follow the formatting, so that it covers every field, request paths and
    // outcomes included.
    for (Part &part : m_parts)
        part.text = LogRedactor::scrub(part.text, privateValues);
}

QString ProblemReport::systemDescription() {
    return QStringLiteral("%1 (%2 %3, %4)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture());
}

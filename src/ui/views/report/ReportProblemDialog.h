#pragma once

#include "core/log/ProblemReport.h"

#include <QCoroTask>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>

// "Report a problem": shows what the archive will hold, part by part, then
// saves it where the user chooses. Nothing is sent anywhere.
class ReportProblemDialog : public QDialog {
    Q_OBJECT
public:
    ReportProblemDialog(ProblemReport report, QWidget *parent = nullptr);

    const ProblemReport &report() const { return m_report; }
    // The chooser of the archive's place, while it is open.
    QFileDialog *saveChooser() const { return m_chooser; }

    // The report of the console as it is now in `window`: its setting, the
    // recent requests and log lines, scrubbed of the session token, the
    // signed-in user's name and phone number and the names of the
    // downloaded workbooks.
    static QCoro::Task<ProblemReport> gather(QWidget *window);
    // Gathers the report and opens the dialog over `window`.
    static QCoro::Task<void> showFor(QWidget *window);

    // "txp-admin-report-20240501-140509.zip"
    static QString suggestedName(const QDateTime &now);

Q_SIGNALS:
    // The archive was written to `path`, or could not be (`error` says why).
    void saved(const QString &path);
    void saveFailed(const QString &error);

private:
    void chooseWhereToSave();
    void save(const QString &path);

    ProblemReport m_report;
    // Deletes itself when it closes.
    QPointer<QFileDialog> m_chooser;
};

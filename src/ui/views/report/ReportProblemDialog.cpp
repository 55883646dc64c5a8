/*
 * Collects a problem report from the running console, shows its parts in read-only tabs and writes
 * it to an archive the user places. showFor() awaits gather(), then opens the dialog if the window
 * still exists. Save leads to a file chooser, whose choice goes to save(); the dialog accepts
 * itself only once the archive is written. Both coroutines hold the window through a QPointer,
 * because it can be destroyed while they are suspended.
 */
#include "ui/views/report/ReportProblemDialog.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/RememberedFolders.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/log/ConsoleLogger.h"
#include "core/log/ReportArchive.h"
#include "core/services/SnackBarService.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "records/user/UserModel.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize kDialogSize(760, 520);

// The texts that name the user or the user's files, known to the console now.
QStringList privateValuesOfTheSession(const std::optional<QString> &token) {
    QStringList values;
    if (token)
        values << *token;
    if (const std::shared_ptr<UserModel> user = myUser) {
        values << user->phoneNumber;
        if (user->userName)
            values << *user->userName;
    }
    if (auto *downloads = ControllerRegistry::instance().find<DownloadsController>()) {
        for (const auto &entry : downloads->downloads()) {
            values << entry->fileName;
            // The file name inside the path is listed beside the full path, since it can appear in
            // a log line by itself and can differ from the entry's own name.
            if (entry->path)
                values << QFileInfo(*entry->path).fileName() << *entry->path;
        }
    }
    return values;
}

} // namespace

ReportProblemDialog::ReportProblemDialog(ProblemReport report, QWidget *parent)
    : QDialog(parent)
    , m_report(std::move(report)) {
    setObjectName(QStringLiteral("reportProblemDialog"));
    setWindowTitle(Translator::translate(QStringLiteral("report_a_problem")));
    setAccessibleName(windowTitle());
    resize(kDialogSize);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(Translator::translate(QStringLiteral("report_a_problem_intro")), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("reportParts"));
    // The tabs are filled from m_report, the same object save() writes. The constructor's
    // parameter has been moved from by now and must not be read.
    for (const ProblemReport::Part &part : m_report.parts()) {
        auto *text = new QPlainTextEdit(part.text, tabs);
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setAccessibleName(part.fileName);
        tabs->addTab(text, part.fileName);
    }
    layout->addWidget(tabs, 1);
    // Qt's standard buttons: their texts come with Qt's translations.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // Save is not connected to accept(): the dialog has to stay open while the user picks a place,
    // and after a failed write.
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportProblemDialog::chooseWhereToSave);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ReportProblemDialog::suggestedName(const QDateTime &now) {
    // The quoted stretches are copied as they are; without the quotes, letters such as "d" or "m"
    // in them would be read as date fields. MM is the month and mm the minutes, so 08:04:05 ends
    // the name with "080405".
    return now.toString(QStringLiteral("'txp-admin-report-'yyyyMMdd-HHmmss'.zip'"));
}

void ReportProblemDialog::chooseWhereToSave() {
    // One chooser at a time. The pointer clears itself when the chooser is deleted, so a later
    // press of Save builds a new one.
    if (m_chooser)
        return;
    m_chooser = new QFileDialog(this, Translator::translate(QStringLiteral("report_a_problem")));
    m_chooser->setAttribute(Qt::WA_DeleteOnClose);
    m_chooser->setAcceptMode(QFileDialog::AcceptSave);
    m_chooser->setFileMode(QFileDialog::AnyFile);
    m_chooser->setNameFilter(QStringLiteral("Zip (*.zip)"));
    m_chooser->setDefaultSuffix(QStringLiteral("zip"));
    m_chooser->setDirectory(RememberedFolders::defaultFolder());
    m_chooser->selectFile(suggestedName(QDateTime::currentDateTime()));
    connect(m_chooser, &QFileDialog::fileSelected, this, &ReportProblemDialog::save);
    // Returns at once; the result arrives through fileSelected, and cancelling the chooser leaves
    // this dialog as it was.
    m_chooser->open();
}

void ReportProblemDialog::save(const QString &path) {
    try {
        ReportArchive::write(path, m_report);
    } catch (const std::exception &error) {
        const QString reason = QString::fromStdString(error.what());
        SnackBarService::showError(Translator::translate(QStringLiteral("report_not_saved")) + u' ' + reason);
        Q_EMIT saveFailed(reason);
        // Leaves before accept(), so the report is still on screen and Save can be pressed again.
        return;
    }
    SnackBarService::showSuccess(Translator::translate(QStringLiteral("report_saved")) + u' ' +
                                 QDir::toNativeSeparators(path));
    // Listeners are told while the dialog is still open; accept() then closes it.
    Q_EMIT saved(path);
    accept();
}

// The token is fetched first because it is the one step that suspends. Everything after it runs in
// one go, so the settings, the history and the private values describe the same moment.
QCoro::Task<ProblemReport> ReportProblemDialog::gather(QWidget *window) {
    const QPointer<QWidget> shown(window);
    std::optional<QString> token;
    if (serviceLocator().isRegistered<TarvexProDatabaseModule>()) {
        const auto database = serviceLocator().get<TarvexProDatabaseModule>();
        try {
            token = co_await database->getAuthToken();
        } catch (...) {
            // No keychain: the token never reached this run's texts either.
        }
    }
    ProblemReport::Setting setting;
    setting.consoleVersion = QStringLiteral(TXP_VERSION);
    setting.qtVersion = QString::fromLatin1(qVersion());
    setting.system = ProblemReport::systemDescription();
    setting.language = ThemeCustomizer::instance().currentLanguage.code();
    setting.theme = themeModeName(ThemeCustomizer::instance().theme);
    // The window may have gone during the wait, in which case the size is left invalid rather than
    // read from a deleted widget.
    setting.windowSize = shown ? shown->size() : QSize();
    std::shared_ptr<ConsoleLogger> logger;
    if (serviceLocator().isRegistered<ConsoleLogger>())
        logger = serviceLocator().get<ConsoleLogger>();
    // Stands in for the history when no logger is registered, so a report can still be made.
    const RecentHistory none;
    co_return ProblemReport(setting, logger ? logger->history() : none, privateValuesOfTheSession(token));
}

// The task finishes once the dialog is open, not when the user closes it.
QCoro::Task<void> ReportProblemDialog::showFor(QWidget *window) {
    const QPointer<QWidget> shown(window);
    ProblemReport report = co_await gather(window);
    if (!shown)
        co_return;
    // Created on the heap because open() does not wait. The dialog deletes itself on closing, or
    // goes with its parent window if that is destroyed first.
    auto *dialog = new ReportProblemDialog(std::move(report), shown);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

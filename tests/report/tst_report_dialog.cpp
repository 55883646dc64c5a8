// The "Report a problem" dialog: each part of the report shows, read-only
// and exactly as the archive will hold it; Save asks where and writes the
// archive there; a place that cannot be written leaves the dialog open with
// an error and no file.
#include "core/log/ReportArchive.h"
#include "core/services/SnackBarService.h"
#include "ui/views/report/ReportProblemDialog.h"
#include "workbook/ZipEntryReader.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both tests build their dialog from this history of one log line and one answered request.
ProblemReport sampleReport() {
    RecentHistory history;
    history.addLine(QStringLiteral("Log - --> GET http://127.0.0.1:1/api/admin/users/me"));
    RequestRecord request;
    request.method = "GET";
    request.path = QStringLiteral("/api/admin/users/me");
    request.status = 200;
    request.elapsedMs = 12;
    request.outcome = QStringLiteral("ok");
    history.addRequest(request);
    return ProblemReport({QStringLiteral("1.4.0"), QStringLiteral("6.4.2"), QStringLiteral("Debian"),
                          QStringLiteral("en"), QStringLiteral("light"), QSize(1280, 800)},
                         history, {});
}

// Presses Save and gives the chooser it opens.
QFileDialog *pressSave(ReportProblemDialog &dialog) {
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    // QVERIFY returns without a value, so it cannot be used in this function; null is passed on
    // and the caller's QVERIFY(chooser) fails the test.
    if (!buttons)
        return nullptr;
    // click() runs the connected slots before it returns, so the chooser must be opened without
    // blocking. One run with exec() would hold the test here.
    buttons->button(QDialogButtonBox::Save)->click();
    return dialog.saveChooser();
}

} // namespace

class TestReportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsEveryPartAsSaved();
    void saveWritesTheArchiveWhereChosen_data();
    void saveWritesTheArchiveWhereChosen();

private:
    // Filled by the sink while a test runs, and emptied in init() so each data row counts only its
    // own messages.
    QList<SnackBarService::Message> m_snacks;
};

void TestReportDialog::init() {
    m_snacks.clear();
    SnackBarService::setSink([this](const SnackBarService::Message &m) { m_snacks.append(m); });
}

void TestReportDialog::cleanup() {
    // The sink set in init() captures this object, so it is replaced after each test, including
    // one that failed.
    SnackBarService::setSink({});
}

void TestReportDialog::showsEveryPartAsSaved() {
    ReportProblemDialog dialog(sampleReport());
    dialog.show();
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("reportParts"));
    QVERIFY(tabs);
    const auto &parts = dialog.report().parts();
    // Equal counts come first because the loop pairs tab i with part i; the order of the tabs is
    // therefore checked too.
    QCOMPARE(tabs->count(), parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        QCOMPARE(tabs->tabText(i), parts.at(i).fileName);
        auto *text = qobject_cast<QPlainTextEdit *>(tabs->widget(i));
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->toPlainText(), parts.at(i).text);
        QCOMPARE(text->accessibleName(), parts.at(i).fileName);
    }
}

void TestReportDialog::saveWritesTheArchiveWhereChosen_data() {
    QTest::addColumn<QString>("place"); // under the test's folder
    QTest::addColumn<bool>("written");
    QTest::newRow("a new file") << "report.zip" << true;
    // Nothing creates the "gone" folder, so the file cannot be opened for writing there.
    QTest::newRow("a folder that does not exist") << "gone/report.zip" << false;
}

void TestReportDialog::saveWritesTheArchiveWhereChosen() {
    QFETCH(QString, place);
    QFETCH(bool, written);
    QTemporaryDir folder;
    // filePath() only joins the names and creates nothing, so a file found there later was written
    // by the dialog.
    const QString path = folder.filePath(place);
    ReportProblemDialog dialog(sampleReport());
    dialog.open();
    // Both spies must be in place before Save is pressed, or a signal sent during the save would
    // be missed.
    QSignalSpy saved(&dialog, &ReportProblemDialog::saved);
    QSignalSpy failed(&dialog, &ReportProblemDialog::saveFailed);

    QFileDialog *chooser = pressSave(dialog);
    QVERIFY(chooser);
    QCOMPARE(chooser->acceptMode(), QFileDialog::AcceptSave);
    // value(0) gives an empty string when nothing is selected, so the check fails instead of
    // reading past the list.
    QVERIFY2(chooser->selectedFiles().value(0).endsWith(QStringLiteral(".zip")),
             qPrintable(chooser->selectedFiles().value(0)));
    // Emitting the chooser's own signal takes the place of a user picking a file. The checks below
    // do not spin the event loop, so the save has to finish within this call.
    Q_EMIT chooser->fileSelected(path);

    QCOMPARE(saved.size(), written ? 1 : 0);
    QCOMPARE(failed.size(), written ? 0 : 1);
    QCOMPARE(m_snacks.size(), 1);
    QCOMPARE(m_snacks.constFirst().kind,
             written ? SnackBarService::Kind::success : SnackBarService::Kind::error);
    QCOMPARE(QFile::exists(path), written);
    // Closed once saved; left open to try another place otherwise.
    QCOMPARE(dialog.isVisible(), !written);
    if (!written)
        return;
    ZipEntryReader archive(path.toStdString());
    // The parts are read back by file name and compared with the same text the tabs are checked
    // against.
    for (const ProblemReport::Part &part : dialog.report().parts())
        QCOMPARE(QString::fromStdString(archive.read(part.fileName.toStdString())), part.text);
}

QTEST_MAIN(TestReportDialog)
#include "tst_report_dialog.moc"

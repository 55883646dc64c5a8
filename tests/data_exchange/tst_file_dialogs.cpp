// The real file dialogs, driven as a user would: the caller's coroutine
// waits while the dialog is open, gets the chosen path on accept and
// nothing on cancel.
#include "widgets/dialogs/QtFileDialogs.h"

#include "core/failures/Result.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The one open file dialog, once the event loop has shown it.
QFileDialog *openDialog() {
    QFileDialog *found = nullptr;
    [[maybe_unused]] const bool shown = QTest::qWaitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (dialog && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameFilter_data();
    void nameFilter();
    void pickFileGivesTheChosenFile();
    void dismissedFolderChooserGivesNothing();
};

void TestFileDialogs::nameFilter_data() {
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("filter");
    QTest::newRow("workbooks") << QStringList{"xlsx"} << "Files (*.xlsx)";
    QTest::newRow("pictures") << QStringList{"jpg", "png", "jpeg"} << "Files (*.jpg *.png *.jpeg)";
    QTest::newRow("anything") << QStringList() << "Files (*)";
}

void TestFileDialogs::nameFilter() {
    QFETCH(QStringList, extensions);
    QFETCH(QString, filter);
    QCOMPARE(QtFileDialogs::nameFilter(extensions), filter);
}

void TestFileDialogs::pickFileGivesTheChosenFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("prices.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    auto dialogs = std::make_shared<QtFileDialogs>(QFileDialog::DontUseNativeDialog);
    auto task = toResult(dialogs->pickFile({"xlsx"}));

    QFileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog->nameFilters(), QStringList{"Files (*.xlsx)"});
    dialog->setDirectory(dir.path());
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides accept()

    const auto picked = QCoro::waitFor(std::move(task));
    QVERIFY(picked.isValue());
    QCOMPARE(picked.value(), std::optional<QString>(path));
}

void TestFileDialogs::dismissedFolderChooserGivesNothing() {
    auto dialogs = std::make_shared<QtFileDialogs>(QFileDialog::DontUseNativeDialog);
    auto task = toResult(dialogs->pickFolder());

    QFileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    dialog->reject();

    const auto picked = QCoro::waitFor(std::move(task));
    QVERIFY(picked.isValue());
    QCOMPARE(picked.value(), std::nullopt);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"

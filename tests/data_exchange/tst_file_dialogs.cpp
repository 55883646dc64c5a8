// The real file dialogs, driven as a user would: the caller's coroutine
// waits while the dialog is open, gets the chosen path on accept and
// nothing on cancel.
#include "config/helpers/FilePickerHelper.h"
#include "widgets/dialogs/PickedImageView.h"
#include "widgets/dialogs/QtFileDialogs.h"

#include "core/failures/Result.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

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
    void pickedPicturePreview();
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

// The preview covers its area with the picture, centred: a wide red-and-blue
// picture in a square shows its middle (blue) in the centre and is cut at
// the sides; a big picture is decoded small; a file that is not a picture
// shows nothing.
void TestFileDialogs::pickedPicturePreview() {
    QTemporaryDir dir;
    QImage wide(3000, 1000, QImage::Format_RGB32);
    wide.fill(Qt::red);
    for (int x = 1000; x < 2000; ++x) {
        for (int y = 0; y < 1000; ++y)
            wide.setPixel(x, y, qRgb(0, 0, 255));
    }
    const QString picture = dir.filePath(QStringLiteral("wide.png"));
    QVERIFY(wide.save(picture));
    const QString notPicture = dir.filePath(QStringLiteral("notes.png"));
    QFile text(notPicture);
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();

    std::unique_ptr<QWidget> preview(FilePickerHelper::imageWidget(PickedFile{QFileInfo(picture), "png"}));
    auto *view = qobject_cast<PickedImageView *>(preview.get());
    QVERIFY(view && view->hasImage());
    QVERIFY(std::max(view->image().width(), view->image().height()) <= 640);
    QCOMPARE(view->accessibleName(), QStringLiteral("wide.png"));
    view->resize(80, 80);
    const QImage shown = view->grab().toImage();
    QCOMPARE(QColor(shown.pixel(40, 40)), QColor(Qt::blue));
    // The red thirds lie outside the square.
    QCOMPARE(QColor(shown.pixel(5, 40)), QColor(Qt::blue));
    QCOMPARE(QColor(shown.pixel(75, 40)), QColor(Qt::blue));

    PickedImageView broken(notPicture);
    QVERIFY(!broken.hasImage());
}

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"

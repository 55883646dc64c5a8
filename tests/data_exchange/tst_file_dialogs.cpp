// The real file dialogs, driven as a user would: the caller's coroutine
// waits while the dialog is open, gets the chosen path on accept and
// nothing on cancel; where the export and import dialogs start; and Qt's
// own texts of a dialog in the console's language, read as a screen reader
// reads them (through QAccessible).
#include "core/config/helpers/FilePickerHelper.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/helpers/MobileFilePicker.h"
#include "core/config/helpers/RememberedFolders.h"
#include "core/extensions/StringExtensions.h"
#include "core/services/LocalStorage.h"
#include "core/services/QtTranslations.h"
#include "core/settings/Language.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/dialogs/PickedImageView.h"
#include "ui/kit/dialogs/QtFileDialogs.h"

#include "core/failures/Result.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QSettings>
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

// The user's Documents and Downloads folders, named in a user-dirs.dirs of
// a configuration folder of the test's own, and a preferences file that a
// "restart" opens again with a new preferences object.
struct FoldersFixture {
    FoldersFixture() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
        QDir().mkpath(root.filePath(QStringLiteral("config")));
        QFile dirs(root.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\nXDG_DOWNLOAD_DIR=\"%2\"\n")
                           .arg(documents(), downloads())
                           .toUtf8());
        restart();
    }
    ~FoldersFixture() {
        LocalStorage::reset();
        if (oldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    // The console starting again: a new preferences object over the same file.
    void restart() {
        LocalStorage::reset();
        QCoro::waitFor(LocalStorage::init(std::make_shared<QSettings>(
            root.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)));
    }
    QString documents() const { return root.filePath(QStringLiteral("Documents")); }
    QString downloads() const { return root.filePath(QStringLiteral("Downloads")); }
    QString folder(const QString &name) const {
        const QString path = root.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir root;
};

// Opens the export folder chooser or the import file dialog through the
// helpers the pages use; `choose` is the folder (export) or file (import)
// the user then picks, or empty to dismiss it. The folder the dialog
// started in.
QString runDialog(const QString &purpose, const QString &choose) {
    auto dialogs = std::make_shared<QtFileDialogs>(QFileDialog::DontUseNativeDialog);
    const bool exporting = purpose == u"export";
    // Both helpers give the chosen path, or nothing when dismissed.
    auto pathOf = [](std::optional<PickedFile> file) -> std::optional<QString> {
        return file ? std::optional(file->file.absoluteFilePath()) : std::nullopt;
    };
    auto task = exporting
                    ? toResult(std::make_shared<MobileExcelHelper>(nullptr, dialogs)->pickFolder())
                    : toResult(std::make_shared<MobileFilePicker>(dialogs)->pickFile({"xlsx"}).then(pathOf));
    QFileDialog *dialog = openDialog();
    if (!dialog)
        return QStringLiteral("no dialog");
    const QString started = dialog->directory().absolutePath();
    if (choose.isEmpty()) {
        dialog->reject();
    } else {
        dialog->setDirectory(exporting ? choose : QFileInfo(choose).absolutePath());
        if (!exporting)
            dialog->selectFile(choose);
        static_cast<QDialog *>(dialog)->accept();
    }
    const auto picked = QCoro::waitFor(std::move(task));
    if (!picked.isValue() || picked.value() != (choose.isEmpty() ? std::nullopt : std::optional(choose)))
        return QStringLiteral("not picked: ") + choose;
    return started;
}

// The names of a window's push buttons as QAccessible gives them to a
// screen reader, depth first.
QStringList buttonNames(QAccessibleInterface *node) {
    QStringList names;
    if (!node)
        return names;
    if (node->role() == QAccessible::PushButton && !node->state().invisible)
        names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        names << buttonNames(node->child(i));
    return names;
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
    void dialogsStartWhereTheUserLastWas_data();
    void dialogsStartWhereTheUserLastWas();
    void firstDialogStartsInDocumentsElseDownloads();
    void qtTextsFollowTheLanguage_data();
    void qtTextsFollowTheLanguage();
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

void TestFileDialogs::dialogsStartWhereTheUserLastWas_data() {
    QTest::addColumn<QString>("purpose");
    QTest::newRow("export folder chooser") << "export";
    QTest::newRow("import file dialog") << "import";
}

// The first time in Documents; then where the user last chose, also after a
// restart; a dismissed dialog changes nothing; a remembered folder that was
// removed falls back to Documents; the two purposes keep their own folders.
void TestFileDialogs::dialogsStartWhereTheUserLastWas() {
    QFETCH(QString, purpose);
    const QString other = purpose == u"export" ? QStringLiteral("import") : QStringLiteral("export");
    FoldersFixture fixture;
    QDir().mkpath(fixture.documents());
    const QString first = fixture.folder(QStringLiteral("first choice"));
    const QString second = fixture.folder(QStringLiteral("second"));
    // For an import the user picks a workbook in that folder.
    const auto choice = [&](const QString &folder) {
        if (purpose == u"export")
            return folder;
        const QString file = QDir(folder).filePath(QStringLiteral("prices.xlsx"));
        QFile touch(file);
        return touch.open(QIODevice::WriteOnly) ? file : QString();
    };

    QCOMPARE(runDialog(purpose, choice(first)), fixture.documents());
    QCOMPARE(runDialog(purpose, QString()), first);
    QCOMPARE(runDialog(purpose, choice(second)), first);
    fixture.restart();
    QCOMPARE(runDialog(purpose, QString()), second);
    // The other dialog has its own folder.
    QCOMPARE(runDialog(other, QString()), fixture.documents());
    QVERIFY(QDir(second).removeRecursively());
    fixture.restart();
    QCOMPARE(runDialog(purpose, QString()), fixture.documents());
}

void TestFileDialogs::firstDialogStartsInDocumentsElseDownloads() {
    FoldersFixture fixture;
    QDir().mkpath(fixture.downloads());
    // No Documents folder on this desktop.
    QCOMPARE(runDialog(QStringLiteral("export"), QString()), fixture.downloads());
    QDir().mkpath(fixture.documents());
    QCOMPARE(runDialog(QStringLiteral("export"), QString()), fixture.documents());
    QVERIFY(QDir(fixture.documents()).removeRecursively());
    QVERIFY(QDir(fixture.downloads()).removeRecursively());
    QCOMPARE(runDialog(QStringLiteral("export"), QString()), QDir::homePath());
}

void TestFileDialogs::qtTextsFollowTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("installed"); // Qt has texts of that language
    QTest::addColumn<QString>("cancel"); // the Cancel button's name; empty: any in Arabic letters
    QTest::newRow("Arabic") << "ar" << true << "";
    QTest::newRow("French") << "fr" << true << "Annuler";
    QTest::newRow("Spanish") << "es" << true << "Cancelar";
    // Debian ships no Hindi texts of Qt: English then.
    QTest::newRow("Hindi") << "hi" << false << "Cancel";
    QTest::newRow("English") << "en" << false << "Cancel";
}

// The folder chooser's buttons under each language, after another language
// was in force (the previous texts must go).
void TestFileDialogs::qtTextsFollowTheLanguage() {
    QFETCH(QString, code);
    QFETCH(bool, installed);
    QFETCH(QString, cancel);
    if (!QFileInfo::exists(QtTranslations::folder() + QStringLiteral("/qtbase_ar.qm")))
        QFAIL("Qt's translations are not installed (qt6-translations-l10n; scripts/setup.sh installs it)");
    // As the language selector changes it, after another language.
    const auto changeTo = [](const QString &language) {
        QCoro::waitFor(ThemeCustomizer::changeLanguage(Language::getLanguageFromCode(language)));
    };
    changeTo(code == u"fr" ? QStringLiteral("ar") : QStringLiteral("fr"));
    changeTo(code);
    QCOMPARE(QtTranslations::current(), installed ? code : QStringLiteral("en"));

    auto dialogs = std::make_shared<QtFileDialogs>(QFileDialog::DontUseNativeDialog);
    auto task = toResult(dialogs->pickFolderIn(QDir::tempPath()));
    QFileDialog *dialog = openDialog();
    QVERIFY(dialog);
    const QStringList names = buttonNames(QAccessible::queryAccessibleInterface(dialog));
    dialog->reject();
    QVERIFY(QCoro::waitFor(std::move(task)).isValue());
    changeTo(QStringLiteral("en"));

    QVERIFY2(names.size() >= 2, qPrintable(names.join(u'|')));
    if (cancel.isEmpty()) {
        for (const QString &name : names)
            QVERIFY2(StringExtensions::isArabic(name), qPrintable(names.join(u'|')));
    } else {
        QVERIFY2(names.contains(cancel), qPrintable(names.join(u'|')));
        QVERIFY2(std::none_of(names.begin(), names.end(), StringExtensions::isArabic),
                 qPrintable(names.join(u'|')));
    }
}

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"

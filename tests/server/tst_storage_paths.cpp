// The bucket and folder names of uploads: only plain relative paths whose
// every name the file system can hold are accepted, so that storing a picture
// never fails on the name (a 500) after the request was judged sound.
#include "routes/StorageRoutes.h"

#include <QTest>

#include <string>

class TestStoragePaths : public QObject {
    Q_OBJECT

private slots:
    void relativePaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("bucket") << "tarvex-files" << true;
        QTest::newRow("folders") << "profile_images/2026/a.png" << true;
        QTest::newRow("name of 100") << QString(100, QLatin1Char('a')) << true;
        // Found by fuzzing the upload route: a 300-character folder name was
        // accepted, and creating the folder then failed.
        QTest::newRow("name of 101") << QString(101, QLatin1Char('a')) << false;
        QTest::newRow("long name among short ones")
            << QStringLiteral("a/") + QString(250, QLatin1Char('b')) + QStringLiteral("/c") << false;
        QTest::newRow("parent") << "a/../b" << false;
        QTest::newRow("hidden") << ".ssh" << false;
        QTest::newRow("absolute") << "/etc" << false;
        QTest::newRow("empty segment") << "a//b" << false;
        QTest::newRow("trailing slash") << "a/" << false;
        QTest::newRow("back slash") << "a\\b" << false;
        QTest::newRow("empty") << "" << false;
    }
    void relativePaths() {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(StorageRoutes::isSafeRelativePath(path.toStdString()), safe);
    }
};

QTEST_GUILESS_MAIN(TestStoragePaths)
#include "tst_storage_paths.moc"

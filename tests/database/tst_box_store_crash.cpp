// Crash safety: the writer is killed with SIGKILL at random points of 1,000
// committed writes and started again; afterwards every key it reported as
// written is in the store with its value, and the file passes SQLite's
// integrity check.

#include "BoxStoreTestSupport.h"

#include "core/database/BoxStoreClient.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class CrashTest : public QObject {
    Q_OBJECT

private slots:
    void killedWriterKeepsCommittedWrites() {
        constexpr int kWrites = 1000;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("random seed %u", seed);

        QStringList committed;
        int next = 0;
        int kills = 0;
        bool finished = false;
        QElapsedTimer total;
        total.start();
        while (!finished) {
            QVERIFY2(total.elapsed() < 120000, "the crash test is taking too long");
            QProcess writer;
            writer.setProcessChannelMode(QProcess::SeparateChannels);
            writer.start(QStringLiteral(TXP_CRASH_WRITER),
                         {dir.path(), QString::number(next), QString::number(kWrites)});
            QVERIFY(writer.waitForStarted());

            // Kill after a random number of reported writes (sometimes
            // before the first one, while the store is being opened), after
            // a random extra delay.
            const int killAfter = random.bounded(0, 60);
            const int extraDelayUs = random.bounded(0, 3000);
            QByteArray pending;
            int reportedThisRun = 0;
            bool killed = false;
            const auto collect = [&] {
                pending += writer.readAllStandardOutput();
                qsizetype newline;
                while ((newline = pending.indexOf('\n')) >= 0) {
                    const QString line = QString::fromLatin1(pending.left(newline));
                    pending.remove(0, newline + 1);
                    if (line == QLatin1String("DONE")) {
                        finished = true;
                        continue;
                    }
                    committed.append(line);
                    ++reportedThisRun;
                }
            };
            while (writer.state() != QProcess::NotRunning) {
                writer.waitForReadyRead(50);
                collect();
                if (!killed && !finished && reportedThisRun >= killAfter) {
                    QThread::usleep(static_cast<unsigned long>(extraDelayUs));
                    writer.kill();
                    killed = true;
                }
            }
            writer.waitForFinished();
            collect();
            // A kill may also land just after the last write (even after
            // "DONE"); a run that was not killed must end cleanly.
            if (killed && writer.exitStatus() == QProcess::CrashExit)
                ++kills;
            else
                QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                         writer.readAllStandardError().constData());
            if (!committed.isEmpty())
                next = committed.last().mid(1).toInt() + 1;
        }
        qInfo("%d kills, %lld ms", kills, static_cast<long long>(total.elapsed()));
        QVERIFY2(kills >= 5, "too few kills to say anything");
        // Each run starts after the last reported key, so every key is
        // reported exactly once.
        QCOMPARE(committed.size(), kWrites);

        // Check the file directly, the way SQLite recovers it after a crash.
        sqlite3 *db = nullptr;
        const QByteArray path = QDir(dir.path()).filePath(BoxStoreClient::fileName()).toUtf8();
        QCOMPARE(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt *check = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(check), SQLITE_ROW);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))),
                 QStringLiteral("ok"));
        sqlite3_finalize(check);

        QSet<QString> stored;
        sqlite3_stmt *keys = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT key, length(value) FROM entries WHERE box = 'crash_box'", -1,
                                    &keys, nullptr),
                 SQLITE_OK);
        while (sqlite3_step(keys) == SQLITE_ROW)
            stored.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(keys, 0))));
        sqlite3_finalize(keys);
        sqlite3_close_v2(db);

        for (const QString &key : std::as_const(committed))
            QVERIFY2(stored.contains(key),
                     qPrintable(key + QStringLiteral(" was reported written but is missing")));
        QCOMPARE(stored.size(), kWrites);

        // And the values read back through the store.
        BoxStoreClient::Options options;
        options.folder = dir.path();
        BoxStoreClient store(std::make_shared<ConsoleLogger>(), options);
        const auto values = boxtest::run(store.readListOfData<QString>(QStringLiteral("crash_box")));
        QVERIFY2(values.ok, qPrintable(values.error));
        QCOMPARE(values.value.size(), kWrites);
        for (int i = 0; i < kWrites; ++i)
            QCOMPARE(values.value.at(i), QStringLiteral("value-%1").arg(i));
    }
};

QTEST_GUILESS_MAIN(CrashTest)
#include "tst_box_store_crash.moc"

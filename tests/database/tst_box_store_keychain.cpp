// The sealing key in a real Secret Service: a private D-Bus session with an
// unlocked GNOME keyring, set up by scripts/keychain-session.sh (this test
// runs itself through that script when started directly). Also the case of
// no D-Bus session at all, in a child process.

#include "BoxStoreTestSupport.h"
#include "LogCapture.h"

#include "core/config/env/Env.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/database/KeychainKeyStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace boxtest;

namespace {

// This program runs itself as a child: a test starts it with one of these flags, a folder and a
// token, and main picks the child function by the flag. The child prints KEY=value lines on
// standard output, which the test matches, so a changed key or value has to change on both sides.
constexpr const char *kChildFlag = "--no-bus-child";
constexpr const char *kHangingChildFlag = "--hanging-keychain-child";

// Reads the SQLite file directly rather than through the store, so the count is what is really on
// disk. The result stays -1 if the file cannot be opened or the query yields no row, so a test
// expecting 0 rows also proves that a readable database with an entries table exists.
int tokenRows(const QString &folder) {
    sqlite3 *db = nullptr;
    const QByteArray path = QDir(folder).filePath(BoxStoreClient::fileName()).toUtf8();
    int count = -1;
    // Read-only without the create flag: a missing file is an error here and is not turned into a
    // new, empty database.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM entries WHERE box = ?1", -1, &stmt, nullptr);
        const QByteArray box = Env::tokenBox().toUtf8();
        sqlite3_bind_text(stmt, 1, box.constData(), static_cast<int>(box.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    // Outside the if because SQLite can hand back a handle even when opening fails; closing a null
    // handle does nothing.
    sqlite3_close_v2(db);
    return count;
}

// The child of noSessionBus: stores a token through the real keychain store
// with no bus to reach, and reports what happened on standard output (the
// log goes to standard error as in the console).
int runNoBusChild(const QString &folder, const QString &token) {
    auto logger = std::make_shared<ConsoleLogger>();
    QElapsedTimer clock;
    // Started before the module is built, so ANSWER_MS covers construction as well as the first
    // read.
    clock.start();
    TarvexProDatabaseModule database(logger, TarvexProDatabaseModule::Settings{folder, nullptr});
    // Read before anything is written: the expected answer is a successful one without a value,
    // which is different from a failed read.
    const auto before = run(database.getAuthToken());
    std::printf("ANSWER_MS=%lld\n", static_cast<long long>(clock.elapsed()));
    const auto written = run(database.writeData<QString>(Env::tokenBox(), token, Env::tarvexUserToken()));
    // Read through the same module that wrote it. READ_BACK=same together with PERSIST=0 means
    // that the token is usable during this run although it will not outlive it.
    const auto after = run(database.getAuthToken());
    std::printf("FIRST_READ=%s\n", before.ok && !before.value ? "absent" : "unexpected");
    std::printf("WRITE=%s\n", written.ok ? "ok" : qPrintable(written.error));
    std::printf("READ_BACK=%s\n", after.ok && after.value == token ? "same" : "different");
    std::printf("PERSIST=%d\n", database.sealedBoxesPersist() ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

// A Secret Service that takes every call and answers none until released:
// a keychain that hangs.
class HangingSecretService : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    // Returning true tells Qt that the message was handled; with false Qt would answer the caller
    // itself with an error and nothing would hang.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &bus) override {
        // Counts calls before and after the release alike, so SEEN has to be printed before
        // release() to describe the waiting phase alone.
        ++m_seen;
        if (m_released) {
            bus.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("released")));
            return true;
        }
        // Keeps Qt from sending an automatic reply. The message is kept because the later error
        // reply is built from it, which is how the bus matches the reply to its call.
        message.setDelayedReply(true);
        m_held.append(message);
        return true;
    }
    // Fails the held calls and every later one.
    void release(const QDBusConnection &bus) {
        // Set before the held calls are answered, so a call that follows one of these errors is
        // refused at once and not held with nobody left to answer it.
        m_released = true;
        for (const QDBusMessage &message : std::as_const(m_held))
            bus.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("released")));
        // Each call may be answered once; emptying the list keeps a second release() from replying
        // again.
        m_held.clear();
    }
    int seen() const { return m_seen; }

private:
    QList<QDBusMessage> m_held;
    int m_seen = 0;
    bool m_released = false;
};

// The child of hangingKeychain, in its own session bus where this process
// owns the Secret Service name and never answers. The store must give up
// after 5 s; the keychain job, answered only afterwards, must then finish
// and delete itself without touching anything freed (the sanitizers and
// the leak check of this process watch that).
int runHangingKeychainChild(const QString &folder, const QString &token) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    HangingSecretService service;
    // SubPath makes the one object take calls for every path below the root as well. The object is
    // registered before the name, so a client that sees the name already finds something behind
    // it.
    if (!bus.registerVirtualObject(QStringLiteral("/"), &service, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        std::printf("SETUP=failed %s\n", qPrintable(bus.lastError().message()));
        // Any code other than 0 fails the parent test, which then prints this output with the
        // SETUP line in it.
        return 3;
    }
    auto logger = std::make_shared<ConsoleLogger>();
    {
        QElapsedTimer clock;
        clock.start();
        // Lives only in this inner block: the module has to be destroyed before release() is
        // called, or the late answers would arrive while the store still exists and the case would
        // not be tested.
        TarvexProDatabaseModule database(logger, TarvexProDatabaseModule::Settings{folder, nullptr});
        const auto before = run(database.getAuthToken());
        std::printf("ANSWER_MS=%lld\n", static_cast<long long>(clock.elapsed()));
        const auto written = run(database.writeData<QString>(Env::tokenBox(), token, Env::tarvexUserToken()));
        const auto after = run(database.getAuthToken());
        std::printf("FIRST_READ=%s\n", before.ok && !before.value ? "absent" : "unexpected");
        std::printf("WRITE=%s\n", written.ok ? "ok" : qPrintable(written.error));
        std::printf("READ_BACK=%s\n", after.ok && after.value == token ? "same" : "different");
        std::printf("PERSIST=%d\n", database.sealedBoxesPersist() ? 1 : 0);
    }
    std::printf("SEEN=%d\n", service.seen());
    // Answer the held calls now that the store has moved on and is gone.
    service.release(bus);
    // The error replies are delivered and handled while events are processed, so the loop runs for
    // 1.5 s before the process ends. Without it the child would exit with the keychain job still
    // pending.
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("RELEASED\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

// The first two tests use the session's keyring in this process; the other two need a different
// bus, so each starts a child and judges it by its output, its log and the files it leaves.
class KeychainTest : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<ConsoleLogger> m_logger = std::make_shared<ConsoleLogger>();

private slots:
    void initTestCase() {
        // The variable's value is the reason shown for the skip. Skipping in initTestCase skips
        // all the tests of the class.
        if (const char *missing = std::getenv("TXP_KEYCHAIN_MISSING"))
            QSKIP(missing);
        QVERIFY2(qEnvironmentVariableIsSet("TXP_KEYCHAIN_SESSION"),
                 "run this test through scripts/keychain-session.sh");
    }

    void keyStoreRoundTrip() {
        // A random service name per run, so the first read cannot find an entry left by an earlier
        // run.
        KeychainKeyStore keys(QStringLiteral("TXP-Admin-test-%1").arg(QUuid::createUuid().toString()));
        const QString name = QStringLiteral("round-trip");
        // The explicit length keeps the zero bytes: 1 + 1 + 6 + 1 + 1 = 10. A store that treated
        // the secret as C text would cut it at the first byte, and 0xff is not valid UTF-8, so
        // text conversion would change it too.
        const QByteArray first("\x00\x01secret\xff\x00", 10);
        // Differs from the first secret in length and content, so reading it back shows a full
        // replacement under the same name.
        const QByteArray second(32, '\x7e');

        BOX_AWAIT(missing, keys.readSecret(name));
        QCOMPARE(missing.value.status, KeyStoreResult::Status::NotFound);

        BOX_AWAIT(written, keys.writeSecret(name, first));
        QVERIFY2(written.value.status == KeyStoreResult::Status::Ok, qPrintable(written.value.error));
        BOX_AWAIT(read, keys.readSecret(name));
        QCOMPARE(read.value.status, KeyStoreResult::Status::Ok);
        QCOMPARE(read.value.secret, first);

        BOX_AWAIT(replaced, keys.writeSecret(name, second));
        QCOMPARE(replaced.value.status, KeyStoreResult::Status::Ok);
        BOX_AWAIT(readAgain, keys.readSecret(name));
        QCOMPARE(readAgain.value.secret, second);

        BOX_AWAIT(deleted, keys.deleteSecret(name));
        QVERIFY2(deleted.value.status == KeyStoreResult::Status::Ok, qPrintable(deleted.value.error));
        BOX_AWAIT(gone, keys.readSecret(name));
        QCOMPARE(gone.value.status, KeyStoreResult::Status::NotFound);
    }

    // The module with its default key store: the token is sealed with a key
    // created in the keychain, opens in the next run, and reads as absent
    // once that key is gone.
    void tokenSealedWithKeychainKey() {
        QTemporaryDir dir;
        LogCapture log(m_logger);
        const QString canary =
            QStringLiteral("CANARY-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        // The three modules below share this folder and stand for three runs of the program; each
        // is destroyed at the end of its block before the next one starts.
        const TarvexProDatabaseModule::Settings settings{dir.path(), nullptr};
        {
            TarvexProDatabaseModule database(m_logger, settings);
            QVERIFY(run(database.writeData<QString>(Env::tokenBox(), canary, Env::tarvexUserToken())).ok);
            QVERIFY(database.sealedBoxesPersist());
        }
        QVERIFY(!allFileBytes(dir.path()).contains(canary.toUtf8()));
        // Exactly one row, so the missing plain text above is not simply due to nothing having
        // been written.
        QCOMPARE(tokenRows(dir.path()), 1);
        {
            TarvexProDatabaseModule nextRun(m_logger, settings);
            BOX_AWAIT(token, nextRun.getAuthToken());
            QCOMPARE(token.value, std::optional<QString>(canary));
        }
        // Sealing and reopening with a working keychain must log nothing. This has to be checked
        // before the key is deleted, since that is meant to cause a message.
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.all()));

        // Deletes the key under the store's own service name, not a test name, which is why this
        // test belongs in the private session: elsewhere it would remove a key in real use.
        KeychainKeyStore keychain(QString::fromLatin1(BoxStoreClient::kKeychainService));
        BOX_AWAIT(deleted, keychain.deleteSecret(QStringLiteral("box-store-key")));
        QCOMPARE(deleted.value.status, KeyStoreResult::Status::Ok);
        {
            TarvexProDatabaseModule afterLoss(m_logger, settings);
            BOX_AWAIT(token, afterLoss.getAuthToken());
            // Losing the key costs the stored token but not the ability to store: the read gives
            // no value, and the store still persists because a new key takes the old one's place.
            QVERIFY(!token.value.has_value());
            QVERIFY(afterLoss.sealedBoxesPersist());
        }
        QVERIFY2(log.contains(QStringLiteral("could not be opened")), qPrintable(log.all()));
        QVERIFY(!log.contains(canary));
        // The row that no longer opens is removed, so later runs do not meet it again.
        QCOMPARE(tokenRows(dir.path()), 0);
        BOX_AWAIT(newKey, keychain.readSecret(QStringLiteral("box-store-key")));
        QCOMPARE(newKey.value.status, KeyStoreResult::Status::Ok);
        QCOMPARE(newKey.value.secret.size(), 32);
    }

    void noSessionBus() {
        QTemporaryDir dir;
        QTemporaryDir emptyRuntime;
        const QString canary =
            QStringLiteral("CANARY-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without the address a D-Bus client may still find or launch a bus through the display,
        // so the display variables go too. Only the child's environment changes; this process
        // keeps its bus.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // No bus socket to fall back on either.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), emptyRuntime.path());

        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildFlag), dir.path(), canary});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(30000), "the child did not finish within 30 s");
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString err = QString::fromUtf8(child.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(err));

        static const QRegularExpression answer(QStringLiteral("ANSWER_MS=(\\d+)"));
        const auto match = answer.match(out);
        QVERIFY2(match.hasMatch(), qPrintable(out));
        // The 5 s keychain limit plus half a second. There is no lower bound, since with no bus to
        // reach the answer may come much sooner.
        QVERIFY2(match.captured(1).toInt() < 5500, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("FIRST_READ=absent")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("WRITE=ok")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("READ_BACK=same")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("PERSIST=0")), qPrintable(out));

        const QStringList warnings = err.split(u'\n').filter(ConsoleLogger::prefix(LogType::warning));
        // One warning for the whole run, although the child reads, writes and reads again.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("will not be kept after the program exits")),
                 qPrintable(err));
        QVERIFY(!err.contains(canary));
        QVERIFY(!allFileBytes(dir.path()).contains(canary.toUtf8()));
        // 0 and not -1: the database file was created, but the token was kept out of it.
        QCOMPARE(tokenRows(dir.path()), 0);
    }

    void hangingKeychain() {
        QTemporaryDir dir;
        const QString canary =
            QStringLiteral("CANARY-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        QProcess child;
        // Gives the child a bus of its own, where it can own the Secret Service name without
        // meeting the real keyring of this session. The program named after the double dash gets
        // the flag, folder and token, so it sees four arguments as main expects.
        child.start(QStringLiteral("dbus-run-session"),
                    {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                     QString::fromLatin1(kHangingChildFlag), dir.path(), canary});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(60000), "the child did not finish within 60 s");
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out + err));

        static const QRegularExpression answer(QStringLiteral("ANSWER_MS=(\\d+)"));
        const auto match = answer.match(out);
        QVERIFY2(match.hasMatch(), qPrintable(out));
        const int answerMs = match.captured(1).toInt();
        // It did wait for the keychain (the calls reached the fake service)
        // and gave up at the 5 s limit.
        QVERIFY2(answerMs >= 4500 && answerMs < 5500, qPrintable(out));
        // Needs a first digit from 1 to 9, so SEEN=0 does not match: a store that never called the
        // service would fail here.
        static const QRegularExpression seen(QStringLiteral("SEEN=([1-9]\\d*)"));
        QVERIFY2(seen.match(out).hasMatch(), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("FIRST_READ=absent")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("WRITE=ok")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("READ_BACK=same")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("PERSIST=0")), qPrintable(out));
        // Printed last, after the late answers were handled, so it shows that the child got
        // through that phase.
        QVERIFY2(out.contains(QStringLiteral("RELEASED")), qPrintable(out));

        const QStringList warnings = err.split(u'\n').filter(ConsoleLogger::prefix(LogType::warning));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("did not answer within 5000 ms")), qPrintable(err));
        QVERIFY(!err.contains(canary));
        QVERIFY(!allFileBytes(dir.path()).contains(canary.toUtf8()));
        QCOMPARE(tokenRows(dir.path()), 0);
    }
};

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // The child flags are tested before the session check, so a child goes straight to its work
    // and is not run again through the script.
    if (argc == 4 && qstrcmp(argv[1], kChildFlag) == 0)
        return runNoBusChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], kHangingChildFlag) == 0)
        return runHangingKeychainChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    // Started directly: run again inside the keychain session.
    if (!qEnvironmentVariableIsSet("TXP_KEYCHAIN_SESSION") &&
        !qEnvironmentVariableIsSet("TXP_KEYCHAIN_MISSING")) {
        // Builds the call "/bin/sh script program arguments", so the script receives this program
        // with its original arguments. The script has to set one of the two variables before it
        // starts the program, or the new process would arrive here again.
        std::vector<char *> args{const_cast<char *>("/bin/sh"),
                                 const_cast<char *>(TXP_KEYCHAIN_SESSION_SCRIPT)};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        // Replaces this process and returns only on failure, so the lines after it are the error
        // path. The list must end with the null pointer added above.
        execv("/bin/sh", args.data());
        std::perror("execv");
        return 1;
    }

    KeychainTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_box_store_keychain.moc"

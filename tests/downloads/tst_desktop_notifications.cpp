// Desktop notifications of ended exports, against a fake notification
// service on the private session bus that CTest starts for this program
// (dbus-run-session): one notification per export that ends while the
// window is inactive, none while it is active and none for an export the
// user cancelled; the notification's actions open the file, its folder or
// the window; without a service nothing changes.
#include "MemoryKeyStore.h"
#include "RecordingOpener.h"

#include "core/config/helpers/ExcelHelper.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/controllers/downloads/ExportNotifications.h"
#include "core/controllers/downloads/WindowPresence.h"
#include "core/data/downloads/data_sources/DownloadsLocalDataSource.h"
#include "core/data/downloads/repositories/DownloadsRepository.h"
#include "core/database/BoxStoreClient.h"
#include "core/log/ConsoleLogger.h"
#include "core/notifications/FreedesktopNotifier.h"
#include "core/services/SnackBarService.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QQueue>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// What a notification service received in one Notify call.
struct Received {
    QString appName;
    QString summary;
    QString body;
    QStringList actions; // key, label, key, label, ...
    QVariantMap hints;
    uint id = 0;
};

// org.freedesktop.Notifications on a connection of its own, so that the
// console's calls travel through the bus daemon as they would to a real
// notification area.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    FakeNotificationService()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("fake-notifications"))) {}
    ~FakeNotificationService() override {
        m_bus.unregisterObject(FreedesktopNotifier::kPath);
        m_bus.unregisterService(FreedesktopNotifier::kService);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    }

    bool start() {
        return m_bus.isConnected() && m_bus.registerService(FreedesktopNotifier::kService) &&
               m_bus.registerObject(FreedesktopNotifier::kPath, this, QDBusConnection::ExportAllSlots);
    }

    // The user chose an action of a notification.
    void invoke(uint id, const QString &key) {
        QDBusMessage signal = QDBusMessage::createSignal(
            FreedesktopNotifier::kPath, FreedesktopNotifier::kInterface, QStringLiteral("ActionInvoked"));
        signal << id << key;
        m_bus.send(signal);
    }

    QList<Received> received;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints,
                int expireTimeout) {
        Q_UNUSED(replacesId);
        Q_UNUSED(appIcon);
        Q_UNUSED(expireTimeout);
        received.append(Received{appName, summary, body, actions, hints, ++m_lastId});
        return m_lastId;
    }

private:
    QDBusConnection m_bus;
    uint m_lastId = 0;
};

class FakeWindow : public WindowPresence {
public:
    bool isActive() const override { return active; }
    void showDownloads() override { ++shown; }
    bool active = false;
    int shown = 0;
};

// Saves each export at once into its folder, or, when told to fail, lets
// the folder chooser be dismissed (the export then fails with "Could not
// save file"); a price list export told to hold saves once `release` fires.
class InstantExcelHelper : public ExcelHelper {
public:
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return QString(folder); }
    QCoro::Task<std::optional<QString>> exportExcelFile(QString fileName, ExcelFileType,
                                                        std::optional<QString>,
                                                        std::shared_ptr<CancelToken>) override {
        if (holdNext) {
            holdNext = false;
            // Awaiting a timer that is not running would go on at once.
            release.setSingleShot(true);
            release.start(std::chrono::hours(1));
            co_await &release;
        }
        co_return save(fileName);
    }
    QCoro::Task<void> exportExcelFileTo(QString, ExcelFileType, std::optional<QString>,
                                        std::shared_ptr<CancelToken>) override {
        co_return;
    }
    QCoro::Task<std::optional<QString>> exportOrders(QDate, QDate, QString fileName, QString,
                                                     std::shared_ptr<CancelToken>) override {
        co_return save(fileName);
    }
    QCoro::Task<NoParams> importExcelFile(QString, ExcelFileType, std::optional<QString>) override {
        co_return NoParams();
    }

    std::optional<QString> save(const QString &fileName) {
        if (failNext) {
            failNext = false;
            return std::nullopt;
        }
        const QString path = QDir(folder).filePath(fileName + ".xlsx");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("PK") != 2)
            return std::nullopt;
        return path;
    }

    QString folder;
    bool failNext = false;
    bool holdNext = false;
    QTimer release;
};

// A downloads controller over the instant helper and a real store, with the
// notifications wired as the downloads bar wires them.
struct Fixture {
    explicit Fixture(QDBusConnection bus = QDBusConnection::sessionBus()) {
        excel->folder = files.path();
        auto logger = std::make_shared<ConsoleLogger>();
        logger->setSink([](const QString &) {});
        BoxStoreClient::Options options;
        options.folder = store.path();
        options.keyStore = std::make_shared<MemoryKeyStore>();
        auto local = std::make_shared<DownloadsLocalDataSource>(
            std::make_shared<BoxStoreClient>(logger, options), QStringLiteral("notifications-test"));
        controller = std::make_unique<DownloadsController>(
            opener, std::make_shared<DownloadsRepository>(excel, local),
            [] { return QDateTime(QDate(2024, 5, 1), QTime(14, 5, 9)); });
        QCoro::waitFor(controller->getDownloadsHistory());
        notifier = std::make_shared<FreedesktopNotifier>(QStringLiteral("TXP-Admin"),
                                                         QStringLiteral("com.tarvex.TxpAdmin"), bus);
        new ExportNotifications(controller.get(), notifier, window);
        SnackBarService::setSink([this](const SnackBarService::Message &m) { snacks.append(m); });
    }
    ~Fixture() { SnackBarService::setSink({}); }

    // One export to its end; the last entry's saved path, if any.
    std::optional<QString> exportOnce(bool fail, const QString &name = QStringLiteral("Lab A")) {
        excel->failNext = fail;
        QCoro::waitFor(controller->downloadPriceListExcelFile(QStringLiteral("pl1"), name));
        return controller->downloads().constLast()->path;
    }

    QTemporaryDir files;
    QTemporaryDir store;
    std::shared_ptr<InstantExcelHelper> excel = std::make_shared<InstantExcelHelper>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
    std::unique_ptr<DownloadsController> controller;
    std::shared_ptr<FreedesktopNotifier> notifier;
    QList<SnackBarService::Message> snacks;
};

QStringList actionKeys(const Received &notification) {
    QStringList keys;
    for (qsizetype i = 0; i + 1 < notification.actions.size(); i += 2)
        keys << notification.actions.at(i);
    return keys;
}

} // namespace

class TestDesktopNotifications : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void oneNotificationPerExportEndedWhileInactive_data();
    void oneNotificationPerExportEndedWhileInactive();
    void actionsOpenTheFileItsFolderOrTheWindow_data();
    void actionsOpenTheFileItsFolderOrTheWindow();
    void withoutServiceNothingChanges_data();
    void withoutServiceNothingChanges();
    void controllerGoneBeforeTheAction();
    void exportCancelledByTheUserTellsNothing();
};

void TestDesktopNotifications::initTestCase() {
    if (!QDBusConnection::sessionBus().isConnected())
        QFAIL("no session bus: the test runs inside dbus-run-session");
}

void TestDesktopNotifications::oneNotificationPerExportEndedWhileInactive_data() {
    QTest::addColumn<QList<bool>>("active");  // the window per export, in order
    QTest::addColumn<QList<bool>>("failing"); // which exports fail
    QTest::addColumn<QList<int>>("notified"); // the exports that notify, in order
    QTest::newRow("saved, inactive") << QList<bool>{false} << QList<bool>{false} << QList<int>{0};
    QTest::newRow("failed, inactive") << QList<bool>{false} << QList<bool>{true} << QList<int>{0};
    // An export that notified nothing is followed by one that does, so the
    // test waits for that one and knows the first sent nothing before it.
    QTest::newRow("saved while active, then inactive")
        << QList<bool>{true, false} << QList<bool>{false, false} << QList<int>{1};
    QTest::newRow("failed while active, then inactive")
        << QList<bool>{true, false} << QList<bool>{true, false} << QList<int>{1};
    QTest::newRow("three inactive") << QList<bool>{false, false, false} << QList<bool>{false, true, false}
                                    << QList<int>{0, 1, 2};
}

void TestDesktopNotifications::oneNotificationPerExportEndedWhileInactive() {
    QFETCH(QList<bool>, active);
    QFETCH(QList<bool>, failing);
    QFETCH(QList<int>, notified);
    FakeNotificationService service;
    QVERIFY(service.start());
    Fixture fixture;
    QStringList names;
    for (int i = 0; i < active.size(); ++i) {
        fixture.window->active = active.at(i);
        names << QStringLiteral("Lab%1").arg(i);
        fixture.exportOnce(failing.at(i), names.constLast());
    }
    QTRY_COMPARE(service.received.size(), notified.size());

    for (int i = 0; i < notified.size(); ++i) {
        const Received &got = service.received.at(i);
        const int index = notified.at(i);
        const bool failed = failing.at(index);
        QCOMPARE(got.appName, QStringLiteral("TXP-Admin"));
        QCOMPARE(got.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("com.tarvex.TxpAdmin"));
        QCOMPARE(got.summary, failed ? QStringLiteral("Export Failed") : QStringLiteral("Export Saved"));
        // Which workbook, and why it failed.
        QVERIFY2(got.body.startsWith(names.at(index) + QStringLiteral("20240501140509")),
                 qPrintable(got.body));
        if (failed) {
            QVERIFY2(got.body.contains(QLatin1String(DownloadsRepository::kCouldNotSave)),
                     qPrintable(got.body));
            QCOMPARE(actionKeys(got), QStringList{"default"});
        } else {
            QVERIFY(got.body.endsWith(QStringLiteral(".xlsx")));
            QCOMPARE(actionKeys(got), (QStringList{"default", "open", "show-in-folder"}));
        }
    }
    // The sender's own ordering puts no later notification behind these.
    QCOMPARE(service.received.size(), notified.size());
}

void TestDesktopNotifications::actionsOpenTheFileItsFolderOrTheWindow_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("opens"); // "file", "folder" or nothing
    QTest::addColumn<int>("windowShown");
    QTest::newRow("open") << "open"
                          << "file" << 0;
    QTest::newRow("show in folder") << "show-in-folder"
                                    << "folder" << 0;
    QTest::newRow("click on the notification") << "default"
                                               << "" << 1;
    QTest::newRow("unknown action") << "reply"
                                    << "" << 0;
}

void TestDesktopNotifications::actionsOpenTheFileItsFolderOrTheWindow() {
    QFETCH(QString, action);
    QFETCH(QString, opens);
    QFETCH(int, windowShown);
    FakeNotificationService service;
    QVERIFY(service.start());
    Fixture fixture;
    const std::optional<QString> path = fixture.exportOnce(false);
    QVERIFY(path);
    QTRY_COMPARE(service.received.size(), 1);
    QTRY_COMPARE(fixture.notifier->openCount(), 1);
    // The export opens its file by itself when it is saved.
    const QUrl file = QUrl::fromLocalFile(*path);
    QCOMPARE(fixture.opener->opened, QList<QUrl>{file});
    fixture.opener->opened.clear();

    service.invoke(service.received.constFirst().id, action);
    // Each action is awaited through what it does (the opener called, the
    // window asked for); one that does nothing is followed by a click on the
    // notification, and once that click is heard the action before it was
    // handled too.
    if (opens == "file")
        QTRY_COMPARE(fixture.opener->opened, QList<QUrl>{file});
    else if (opens == "folder")
        QTRY_COMPARE(fixture.opener->opened, QList<QUrl>{QUrl::fromLocalFile(fixture.files.path())});
    else if (windowShown > 0)
        QTRY_COMPARE(fixture.window->shown, windowShown);
    else {
        // An unknown key changes nothing; a click sent after it shows that
        // it was heard.
        service.invoke(service.received.constFirst().id, QStringLiteral("default"));
        QTRY_COMPARE(fixture.window->shown, 1);
        QVERIFY(fixture.opener->opened.isEmpty());
    }
    if (opens.isEmpty())
        QVERIFY(fixture.opener->opened.isEmpty());
    else
        QCOMPARE(fixture.window->shown, 0);
}

void TestDesktopNotifications::withoutServiceNothingChanges_data() {
    QTest::addColumn<bool>("busConnected");
    QTest::newRow("no notification service on the bus") << true;
    QTest::newRow("no session bus at all") << false;
}

void TestDesktopNotifications::withoutServiceNothingChanges() {
    QFETCH(bool, busConnected);
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(FreedesktopNotifier::kService));
    const QDBusConnection bus =
        busConnected ? QDBusConnection::sessionBus()
                     : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                     QStringLiteral("no-bus"));
    QCOMPARE(bus.isConnected(), busConnected);
    Fixture fixture(bus);
    QSignalSpy answers(fixture.notifier.get(), &FreedesktopNotifier::answered);
    const std::optional<QString> path = fixture.exportOnce(false);

    if (busConnected) {
        // The bus refuses the call at once: nothing waits for a service.
        QVERIFY(answers.wait());
        QCOMPARE(answers.constFirst().constFirst().toBool(), false);
    }
    // The export ended as it does on a desktop with notifications.
    QVERIFY(path);
    const auto entry = fixture.controller->downloads().constLast();
    QVERIFY(entry->finished);
    QVERIFY(!entry->failedMsg);
    QCOMPARE(fixture.opener->opened, QList<QUrl>{QUrl::fromLocalFile(*path)});
    QCOMPARE(fixture.snacks.size(), 1);
    QCOMPARE(fixture.window->shown, 0);
    QCOMPARE(fixture.notifier->openCount(), 0);
    QCOMPARE(answers.size(), busConnected ? 1 : 0);
    if (!busConnected)
        QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

void TestDesktopNotifications::controllerGoneBeforeTheAction() {
    // The controller (and its notifications) end at sign-out while the
    // notification is on screen; its actions then do nothing.
    FakeNotificationService service;
    QVERIFY(service.start());
    auto fixture = std::make_unique<Fixture>();
    fixture->exportOnce(false);
    QTRY_COMPARE(fixture->notifier->openCount(), 1);
    const auto notifier = fixture->notifier;
    const auto window = fixture->window;
    const auto opener = fixture->opener;
    opener->opened.clear();
    fixture->controller.reset();
    service.invoke(service.received.constFirst().id, QStringLiteral("open"));
    service.invoke(service.received.constFirst().id, QStringLiteral("default"));
    QTRY_COMPARE(window->shown, 1);
    QVERIFY(opener->opened.isEmpty());
}

void TestDesktopNotifications::exportCancelledByTheUserTellsNothing() {
    // The user cancels from the drop-down while the export runs; the
    // transfer still ends afterwards, saved.
    FakeNotificationService service;
    QVERIFY(service.start());
    Fixture fixture;
    fixture.excel->holdNext = true;
    QCoro::Task<void> cancelled = fixture.controller->downloadPriceListExcelFile(
        QStringLiteral("pl1"), QStringLiteral("Lab Cancelled"));
    const DownloadsController::Entry entry = fixture.controller->downloads().constLast();
    QVERIFY(!entry->finished);
    QCoro::waitFor(fixture.controller->cancelDownload(entry));
    fixture.excel->release.start(0);
    QCoro::waitFor(std::move(cancelled));
    QCOMPARE(entry->failedMsg, QStringLiteral("Download Cancelled"));

    // The next export tells its end; nothing came before it.
    fixture.exportOnce(false, QStringLiteral("Lab After"));
    QTRY_COMPARE(service.received.size(), 1);
    QVERIFY2(service.received.constFirst().body.startsWith(QStringLiteral("LabAfter")),
             qPrintable(service.received.constFirst().body));
}

QTEST_GUILESS_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"

// The downloads bar on screen: one controller for every bar until
// sign-out, the badge of running downloads, the drop-down with a running, a
// saved and a failed entry, a row that follows its own entry each second,
// cancel and open from the rows; the drop-down that a notification's click
// opens; pictures in light, dark and Arabic.
#include "MemoryKeyStore.h"
#include "RecordingOpener.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/ExcelHelper.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/controllers/downloads/FileOpener.h"
#include "core/data/downloads/data_sources/DownloadsLocalDataSource.h"
#include "core/data/downloads/repositories/DownloadsRepository.h"
#include "core/database/BoxStoreClient.h"
#include "core/failures/Result.h"
#include "core/log/ConsoleLogger.h"
#include "core/services/SnackBarService.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/frame/MobileAppBar.h"
#include "ui/frame/TopBar.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/MyCountBadge.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"
#include "ui/views/downloads/ConsoleWindowPresence.h"
#include "ui/views/downloads/DownloadRow.h"
#include "ui/views/downloads/DownloadsBar.h"

#include <QCoroTimer>
#include <QDir>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The fixed clock makes names predictable: an export started here is stamped 20240501150000. That
// is later than both stored entries (13:00:00 and 14:05:09), so its row is expected last.
const QDateTime kNow(QDate(2024, 5, 1), QTime(15, 0, 0));

// Holds every export until released; then reports that no folder was chosen.
class HeldExcelHelper : public ExcelHelper {
public:
    // QCoro does not suspend on a QTimer that is not running, so the timer has to be active before
    // the first export awaits it. One hour (3600 * 1000 ms) outlasts any test; cleanup() restarts
    // it with 0 to let go of every waiter.
    HeldExcelHelper() {
        release.setSingleShot(true);
        release.start(3600 * 1000);
    }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> exportExcelFile(QString, ExcelFileType, std::optional<QString>,
                                                        std::shared_ptr<CancelToken>) override {
        // Suspends until the timer fires, whatever the cancel token says. The empty result
        // afterwards means that no file was saved.
        co_await &release;
        co_return std::nullopt;
    }
    // Not used by these tests: the downloads bar never reads a workbook itself.
    QCoro::Task<void> exportExcelFileTo(QString, ExcelFileType, std::optional<QString>,
                                        std::shared_ptr<CancelToken>) override {
        co_return;
    }
    // Held by the same timer as the other exports, so the orders export of the unknown progress
    // test also stays running.
    QCoro::Task<std::optional<QString>> exportOrders(QDate, QDate, QString, QString,
                                                     std::shared_ptr<CancelToken>) override {
        co_await &release;
        co_return std::nullopt;
    }
    QCoro::Task<NoParams> importExcelFile(QString, ExcelFileType, std::optional<QString>) override {
        co_return NoParams();
    }
    QTimer release;
};

// Gives one "file name | status" text per row, such as "LabA20240501140509 | ✅ downloaded". The
// rows come in child order, so comparing the list checks their order as well as their texts.
QStringList statuses(const QWidget *panel) {
    QStringList texts;
    for (const DownloadRow *row : panel->findChildren<DownloadRow *>())
        texts.append(row->entry()->fileName + " | " + row->statusText());
    return texts;
}

} // namespace

// QtTest runs initTestCase() once, and init() and cleanup() around every test and every data row,
// so each snapshot also starts from a fresh store.
class TestDownloadsBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneControllerUntilSignOut();
    void dropDownFollowsTheEntries();
    void dropDownGrowsWithItsEntries();
    void notificationClickOpensTheShownBarsDropDown();
    void unknownProgressSlidesOnlyWhileRunningAndOpen();
    void snapshots_data();
    void snapshots();

private:
    // The window's controller over a store holding a saved and a failed
    // download; starts one export that keeps running.
    DownloadsController *startController();
    // Builds a top bar in `window` and opens its menu. `bar` is an output; the result is null when
    // no downloads bar was found, so callers check it before use.
    QWidget *openDropDown(QWidget &window, DownloadsBar *&bar);

    // Holds both the store and the saved file. Replacing it in init() removes the folder of the
    // test before.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept beside the repository that shares it, because cleanup() needs the timer to end the held
    // exports.
    std::shared_ptr<HeldExcelHelper> m_excel;
    std::shared_ptr<DownloadsRepository> m_repository;
    std::shared_ptr<RecordingOpener> m_opener;
    // Path of a file that really exists on disk; the saved entry points to it and its row is
    // expected to open it.
    QString m_savedPath;
    QList<SnackBarService::Message> m_snacks;
};

// Fonts and style are set once, before any widget exists. English is needed because the tests
// compare translated texts such as "Failed".
void TestDownloadsBar::initTestCase() {
    AppFonts::load();
    AppStyle::initMyStyle();
    QVERIFY(QCoro::waitFor(Translator::changeLanguage(Language::getLanguageFromCode(QStringLiteral("en")))));
}

void TestDownloadsBar::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    auto logger = std::make_shared<ConsoleLogger>();
    // An empty sink keeps the store's log lines out of the test output.
    logger->setSink([](const QString &) {});
    BoxStoreClient::Options options;
    options.folder = m_dir->filePath("store");
    options.keyStore = std::make_shared<MemoryKeyStore>();
    auto local = std::make_shared<DownloadsLocalDataSource>(std::make_shared<BoxStoreClient>(logger, options),
                                                            QStringLiteral("downloads"));
    // The name matches the saved entry below. An empty file will do, since the test's opener just
    // records the address it is given.
    m_savedPath = m_dir->filePath("LabA20240501140509.xlsx");
    QFile saved(m_savedPath);
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.close();
    // The fields are file name, id, failure message and path. A saved entry has a path and no
    // message, a failed one a message and no path.
    const DownloadItem done{QStringLiteral("LabA20240501140509"),
                            QStringLiteral("LabA#2024-05-01T14:05:09.000"), std::nullopt, m_savedPath};
    const DownloadItem failed{QStringLiteral("Orders20240501130000"),
                              QStringLiteral("Orders#2024-05-01T13:00:00.000"),
                              QStringLiteral("Could not save file"), std::nullopt};
    // The 14:05:09 entry is saved before the 13:00:00 one, yet the drop-down is expected to list
    // the 13:00:00 one first, so the list cannot simply follow the order of saving.
    QVERIFY(QCoro::waitFor(toResult(local->saveDownloadData(done))).isValue());
    QVERIFY(QCoro::waitFor(toResult(local->saveDownloadData(failed))).isValue());
    m_excel = std::make_shared<HeldExcelHelper>();
    m_repository = std::make_shared<DownloadsRepository>(m_excel, local);
    m_opener = std::make_shared<RecordingOpener>();
    m_snacks.clear();
    // The sink is shared by the whole process and captures `this`, so cleanup() has to take it out
    // again.
    SnackBarService::setSink([this](const SnackBarService::Message &m) { m_snacks.append(m); });
}

// The order matters. The controller goes first, so that the exports released afterwards have
// nobody to report to; the sink and the service locator are reset once those exports have ended.
void TestDownloadsBar::cleanup() {
    ControllerRegistry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The held exports end now that nobody waits for them.
    m_excel->release.start(0);
    // Runs the event loop so that the 0 ms timer fires and the suspended exports finish while the
    // helper and the repository still exist.
    QTest::qWait(50);
    SnackBarService::setSink({});
    serviceLocator().reset();
}

// Registers the controller before any bar is built, so the bars find this one with its fixed
// clock. The history is loaded first, which puts its two entries ahead of the new export.
DownloadsController *TestDownloadsBar::startController() {
    std::shared_ptr<FileOpener> opener = m_opener;
    DownloadsController::Clock clock = [] { return kNow; };
    auto *controller = ControllerRegistry::instance().put<DownloadsController>(opener, m_repository, clock);
    QCoro::waitFor(controller->getDownloadsHistory());
    // A QCoro task runs at once up to its first suspension, so the entry is in the list on return.
    // The task object dies with this function while the export stays held in the helper.
    [[maybe_unused]] auto running = controller->downloadMasterTestsExcelFile();
    return controller;
}

QWidget *TestDownloadsBar::openDropDown(QWidget &window, DownloadsBar *&bar) {
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TopBar(&window));
    layout->addStretch();
    // The window counts as shown, so isVisible() and layouts work, but nothing appears on the
    // desktop.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(900, 420);
    window.show();
    // Delivers the pending layout requests now, so the bar has its final place before the menu
    // opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    bar = window.findChild<DownloadsBar *>();
    if (!bar)
        return nullptr;
    // The menu of a new bar is closed, so one toggle opens it; its content is the panel with the
    // rows.
    bar->menu()->toggle();
    return bar->menu()->content();
}

void TestDownloadsBar::oneControllerUntilSignOut() {
    const auto repository = m_repository;
    // No controller is registered in this test, so the first bar has to create one, and this
    // factory supplies its repository. It hands out the same repository each time.
    serviceLocator().registerFactory<DownloadsRepository>([repository] { return repository; });
    QWidget window;
    auto *top = new TopBar(&window);
    auto *mobile = new MobileAppBar(&window);
    const auto bars = window.findChildren<DownloadsBar *>();
    QCOMPARE(bars.size(), 2);
    DownloadsController *controller = ControllerRegistry::instance().find<DownloadsController>();
    QVERIFY(controller);
    QCOMPARE(bars.at(0)->controller(), controller);
    QCOMPARE(bars.at(1)->controller(), controller);
    // The frame rebuilds its bars (a theme change): still the same list.
    top->rebuild();
    mobile->rebuild();
    // Carries out pending deleteLater() calls, so the search below does not meet the bars that
    // were replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (DownloadsBar *bar : window.findChildren<DownloadsBar *>())
        QCOMPARE(bar->controller(), controller);
    // The history loads in the background after the controller is made, so the test polls until
    // both stored entries have arrived.
    QTRY_COMPARE(controller->downloads().size(), 2);

    // Sign-out disposes of it; the next bar starts a new one.
    QPointer<DownloadsController> old(controller);
    // From here `controller` may dangle. The QPointer turns null once the object is destroyed,
    // which may need the deferred deletion delivered on the next line.
    ControllerRegistry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    top->rebuild();
    QVERIFY(ControllerRegistry::instance().find<DownloadsController>());
}

void TestDownloadsBar::dropDownFollowsTheEntries() {
    DownloadsController *controller = startController();
    QWidget window;
    DownloadsBar *bar = nullptr;
    QWidget *panel = openDropDown(window, bar);
    QVERIFY(panel);
    // Three entries are listed but the badge counts running ones: the saved and the failed entry
    // add nothing.
    QCOMPARE(bar->badgeCount(), 1);
    auto *badge = bar->findChild<MyCountBadge *>();
    QVERIFY(badge);
    QVERIFY(badge->isVisible());
    QCOMPARE(badge->shownText(), QStringLiteral("1"));
    QVERIFY(bar->menu()->accessibleName().contains("(1)"));

    // In the order started: the history as stored, then the new export.
    QCOMPARE(statuses(panel),
             (QStringList{"Orders20240501130000 | 🚫 Failed", "LabA20240501140509 | ✅ downloaded",
                          "MasterTests20240501150000 | 0.0 %"}));
    // These pointers are compared again after a tick, to tell an update in place from a rebuilt
    // list.
    const auto rows = panel->findChildren<DownloadRow *>();
    for (const DownloadRow *row : rows)
        QVERIFY(!row->accessibleName().isEmpty());
    // Each of the three rows owns a cancel button, but just the running row shows it. Hence the
    // search finds 3 and the count of visible ones is 1.
    const auto cancels = panel->findChildren<QToolButton *>("cancelDownload");
    QCOMPARE(cancels.size(), 3);
    QCOMPARE(std::count_if(cancels.cbegin(), cancels.cend(),
                           [](QToolButton *b) { return b->isVisibleTo(b->window()); }),
             1);

    // A second later only the running row has changed, in place.
    auto *progress = rows.at(2)->findChild<MyLinearProgress *>();
    QVERIFY(progress);
    // A fraction of 0.0 is a known estimate with nothing elapsed yet; an unknown one would be
    // std::nullopt.
    QCOMPARE(progress->fraction(), std::optional<qreal>(0.0));
    // One of the 60 estimated seconds is 1 / 60 = 1.67 %, shown as 1.7 %. The 2.5 s limit leaves
    // room for a late first tick.
    QTRY_COMPARE_WITH_TIMEOUT(rows.at(2)->statusText(), QStringLiteral("1.7 %"), 2500);
    QCOMPARE(progress->fraction(), std::optional<qreal>(1.0 / 60));
    QVERIFY(progress->isVisible());
    QVERIFY(!progress->isAnimating());
    // The same row objects in the same order: the tick updated the row and did not rebuild the
    // list.
    QCOMPARE(panel->findChildren<DownloadRow *>(), rows);

    // Cancel from the row.
    QToolButton *cancel = rows.at(2)->findChild<QToolButton *>("cancelDownload");
    // No event loop runs between the click and the checks below, so the entry has to be marked,
    // and the badge updated, within the click itself.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(controller->downloads().constLast()->failedMsg, QStringLiteral("Download Cancelled"));
    QCOMPARE(bar->badgeCount(), 0);
    QVERIFY(!badge->isVisible());
    // The list changed (its count too): the open drop-down shows it anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The rebuilt list is new content, so the panel is fetched again; the row pointers taken
    // earlier must not be used after this.
    panel = bar->menu()->content();
    QCOMPARE(statuses(panel),
             (QStringList{"Orders20240501130000 | 🚫 Failed", "LabA20240501140509 | ✅ downloaded",
                          "MasterTests20240501150000 | 🚫 Failed"}));

    // Pressing the saved row opens its file; the failed one has none.
    const auto rebuilt = panel->findChildren<DownloadRow *>();
    // Drops what the cancel reported, so the comparison at the end sees the refused opening alone.
    m_snacks.clear();
    QTest::mouseClick(rebuilt.at(1), Qt::LeftButton);
    QCOMPARE(m_opener->opened, QList<QUrl>{QUrl::fromLocalFile(m_savedPath)});
    // The cancelled entry has no path: the opener's count stays at 1 and an error message appears
    // instead.
    QTest::mouseClick(rebuilt.at(2), Qt::LeftButton);
    QCOMPARE(m_opener->opened.size(), 1);
    QCOMPARE(m_snacks,
             (QList<SnackBarService::Message>{{SnackBarService::Kind::error, "File cannot be opened"}}));
}

// An export started while the drop-down is open (from the keyboard, on
// another page's button) adds its row at the end, and the drop-down grows
// to hold it: 58 per entry plus 24.
void TestDownloadsBar::dropDownGrowsWithItsEntries() {
    DownloadsController *controller = startController();
    QWidget window;
    DownloadsBar *bar = nullptr;
    QWidget *panel = openDropDown(window, bar);
    QVERIFY(panel);
    // Two stored entries and the running one make three, so the first round brings four. The list
    // is then 58 * 4 + 24 = 256 high, and 314 in the second round.
    for (const int entries : {4, 5}) {
        // Both rounds start the same export at the same fixed time, so name and id are equal; each
        // must still get a row of its own.
        startDetached(controller->downloadPriceListExcelFile(QStringLiteral("7"), QStringLiteral("Lab B")),
                      QStringLiteral("Exporting a price list"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        panel = bar->menu()->content();
        QCOMPARE(panel->findChildren<DownloadRow *>().size(), entries);
        QVERIFY(panel->findChildren<DownloadRow *>().constLast()->entry()->fileName.startsWith("LabB"));
        auto *list = panel->findChild<QScrollArea *>(QStringLiteral("downloadsList"));
        QVERIFY(list);
        QCOMPARE(list->height(), 58 * entries + 24);
        // The list having the right height is not enough: the panel must have grown with it, or
        // the last rows would be cut off.
        QVERIFY2(panel->contentsRect().contains(list->geometry()),
                 qPrintable(QStringLiteral("list %1 high at %2 in a panel %3 high")
                                .arg(list->height())
                                .arg(list->y())
                                .arg(panel->height())));
    }
}

// A click on an export's desktop notification: of the bars of every page on
// the stack and of a window not shown, the one in view opens its drop-down,
// and a second click leaves it open.
void TestDownloadsBar::notificationClickOpensTheShownBarsDropDown() {
    startController();
    // This window is never shown, so its bar must not be picked although it exists and has the
    // same controller.
    QWidget unshown;
    auto *unshownBar = new TopBar(&unshown);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *pageBelow = new QWidget(&window);
    auto *belowBar = new TopBar(pageBelow);
    // Stands for a page lower on the stack: its bar lies in the shown window but is hidden along
    // with its parent.
    pageBelow->hide();
    auto *shownBar = new TopBar(&window);
    layout->addWidget(pageBelow);
    layout->addWidget(shownBar);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(900, 420);
    window.show();
    const auto menuOf = [](QWidget *top) { return top->findChild<DownloadsBar *>()->menu(); };

    ConsoleWindowPresence presence;
    // The second round would close the menu again if showDownloads() just toggled it.
    for (int click = 0; click < 2; ++click) {
        presence.showDownloads();
        QVERIFY(menuOf(shownBar)->isOpen());
        QVERIFY(menuOf(shownBar)->content());
        QVERIFY(!menuOf(belowBar)->isOpen());
        QVERIFY(!menuOf(unshownBar)->isOpen());
    }
}

void TestDownloadsBar::unknownProgressSlidesOnlyWhileRunningAndOpen() {
    std::shared_ptr<FileOpener> opener = m_opener;
    DownloadsController::Clock clock = [] { return kNow; };
    // startController() is not used here because its export has an estimate of 60 seconds, while
    // this test needs one without.
    auto *controller = ControllerRegistry::instance().put<DownloadsController>(opener, m_repository, clock);
    QCoro::waitFor(controller->getDownloadsHistory());
    // A workspace without orders gives no estimate.
    [[maybe_unused]] auto running = controller->downloadOrdersExcelFile(
        QStringLiteral("w1"), QStringLiteral("Lab"), QDate(2024, 5, 1), QDate(2024, 5, 2), 0);
    QWidget window;
    DownloadsBar *bar = nullptr;
    QWidget *panel = openDropDown(window, bar);
    QVERIFY(panel);
    QCOMPARE(bar->badgeCount(), 1);
    const auto rows = panel->findChildren<DownloadRow *>();
    // The running entry, started after the two of the history.
    QCOMPARE(rows.constLast()->statusText(), QString());
    // A QPointer, because the widget is destroyed when the drop-down closes and the test asks
    // about it afterwards.
    QPointer<MyLinearProgress> progress = rows.constLast()->findChild<MyLinearProgress *>();
    QVERIFY(progress);
    QCOMPARE(progress->fraction(), std::nullopt);
    QVERIFY(progress->isAnimating());

    // Closing the drop-down stops it at once.
    bar->menu()->close();
    // Closing may delete the content at once or later. Either is fine, as long as no animation is
    // left running.
    QVERIFY(!progress || !progress->isAnimating());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!progress);

    // Opened again it slides; the ended entry keeps no timer.
    bar->menu()->toggle();
    // The reopened drop-down has built new rows for the same entries, so the progress bar has to
    // be looked up again.
    progress =
        bar->menu()->content()->findChildren<DownloadRow *>().constLast()->findChild<MyLinearProgress *>();
    QVERIFY(progress);
    QVERIFY(progress->isAnimating());
    // Keeps hold of the entry itself, so its state can still be read after the cancel has changed
    // the list.
    const DownloadsController::Entry entry = controller->downloads().constLast();
    QCoro::waitFor(controller->cancelDownload(entry));
    QVERIFY(entry->finished);
    QVERIFY(!progress || !progress->isAnimating());
}

void TestDownloadsBar::snapshots_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("arabic");
    QTest::newRow("light") << false << false;
    QTest::newRow("dark") << true << false;
    QTest::newRow("arabic") << false << true;
}

void TestDownloadsBar::snapshots() {
    QFETCH(bool, dark);
    QFETCH(bool, arabic);
    // The theme, direction and language are set before any widget is built, so the bar and its
    // rows are created with them.
    ThemeCustomizer::instance().theme = dark ? ThemeMode::dark : ThemeMode::light;
    AdminTheme::setTheme();
    AppTheme::updateTheme();
    AppTheme::setTextDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    if (arabic)
        QVERIFY(
            QCoro::waitFor(Translator::changeLanguage(Language::getLanguageFromCode(QStringLiteral("ar")))));
    // The guard also runs when a failed check returns early; otherwise the next row would start in
    // the wrong language, theme or direction. Declared before the window, it runs after the window
    // is gone.
    const auto restore = qScopeGuard([] {
        QCoro::waitFor(Translator::changeLanguage(Language::getLanguageFromCode(QStringLiteral("en"))));
        ThemeCustomizer::instance().theme = ThemeMode::light;
        AdminTheme::setTheme();
        AppTheme::updateTheme();
        AppTheme::setTextDirection(Qt::LeftToRight);
    });

    DownloadsController *controller = startController();
    // Part way through the running export.
    for (int i = 0; i < 25; ++i)
        controller->downloads().constLast()->advance();
    QWidget window;
    // Fills the picture's background with the theme's colour, where the window would otherwise
    // leave it unpainted.
    window.setAutoFillBackground(true);
    DownloadsBar *bar = nullptr;
    QWidget *panel = openDropDown(window, bar);
    QVERIFY(panel);
    if (arabic)
        QCOMPARE(statuses(panel).at(0), QString::fromUtf8("Orders20240501130000 | 🚫 فشل"));
    // 25 of 60 seconds are 41.67 %, shown as 41.7 %.
    QCOMPARE(panel->findChildren<DownloadRow *>().constLast()->statusText(), QStringLiteral("41.7 %"));
    // The badge sits over the icon's top end corner.
    const auto *badge = bar->findChild<MyCountBadge *>();
    QVERIFY(badge && badge->isVisible());
    // The icon is the badge's parent, so the badge's position is measured from the icon's own top
    // left corner.
    const QWidget *icon = badge->parentWidget();
    QCOMPARE(badge->y(), 0);
    // The end corner is on the right in English and on the left in Arabic. QRect::right() is x +
    // width - 1, hence the icon's width less one.
    QCOMPARE(arabic ? badge->x() : badge->geometry().right(), arabic ? 0 : icon->width() - 1);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    // The data row's tag keeps the pictures apart, for example downloads-dark.png.
    QVERIFY(window.grab().save(folder + QStringLiteral("/downloads-%1.png").arg(QTest::currentDataTag())));
}

QTEST_MAIN(TestDownloadsBar)
#include "tst_downloads_bar.moc"

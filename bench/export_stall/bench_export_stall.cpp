// Measures the longest stall of the interface thread while a 50 MB workbook
// streams from a loopback server to disk through the real downloads
// controller, with the downloads bar's drop-down open: the worst lateness of
// a 5 ms precise timer. The server runs on its own thread, so only the
// console's work counts. Prints the median of several runs as its last line.
#include "LoopbackAnswerServer.h"
#include "Median.h"
#include "MemoryKeyStore.h"
#include "StallClock.h"

#include "core/async/Detached.h"
#include "core/config/di/ConfigureDependencies.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/memory/AllocatorTuning.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/views/downloads/DownloadsBar.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 kWorkbookBytes = 50LL * 1024 * 1024;
constexpr int kRuns = 5;

class FolderDialogs : public FileDialogs {
public:
    explicit FolderDialogs(QString folder)
        : m_folder(std::move(folder)) {}
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
    // A copy: QCoro 0.8's co_return may move from a member.
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return QString(m_folder); }

private:
    QString m_folder;
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the console sets it at start-up.
    AllocatorTuning::keepFreesFromStallingLaterAllocations();
    QApplication app(argc, argv);
    AppStyle::initMyStyle();

    // The server lives on its own thread.
    LoopbackAnswerServer server;
    server.setAnswer({"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                      {},
                      QByteArray(kWorkbookBytes, 'x')});
    const QString url = server.url();
    Env::overrideBaseUrl(url);
    Env::overrideAssetUrl(url);

    // TXP_BENCH_DIR puts the download folder elsewhere (e.g. on /dev/shm,
    // to tell the disk's share of a stall from the console's).
    const QString parent = qEnvironmentVariable("TXP_BENCH_DIR", QDir::tempPath());
    QTemporaryDir dir(parent + QStringLiteral("/bench_export_stall-XXXXXX"));
    const QString folder = dir.filePath(QStringLiteral("downloads"));
    QDir().mkpath(folder);
    DependencyOverrides overrides;
    overrides.preferences =
        std::make_shared<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    overrides.database.folder = dir.filePath(QStringLiteral("store"));
    overrides.database.keyStore = std::make_shared<MemoryKeyStore>();
    overrides.fileDialogs = [folder] { return std::make_shared<FolderDialogs>(folder); };
    QCoro::waitFor(configureDependencies(serviceLocator(), overrides));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new DownloadsBar;
    layout->addWidget(bar, 0, Qt::AlignRight | Qt::AlignTop);
    window.resize(900, 600);
    window.show();
    auto *controller = ControllerRegistry::instance().find<DownloadsController>();
    if (!controller) {
        std::fprintf(stderr, "no downloads controller\n");
        return 1;
    }
    QCoro::waitFor(controller->getDownloadsHistory());

    QList<double> stalls;
    QList<double> idle;
    for (int run = 0; run < kRuns; ++run) {
        if (!bar->menu()->isOpen())
            bar->menu()->toggle();
        const auto before = controller->downloads().size();
        startDetached(controller->downloadMasterTestsExcelFile(), QStringLiteral("Exporting"));
        QElapsedTimer took;
        took.start();
        StallClock stall;
        stall.start();
        StallClock::spinUntil([&] {
            return controller->downloads().size() > before && controller->downloads().constLast()->finished;
        });
        stall.stop();
        const auto entry = controller->downloads().constLast();
        const qint64 size = entry->path ? QFile(*entry->path).size() : -1;
        if (entry->failedMsg || size != kWorkbookBytes) {
            std::fprintf(stderr, "export failed: %s (%lld bytes)\n",
                         qPrintable(entry->failedMsg.value_or(QString())), static_cast<long long>(size));
            return 1;
        }
        const qint64 elapsed = took.elapsed();
        StallClock quiet;
        quiet.start();
        StallClock::spinUntil([&] { return quiet.elapsedMs() >= elapsed; });
        const double rest = quiet.worstMs();
        std::printf("run %d: %lld ms for 50 MB, worst lateness %.2f ms ending at %.0f ms (idle %.2f ms)\n",
                    run + 1, static_cast<long long>(elapsed), stall.worstMs(), stall.worstAtMs(), rest);
        std::fflush(stdout);
        stalls << stall.worstMs();
        idle << rest;
        QFile::remove(*entry->path);
    }

    ControllerRegistry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf(
        "P7 longest interface stall while 50 MB streams to disk: %.2f ms median of %d (idle %.2f ms), "
        "target <= 20 ms\n",
        median(stalls), kRuns, median(idle));
    return 0;
}

// Measures the longest stall of the interface thread while a 50 MB workbook
// streams from a loopback server to disk through the real downloads
// controller, with the downloads bar's drop-down open: the worst lateness of
// a 5 ms precise timer. The server runs on its own thread, so only the
// console's work counts. Prints the median of several runs as its last line.
#include "MemoryKeyStore.h"

#include "config/di/ConfigureDependencies.h"
#include "config/di/ServiceLocator.h"
#include "config/env/Env.h"
#include "config/helpers/FileDialogs.h"
#include "controllers/ControllerRegistry.h"
#include "controllers/downloads/DownloadsController.h"
#include "core/async/Detached.h"
#include "helpers/theme/AppStyle.h"
#include "views/downloads/DownloadsBar.h"
#include "widgets/feedback/CustomPopupMenu.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 kWorkbookBytes = 50LL * 1024 * 1024;
constexpr int kChunkBytes = 256 * 1024;
constexpr int kTickMs = 5;
constexpr int kRuns = 5;

// Answers every request with a 50 MB body, written as fast as the socket
// takes it.
class WorkbookServer : public QTcpServer {
public:
protected:
    void incomingConnection(qintptr descriptor) override {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto request = std::make_shared<QByteArray>();
        auto sent = std::make_shared<qint64>(-1);
        const QByteArray chunk(kChunkBytes, 'x');
        auto pump = [socket, sent, chunk] {
            while (*sent >= 0 && *sent < kWorkbookBytes && socket->bytesToWrite() < 4 * kChunkBytes) {
                const qint64 size = std::min<qint64>(kChunkBytes, kWorkbookBytes - *sent);
                socket->write(chunk.constData(), size);
                *sent += size;
            }
            if (*sent >= kWorkbookBytes && socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::readyRead, socket, [socket, request, sent, pump] {
            request->append(socket->readAll());
            const auto headerEnd = request->indexOf("\r\n\r\n");
            if (*sent >= 0 || headerEnd < 0)
                return;
            qint64 length = 0;
            for (const QByteArray &line : request->left(headerEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (request->size() < headerEnd + 4 + length)
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: "
                          "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\r\n"
                          "Connection: close\r\nContent-Length: " +
                          QByteArray::number(kWorkbookBytes) + "\r\n\r\n");
            *sent = 0;
            pump();
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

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

struct Lateness {
    double worstMs = 0;
    // When the worst tick came, in ms from the start.
    double atMs = 0;
};

// The worst lateness of a 5 ms precise timer until `done` holds.
Lateness worstLateness(const std::function<bool()> &done) {
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(kTickMs);
    QElapsedTimer clock;
    Lateness worst;
    qint64 last = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double late = (now - last) / 1e6 - kTickMs;
        if (late > worst.worstMs)
            worst = {late, now / 1e6};
        last = now;
    });
    clock.start();
    ticker.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return worst;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppStyle::initMyStyle();

    // The server lives on its own thread.
    QThread serverThread;
    serverThread.start();
    auto *server = new WorkbookServer;
    server->moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        server, [server] { server->listen(QHostAddress::LocalHost); }, Qt::BlockingQueuedConnection);
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(server->serverPort());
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
        const Lateness stall = worstLateness([&] {
            return controller->downloads().size() > before && controller->downloads().constLast()->finished;
        });
        const auto entry = controller->downloads().constLast();
        const qint64 size = entry->path ? QFile(*entry->path).size() : -1;
        if (entry->failedMsg || size != kWorkbookBytes) {
            std::fprintf(stderr, "export failed: %s (%lld bytes)\n",
                         qPrintable(entry->failedMsg.value_or(QString())), static_cast<long long>(size));
            return 1;
        }
        const qint64 elapsed = took.elapsed();
        QElapsedTimer quiet;
        quiet.start();
        const double rest = worstLateness([&] { return quiet.elapsed() >= elapsed; }).worstMs;
        std::printf("run %d: %lld ms for 50 MB, worst lateness %.2f ms ending at %.0f ms (idle %.2f ms)\n",
                    run + 1, static_cast<long long>(elapsed), stall.worstMs, stall.atMs, rest);
        std::fflush(stdout);
        stalls << stall.worstMs;
        idle << rest;
        QFile::remove(*entry->path);
    }

    ControllerRegistry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    std::printf(
        "P7 longest interface stall while 50 MB streams to disk: %.2f ms median of %d (idle %.2f ms), "
        "target <= 20 ms\n",
        median(stalls), kRuns, median(idle));
    return 0;
}

// Measures how long the interface thread stays blocked while the console
// sends desktop notifications that nobody receives: the worst lateness of a
// 5 ms precise timer while notifications go out one after another, with
// the time each send takes on the caller's side. Two desktops: a session
// bus without a notification service, and no session bus at all (an
// address nobody listens on). Connecting to the bus counts too: the
// notifier is created inside the measured span. Run it inside
// dbus-run-session. Prints the median of several runs as its last line.
#include "Median.h"
#include "StallClock.h"

#include "core/notifications/FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kRuns = 5;
constexpr int kNotifications = 50;

struct Figures {
    double worstStallMs = 0;
    double worstSendMs = 0;
};

Figures measure(const QString &connectionName, const QString &address) {
    StallClock stall;
    stall.start();
    QElapsedTimer send;
    send.start();
    const QDBusConnection bus =
        address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)
                          : QDBusConnection::connectToBus(address, connectionName);
    Figures figures;
    {
        FreedesktopNotifier notifier(QStringLiteral("TXP-Admin"), QStringLiteral("com.tarvex.TxpAdmin"), bus);
        figures.worstSendMs = send.nsecsElapsed() / 1e6;
        int answers = 0;
        QObject::connect(&notifier, &FreedesktopNotifier::answered, [&answers](bool) { ++answers; });
        for (int i = 0; i < kNotifications; ++i) {
            DesktopNotification notification;
            notification.summary = QStringLiteral("Export saved");
            notification.body = QStringLiteral("LabA20240501140509.xlsx");
            notification.actions = {{QStringLiteral("default"), QStringLiteral("Downloads")}};
            notification.onAction = [](const QString &) {};
            send.restart();
            notifier.notify(std::move(notification));
            figures.worstSendMs = std::max(figures.worstSendMs, send.nsecsElapsed() / 1e6);
            // One after another, as exports end: the next once this one was
            // refused (or at once without a bus, where nothing is sent).
            const int expected = bus.isConnected() ? i + 1 : 0;
            StallClock::spinUntil([&] { return answers >= expected; });
        }
        // A quiet stretch after the last answer, where late work would show.
        const double until = stall.elapsedMs() + 50;
        StallClock::spinUntil([&] { return stall.elapsedMs() >= until; });
    }
    stall.stop();
    QDBusConnection::disconnectFromBus(connectionName);
    figures.worstStallMs = stall.worstMs();
    return figures;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        std::fprintf(stderr, "no session bus: run it inside dbus-run-session\n");
        return 1;
    }
    if (session.interface()->isServiceRegistered(FreedesktopNotifier::kService)) {
        std::fprintf(stderr, "a notification service runs on this bus; the bench needs none\n");
        return 1;
    }
    QList<double> stalls;
    QList<double> sends;
    QList<double> noBusStalls;
    for (int run = 0; run < kRuns; ++run) {
        const Figures noService = measure(QStringLiteral("bench-%1").arg(run), QString());
        const Figures noBus =
            measure(QStringLiteral("bench-none-%1").arg(run), QStringLiteral("unix:path=/nonexistent/bus"));
        std::printf(
            "run %d: no service: worst stall %.2f ms, worst send %.3f ms; no bus: worst stall %.2f ms, "
            "worst send %.3f ms\n",
            run + 1, noService.worstStallMs, noService.worstSendMs, noBus.worstStallMs, noBus.worstSendMs);
        std::fflush(stdout);
        stalls << noService.worstStallMs;
        sends << noService.worstSendMs;
        noBusStalls << noBus.worstStallMs;
    }
    std::printf("longest interface stall while %d notifications go to a bus without a notification service: "
                "%.2f ms median of %d (worst send %.3f ms; no bus at all %.2f ms), target <= 20 ms\n",
                kNotifications, median(stalls), kRuns, median(sends), median(noBusStalls));
    return 0;
}

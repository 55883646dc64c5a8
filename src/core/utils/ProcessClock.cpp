/*
 * Reads the process's own figures from Linux's /proc: its age is the boot clock now less the start
 * time in the stat file, its memory the VmRSS line of the status file. A file that can't be opened
 * gives -1 for the age and 0 for the memory.
 */
#include "core/utils/ProcessClock.h"

#include <QFile>

#include <ctime>
#include <unistd.h>

double ProcessClock::millisecondsSinceStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields[19].toDouble(); // field 22 of the whole line
    timespec now{};
    // The start ticks count from boot with suspended time included, so the clock must too;
    // CLOCK_MONOTONIC would stand still during suspend.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    // At 100 ticks a second, a start of 500 ticks is 5000 ms after boot.
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

long ProcessClock::residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return 0;
}

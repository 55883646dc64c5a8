// Page switch of the paginated table over 100,000 loaded records against a
// plain repaint of the same table view, both painted synchronously offscreen.
// A switch is the footer's move (new rows, footer texts, table height) and
// the view's repaint, with whatever layout it posted.
#include "ui/kit/tables/CustomPaginatedTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kRowsPerPage = 50;
constexpr int kRuns = 300;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 1000;

struct Workspace {
    QString name;
    QString phone;
    bool active;
};

// Time this thread spent on the processor, in milliseconds: on a shared
// machine it leaves out the time other programs take.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QList<Workspace> records;
    records.reserve(kRecords);
    for (int index = 0; index < kRecords; ++index)
        records.append({QStringLiteral("Laboratory %1").arg(index),
                        QStringLiteral("+20 10%1").arg(20000000 + index), index % 2 == 0});
    QPixmap picture(64, 64);
    picture.fill(QColor(0x2E, 0x87, 0xA6));

    QWidget window;
    CustomPaginatedTable::Settings settings;
    settings.columns = {"Picture", "Name", "Phone", "Active", "Action"};
    settings.initialRowsPerPage = kRowsPerPage;
    settings.rowsPerPageOptions = {10, 15, 20, 30, 50, 100};
    auto *table = new CustomPaginatedTable(settings, &window);
    table->setItems<Workspace>(records, kRecords, [&picture](const Workspace &record) {
        return TableRow{{TableCell::picture(record.name, picture), TableCell::label(record.name),
                         TableCell::label(record.phone),
                         TableCell::toggle("Active", record.active, [](bool) {}),
                         TableCell::button("Edit", [] {})}};
    });
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(table);
    // A desktop window: a page of 50 rows reaches below it, as it does on
    // screen, where the page scrolls.
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    QApplication::processEvents();

    // Warm both paths up (fonts, pixmap cache).
    auto *view = table->view()->viewport();
    const auto settle = [] { QApplication::processEvents(); };
    for (int page = 1; page < 20; ++page) {
        table->goToPage(page);
        view->repaint();
        settle();
    }

    std::vector<double> repaint, pageSwitch, repaintCpu, pageSwitchCpu;
    QElapsedTimer clock;
    for (int run = 0; run < kRuns; ++run) {
        double cpu = cpuMs();
        clock.start();
        view->repaint();
        settle();
        repaint.push_back(clock.nsecsElapsed() / 1e6);
        repaintCpu.push_back(cpuMs() - cpu);

        // Spread over the whole list, forward and back.
        const int page = (run * 37) % (kRecords / kRowsPerPage);
        cpu = cpuMs();
        clock.start();
        table->goToPage(page);
        view->repaint();
        settle();
        pageSwitch.push_back(clock.nsecsElapsed() / 1e6);
        pageSwitchCpu.push_back(cpuMs() - cpu);
    }

    const double repaintMs = median(repaint);
    const double switchMs = median(pageSwitch);
    const double repaintCpuMs = median(repaintCpu);
    const double switchCpuMs = median(pageSwitchCpu);
    std::printf("%d records, %d rows per page, %d runs, window %dx%d\n", kRecords, kRowsPerPage, kRuns,
                kWindowWidth, kWindowHeight);
    std::printf(
        "wall: plain repaint %.2f ms, page switch and repaint %.2f ms (medians; worst switch %.2f ms)\n",
        repaintMs, switchMs, *std::max_element(pageSwitch.begin(), pageSwitch.end()));
    std::printf("cpu:  plain repaint %.2f ms, page switch and repaint %.2f ms (medians)\n", repaintCpuMs,
                switchCpuMs);
    std::printf("ratio page switch %.2fx repaint, %.2f ms cpu per switch\n", switchCpuMs / repaintCpuMs,
                switchCpuMs);
    return 0;
}

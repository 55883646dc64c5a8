// Page switch of the paginated table over 100,000 loaded records against a
// plain repaint of the same table view, both painted synchronously offscreen.
// A switch is the footer's move (new rows, footer texts, table height) and
// the view's repaint, with whatever layout it posted.
#include "helpers/widgets/table/CustomPaginatedTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kRowsPerPage = 50;
constexpr int kRuns = 300;

struct Workspace {
    QString name;
    QString phone;
    bool active;
};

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
    window.resize(1280, 60 * (kRowsPerPage + 1) + 120);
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

    std::vector<double> repaint, pageSwitch;
    QElapsedTimer clock;
    for (int run = 0; run < kRuns; ++run) {
        clock.start();
        view->repaint();
        settle();
        repaint.push_back(clock.nsecsElapsed() / 1e6);

        // Spread over the whole list, forward and back.
        const int page = (run * 37) % (kRecords / kRowsPerPage);
        clock.start();
        table->goToPage(page);
        view->repaint();
        settle();
        pageSwitch.push_back(clock.nsecsElapsed() / 1e6);
    }

    const double repaintMs = median(repaint);
    const double switchMs = median(pageSwitch);
    std::printf("%d records, %d rows per page, %d runs\n", kRecords, kRowsPerPage, kRuns);
    std::printf("plain repaint %.2f ms, page switch and repaint %.2f ms (medians; worst switch %.2f ms)\n",
                repaintMs, switchMs, *std::max_element(pageSwitch.begin(), pageSwitch.end()));
    std::printf("ratio page switch %.2fx repaint, %.2f ms per switch\n", switchMs / repaintMs, switchMs);
    return 0;
}

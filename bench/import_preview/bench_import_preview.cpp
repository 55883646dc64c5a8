// Measures the import preview of a 100,000-row price list workbook: from
// opening the preview until its view is built (the list's export fetched
// from a loopback server on its own thread, both workbooks read and compared
// on a worker thread, the counts and tables made), against reading the
// picked workbook alone. Meanwhile a 5 ms precise timer on the interface
// thread measures the worst stall. Prints the medians of several runs; the
// ratio is the last line.
#include "LoopbackAnswerServer.h"
#include "Median.h"
#include "StallClock.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/controllers/price_list_import/ImportPreviewController.h"
#include "core/log/ConsoleLogger.h"
#include "core/log/Log.h"
#include "core/network/http/HttpClient.h"
#include "core/network/http/HttpModule.h"
#include "core/network/interceptors/CustomRetryInterceptor.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/views/price_list_import/ImportPreviewDialog.h"
#include "workbook/PriceListSheet.h"
#include "workbooks/XlsxSheetWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 5;

// Answers both questions with "nothing chosen". The bench passes the picked path straight to the
// preview, so no dialog has to supply one.
class NoDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }
};

// The list's sheet: 100,000 tests; the edited copy changes every 50th
// price, switches off every 500th test, leaves out the last 100 and adds 100.
void writeList(const QString &path, bool edited) {
    XlsxSheetWriter sheet(path.toStdString(), "PriceList", PriceListSheet::kColumns);
    // The edited copy keeps rows 0 to 99,899 and gains 100 new ones below, so both workbooks have
    // 100,000 rows, which main() checks for the picked one.
    const int kept = edited ? kRows - 100 : kRows;
    for (int i = 0; i < kept; ++i) {
        // Prices run from 10 to 999 and start again: row 50 costs 60, or 65 in the edited copy,
        // and row 990 costs 10 again.
        double price = 10 + i % 990;
        if (edited && i % 50 == 0)
            price += 5;
        // The remainder 7 keeps these rows apart from the repriced ones, since no such index is a
        // multiple of 50. The edited copy therefore has 1,998 new prices, 200 tests switched off,
        // 100 left out and 100 added: 2,398 differences.
        const double active = edited && i % 500 == 7 ? 0 : 1;
        sheet.addRow({"test-" + std::to_string(i), std::string("list-1"), "Test number " + std::to_string(i),
                      price, 2.0, 0.1, 5.0, std::string("Fasting for 8 hours"), active});
    }
    if (edited) {
        for (int i = 0; i < 100; ++i)
            sheet.addRow({"new-" + std::to_string(i), std::string("list-1"), "New test " + std::to_string(i),
                          25.0, 1.0, 0.2, 0.0, std::string(""), 1.0});
    }
    sheet.close();
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppStyle::initMyStyle();

    QTemporaryDir dir;
    const QString exportPath = dir.filePath(QStringLiteral("export.xlsx"));
    const QString picked = dir.filePath(QStringLiteral("picked.xlsx"));
    writeList(exportPath, false);
    writeList(picked, true);
    // Read into memory once, before the runs, so that the server's answers don't involve the disk.
    // From here on, exit codes 1 to 4 tell which check failed.
    QFile exportFile(exportPath);
    if (!exportFile.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray exportBytes = exportFile.readAll();

    LoopbackAnswerServer server;
    server.setAnswer({"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", {}, exportBytes});
    const QString url = server.url();

    auto logger = std::make_shared<ConsoleLogger>();
    // The sink discards what it is given, so log lines don't mix with the printed figures.
    logger->setSink([](const QString &) {});
    auto client = HttpClient::init(HttpSetting{url, {60000, 60000, 60000}}, logger);
    // Without this interceptor a failed request isn't repeated by it, which would stretch a run's
    // time.
    client->unRegisterInterceptor<CustomRetryInterceptor>();
    auto module = std::make_shared<HttpModule>(client, std::make_shared<Log>(logger));
    auto helper = std::make_shared<MobileExcelHelper>(module, std::make_shared<NoDialogs>());

    std::vector<double> readAlone;
    std::vector<double> preview;
    std::vector<double> stalls;
    size_t changes = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        // The baseline runs on the interface thread, but before the stall clock starts, so it
        // doesn't count as a stall.
        const auto sheet = PriceListSheet::read(picked.toStdString(), "list-1");
        readAlone.push_back(clock.nsecsElapsed() / 1e6);
        if (sheet.rows.size() != size_t(kRows))
            return 2;

        // Started before the dialog is made. Ticks need the event loop, so time spent building the
        // dialog shows up as lateness of the first tick: 40 ms of building makes it at least 35 ms
        // late.
        StallClock stall;
        stall.start();
        auto dialog = ImportPreviewDialog::make(nullptr, QStringLiteral("list-1"),
                                                QStringLiteral("Bench list"), picked, helper);
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->resize(1100, 720);
        dialog->show();
        ImportPreviewView *view = ImportPreviewDialog::viewOf(*dialog);
        // The loop ends on any state other than loading, so a failed preview gets out too and is
        // caught by the check for ready below.
        while (view->controller()->state() == ImportPreviewController::State::loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // The view is built once it has been laid out and painted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dialog->repaint();
        preview.push_back(stall.elapsedMs());
        stall.stop();
        stalls.push_back(stall.worstMs());
        if (view->controller()->state() != ImportPreviewController::State::ready)
            return 3;
        const auto &result = *view->controller()->comparison();
        changes = result.added.size() + result.changed.size() + result.switchedOff.size() +
                  result.notInSheet.size();
        auto *table = view->findChild<QTableView *>(QStringLiteral("changesTable"));
        // Each difference must have its row in the table; otherwise the time measured would belong
        // to a view that isn't complete.
        if (!table || table->model()->rowCount() != static_cast<int>(changes))
            return 4;
        dialog->hide();
        dialog.reset();
        // Outside exec(), processEvents() leaves deleteLater() requests waiting. Delivering them
        // here keeps one run's objects from piling up in the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const double alone = median(readAlone);
    const double whole = median(preview);
    std::printf("rows per workbook: %d; rows in the preview: %zu; export: %lld bytes\n", kRows, changes,
                static_cast<long long>(exportBytes.size()));
    std::printf("reading the picked workbook alone: %.1f ms (median of %d)\n", alone, kRuns);
    std::printf("preview (fetch the export, read both, compare, build the view): %.1f ms\n", whole);
    std::printf(
        "worst interface-thread stall while previewing: %.1f ms (median of the runs' worst; max %.1f ms)\n",
        median(stalls), *std::max_element(stalls.begin(), stalls.end()));
    // Preview time over reading time: 900 ms against 300 ms prints 3.00x.
    std::printf("preview / reading alone: %.2fx\n", whole / alone);
    return 0;
}

// One page of 55 workspace rows built from the server's answer: the JSON
// parse, the records read from it, and the workspaces list's table built,
// filled and painted for the first time; against nlohmann::json::parse of
// the same answer alone. Processor time of this thread, medians of many runs.
#include "core/controllers/operations/workspaces/WorkspacesController.h"
#include "records/JsonPage.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/views/operations/workspaces/WorkspacesPage.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 55;
constexpr int kTotal = 160;
constexpr int kRuns = 200;
constexpr int kWarmUp = 20;
constexpr int kWindowWidth = 1400;
constexpr int kWindowHeight = 900;
constexpr double kFrameMs = 16.0;

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A page as the platform server sends it: each row a workspace with its
// branches and roles, its fourteen order counters and its last orders.
std::string answer() {
    static const char *counters[] = {
        "receivedOrders",         "sentOrders",         "receivedSubmittedOrders",  "sentSubmittedOrders",
        "receivedPickupOrders",   "sentPickupOrders",   "receivedProcessingOrders", "sentProcessingOrders",
        "receivedCanceledOrders", "sentCanceledOrders", "receivedFinishedOrders",   "sentFinishedOrders",
        "receivedPendingOrders",  "sentPendingOrders"};
    nlohmann::ordered_json content = nlohmann::ordered_json::array();
    for (int index = 0; index < kRows; ++index) {
        const std::string id = "6f1c2a7e-0b4d-4c1e-9a55-" + std::to_string(100000000000 + index);
        nlohmann::ordered_json workspace;
        workspace["id"] = id;
        workspace["createdBy"] = "2b9d7c11-5e60-4f3a-8c21-0d3e4f5a6b7c";
        workspace["createdAt"] = "2024-03-05T14:05:00Z";
        workspace["image_url"] = "";
        workspace["name"] =
            (index % 8 == 3 ? std::string("مختبر النور ") : std::string("Central Medical Lab ")) +
            std::to_string(index + 1);
        workspace["active"] = index % 9 == 4 ? 0 : 1;
        workspace["verified"] = index % 5 == 2 ? 0.0 : 1.0;
        workspace["hasMainPriceList"] = true;
        nlohmann::ordered_json branches = nlohmann::ordered_json::array();
        for (int b = 0; b < 3; ++b) {
            nlohmann::ordered_json branch;
            branch["name"] = "Nasr City Branch";
            branch["address"] = "12 Abbas El Akkad St.";
            branch["phone"] = "01012345678";
            branch["location"] = "30.0561,31.3300";
            branch["active"] = 1.0;
            branch["id"] = id + "-b" + std::to_string(b);
            branch["workSpaceId"] = id;
            branches.push_back(branch);
        }
        workspace["branches"] = branches;
        workspace["roles"] = nlohmann::ordered_json::array();
        nlohmann::ordered_json analytics;
        for (int c = 0; c < 14; ++c)
            analytics[counters[c]] = (index * 7 + c * 3) % 120;
        nlohmann::ordered_json last;
        last["lastSubmittedReceivedOrder"] = "2024-04-12T09:30:00Z";
        last["lastSubmittedSentOrder"] = "2024-04-13T18:45:00Z";
        nlohmann::ordered_json row;
        row["workSpace"] = workspace;
        row["workspaceOrdersAnalytics"] = analytics;
        row["lastSubmittedOrder"] = last;
        content.push_back(row);
    }
    nlohmann::ordered_json page;
    page["content"] = content;
    page["totalElements"] = kTotal;
    return page.dump();
}

// The whole build: decode, records, the table made, filled, laid out and
// painted once in a window of the desktop's size.
// Processor time of its stages: decode and records, the table made, its
// rows, layout, paint.
struct Stages {
    std::vector<double> decode, make, rows, layout, paint;
};

void buildPage(const std::string &bytes, Stages *stages = nullptr) {
    double mark = cpuMs();
    const auto lap = [&mark](std::vector<double> *into) {
        const double now = cpuMs();
        if (into)
            into->push_back(now - mark);
        mark = now;
    };
    const auto json = nlohmann::json::parse(bytes);
    const auto [rows, total] = JsonRead::page<WorkspaceWrapper>(json, "WorkspacesPage", "WorkspaceWrapper");
    lap(stages ? &stages->decode : nullptr);
    // As in the console's frame: the page scrolls inside the window, so a
    // page of 50 rows reaches below it and only what shows is painted.
    QScrollArea window;
    window.setWidgetResizable(true);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *table = WorkspacesPage::buildTable({});
    layout->addWidget(table);
    window.setWidget(content);
    lap(stages ? &stages->make : nullptr);
    table->setRows(static_cast<int>(rows.size()), static_cast<int>(total),
                   [rows = rows](int index) { return WorkspacesPage::pagedRow({}, rows[index]); });
    lap(stages ? &stages->rows : nullptr);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    QApplication::processEvents();
    lap(stages ? &stages->layout : nullptr);
    window.repaint();
    lap(stages ? &stages->paint : nullptr);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string bytes = answer();

    // Fonts, the placeholder picture and the style's caches.
    for (int run = 0; run < kWarmUp; ++run)
        buildPage(bytes);

    std::vector<double> parse, build;
    Stages stages;
    std::size_t checksum = 0;
    for (int run = 0; run < kRuns; ++run) {
        double start = cpuMs();
        const auto json = nlohmann::json::parse(bytes);
        parse.push_back(cpuMs() - start);
        checksum += json["content"].size();

        start = cpuMs();
        buildPage(bytes, &stages);
        build.push_back(cpuMs() - start);
    }
    const double parseMs = median(parse);
    const double buildMs = median(build);
    std::printf("%d rows, %zu bytes, %d runs, window %dx%d (checksum %zu)\n", kRows, bytes.size(), kRuns,
                kWindowWidth, kWindowHeight, checksum);
    std::printf("cpu: json parse %.3f ms, whole page build %.2f ms (medians; worst build %.2f ms)\n", parseMs,
                buildMs, *std::max_element(build.begin(), build.end()));
    std::printf("stages: decode and records %.2f, table made %.2f, rows %.2f, layout %.2f, paint %.2f ms\n",
                median(stages.decode), median(stages.make), median(stages.rows), median(stages.layout),
                median(stages.paint));
    std::printf("whole build %.2f ms against a %.0f ms frame: %s\n", buildMs, kFrameMs,
                buildMs < kFrameMs ? "within" : "OVER");
    std::printf("ratio whole build %.1fx json parse, %.2f ms cpu\n", buildMs / parseMs, buildMs);
    return 0;
}

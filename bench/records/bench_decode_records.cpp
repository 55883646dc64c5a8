// Decodes one answer of 100,000 test prices into records and compares it
// with nlohmann::json::parse alone of the same bytes (median of several
// runs), then measures the heap the records keep against the JSON size.
#include "records/JsonRead.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include <QList>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kRuns = 7;

// ordered_json keeps the keys in the order they are assigned, where plain json would sort them by
// name.
std::string makeAnswer() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const std::string priceList = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    for (int i = 0; i < kRecords; ++i) {
        nlohmann::ordered_json row;
        row["id"]["priceListId"] = priceList;
        row["id"]["testId"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        // The instructions repeat after 97 rows while the names all differ. Row 100 ends its
        // instructions with 3, lasts 1 and costs 220.5.
        row["instructions"] = "Fasting for 8 hours before the sample " + std::to_string(i % 97);
        row["name"] = "Complete blood count " + std::to_string(i);
        row["duration"] = 1 + i % 5;
        row["price"] = 120.5 + i % 300;
        row["active"] = 1.0;
        row["commissionFies"] = 0.15;
        row["fixedFies"] = 10.0;
        list.push_back(std::move(row));
    }
    return list.dump();
}

// Takes a copy to sort and needs at least one sample; of seven it returns index 3.
double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename F> double timeMs(F &&work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Hands free memory back to the system first, then reads the bytes in allocated blocks, so freed
// memory isn't counted.
std::size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

} // namespace

int main() {
    const std::string answer = makeAnswer();
    std::vector<double> parseOnly, decode;
    // Adding up the sizes keeps the results in use, so the work can't be optimised away. With
    // every row decoded, seven runs add 200,000 each and the final list 100,000: a checksum of
    // 1,500,000.
    std::size_t sink = 0;
    for (int run = 0; run < kRuns; ++run) {
        parseOnly.push_back(timeMs([&] { sink += nlohmann::json::parse(answer).size(); }));
        // Parses again before decoding, so a ratio of 1.5 means that decoding adds half the parse
        // time. Freeing the parsed tree is timed in both cases.
        decode.push_back(timeMs([&] {
            const auto json = nlohmann::json::parse(answer);
            sink += JsonRead::recordList<TestPricingDataModel>(json, "TestPricingDataModel").size();
        }));
    }

    const std::size_t before = heapInUse();
    QList<TestPricingDataModel> records;
    {
        // The parsed tree lives only in this block. It is gone before the heap is read again,
        // which leaves the records as what is measured.
        const auto json = nlohmann::json::parse(answer);
        records = JsonRead::recordList<TestPricingDataModel>(json, "TestPricingDataModel");
    }
    const std::size_t held = heapInUse() - before;

    const double parseMs = medianMs(parseOnly);
    const double decodeMs = medianMs(decode);
    std::printf("%d records, answer %.1f MiB (checksum %zu)\n", kRecords, answer.size() / 1048576.0,
                sink + static_cast<std::size_t>(records.size()));
    std::printf("parse alone %.1f ms, parse and decode %.1f ms (medians of %d)\n", parseMs, decodeMs, kRuns);
    std::printf("records hold %.1f MiB of heap\n", held / 1048576.0);
    // The memory ratio sets the heap held by the records against the length of the JSON text, so
    // 1.00x means they take as much room as the answer.
    std::printf("ratio decode %.2fx memory %.2fx\n", decodeMs / parseMs,
                double(held) / double(answer.size()));
    return 0;
}

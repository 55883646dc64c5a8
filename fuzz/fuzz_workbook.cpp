// The server's workbook reader: any bytes as an uploaded .xlsx file, read
// through the bounded zip reader and the streaming sheet reader as a table
// with the columns a price-list import needs, every cell of each row read
// as text and as a number. Refusals are WorkbookError (a 400 for the person importing); any
// other exception is a fault.

#include "workbook/WorkbookError.h"
#include "workbook/WorkbookTable.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path &scratch() {
    static const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                              ("txp-fuzz-workbook-" + std::to_string(::getpid()) + ".xlsx");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    {
        std::ofstream out(scratch(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    // Small limits, so that a few kilobytes can reach every one of them.
    ZipEntryReader::Limits limits;
    limits.maxEntries = 64;
    limits.maxEntryBytes = 1 << 20;
    limits.maxWholeEntryBytes = 1 << 20;
    limits.maxTotalBytes = 2 << 20;
    limits.ratioFloorBytes = 64 << 10;
    try {
        WorkbookTable::read(
            scratch(), {"test_id", "list_id", "active"},
            [](const WorkbookTable::Row &row) {
                (void)row.number();
                for (const char *column : {"test_id", "list_id", "active", "price", "absent"}) {
                    (void)row.uncalculated(column);
                    (void)row.columnLetters(column);
                    try {
                        (void)row.text(column);
                        (void)row.number(column);
                    } catch (const WorkbookError &) {
                        // A refused cell; the other cells are still read.
                    }
                }
            },
            limits);
    } catch (const WorkbookError &) {
    }
    return 0;
}

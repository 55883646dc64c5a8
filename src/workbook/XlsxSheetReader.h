#pragma once

#include "workbook/ZipEntryReader.h"

#include <filesystem>
#include <string>
#include <vector>

// Reads the first sheet of an .xlsx workbook into rows of cell texts (numbers
// in their shortest text form), through the bounded zip reader.
class XlsxSheetReader {
public:
    using Row = std::vector<std::string>;

    static std::vector<Row> read(const std::filesystem::path &file,
                                 ZipEntryReader::Limits limits = ZipEntryReader::Limits{});
};

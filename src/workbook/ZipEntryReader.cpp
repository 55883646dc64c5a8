/*
 * Opens a zip archive through minizip, lists its entries once, and inflates single entries by name
 * under size and ratio limits. read and stream differ in their size limit and in where the bytes
 * go; both run through inflate, which checks the limits piece by piece and adds up m_unpacked over
 * the reader's life. The archive handle has one current entry, so a sink must not read from the
 * same reader.
 */
#include "workbook/ZipEntryReader.h"

#include "workbook/WorkbookError.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <vector>

ZipEntryReader::ZipEntryReader(const std::filesystem::path &archive, Limits limits)
    : m_limits(limits) {
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        throw WorkbookError::notWorkbook();
    m_zip = zip;
    // A constructor that throws runs no destructor: close the archive here.
    try {
        readDirectory();
    } catch (...) {
        unzClose(zip);
        m_zip = nullptr;
        throw;
    }
}

void ZipEntryReader::readDirectory() {
    unzFile zip = static_cast<unzFile>(m_zip);
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(zip, &info) != UNZ_OK)
        throw WorkbookError::notWorkbook();
    // Refused before the entries are listed, so the map stays small.
    if (info.number_entry > static_cast<ZPOS64_T>(m_limits.maxEntries))
        throw WorkbookError::tooLarge();
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 file{};
        // minizip ends the name with a NUL only when it is shorter than the
        // buffer; no entry of a workbook has a name this long.
        char name[512];
        if (unzGetCurrentFileInfo64(zip, &file, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            file.size_filename >= sizeof name)
            throw WorkbookError::notWorkbook();
        m_entries[std::string(name, file.size_filename)] = file.compressed_size;
    }
}

ZipEntryReader::~ZipEntryReader() {
    if (m_zip)
        unzClose(static_cast<unzFile>(m_zip));
}

std::string ZipEntryReader::read(const std::string &name) {
    std::string data;
    inflate(name, m_limits.maxWholeEntryBytes,
            [&data](const char *piece, std::size_t size) { data.append(piece, size); });
    return data;
}

void ZipEntryReader::stream(const std::string &name, const Sink &sink) {
    inflate(name, m_limits.maxEntryBytes, sink);
}

void ZipEntryReader::inflate(const std::string &name, std::uint64_t maxBytes, const Sink &sink) {
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end())
        throw WorkbookError::notWorkbook();
    unzFile zip = static_cast<unzFile>(m_zip);
    // The 1 asks minizip for a case-sensitive match, in line with the lookup in m_entries.
    if (unzLocateFile(zip, name.c_str(), 1) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        throw WorkbookError::notWorkbook();
    // An entry listed with packed size 0 would otherwise divide by zero.
    const std::uint64_t packed = std::max<std::uint64_t>(entry->second, 1);
    std::uint64_t unpacked = 0;
    std::vector<char> buffer(64 * 1024);
    int got = 0;
    try {
        while ((got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
            unpacked += static_cast<std::uint64_t>(got);
            // Whole-number division: 10,000 packed bytes under a limit of 500 may give up to
            // 5,009,999, and 5,010,000 makes 501 and is refused.
            const bool ratioExceeded =
                unpacked > m_limits.ratioFloorBytes && unpacked / packed > m_limits.maxRatio;
            // Checked before the sink runs, so it does not receive the piece that breaks a limit.
            if (unpacked > maxBytes || m_unpacked + unpacked > m_limits.maxTotalBytes || ratioExceeded)
                throw WorkbookError::tooLarge();
            sink(buffer.data(), static_cast<std::size_t>(got));
        }
    } catch (...) {
        unzCloseCurrentFile(zip);
        throw;
    }
    // A CRC mismatch is reported when the entry is closed.
    if (got < 0 || unzCloseCurrentFile(zip) != UNZ_OK)
        throw WorkbookError::notWorkbook();
    // Added once the entry is complete; until then the check above adds the running count itself.
    // Reading an entry twice counts it twice.
    m_unpacked += unpacked;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

// Reads entries of a zip archive with limits that stop zip bombs: the number
// of entries, each entry's size, the total size, and the ratio of unpacked to
// packed bytes. Sizes are checked while inflating, never taken on trust from
// the archive's directory.
class ZipEntryReader {
public:
    // The defaults let every workbook that txp-server can export under its
    // 20 MB upload cap back in: 200,000 rows of the longest texts, each
    // character written as a 7-byte escape, make a sheet of some 3.2 GB
    // packed about 230 to 1 (the densest export measured). A stream of
    // blanks packs about 1000 to 1, and is refused after its first
    // megabyte.
    struct Limits {
        int maxEntries = 1000;
        // Any entry, read whole or streamed.
        std::uint64_t maxEntryBytes = 4ull << 30;
        // An entry read whole into memory (the workbook's small parts).
        std::uint64_t maxWholeEntryBytes = 16ull << 20;
        std::uint64_t maxTotalBytes = 5ull << 30;
        // Above this size an entry must not unpack to more than maxRatio
        // times its packed size.
        std::uint64_t ratioFloorBytes = 1ull << 20;
        std::uint64_t maxRatio = 500;
        // The workbook's shared strings, which stay in memory while its
        // sheet is read (a program that writes them keeps each distinct
        // text once).
        std::uint64_t maxSharedStringBytes = 256ull << 20;
    };
    // Gets the unpacked bytes piece by piece.
    using Sink = std::function<void(const char *data, std::size_t size)>;

    explicit ZipEntryReader(const std::filesystem::path &archive, Limits limits);
    ZipEntryReader(const std::filesystem::path &archive)
        : ZipEntryReader(archive, Limits{}) {}
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader &) = delete;
    ZipEntryReader &operator=(const ZipEntryReader &) = delete;

    bool contains(const std::string &name) const { return m_entries.count(name) > 0; }
    // The unpacked bytes of a small entry; throws WorkbookError on any limit.
    std::string read(const std::string &name);
    // Inflates an entry piece by piece into `sink`, which may throw to stop;
    // throws WorkbookError on any limit.
    void stream(const std::string &name, const Sink &sink);

private:
    // Reads the names and packed sizes of the entries; throws WorkbookError.
    void readDirectory();
    void inflate(const std::string &name, std::uint64_t maxBytes, const Sink &sink);

    void *m_zip = nullptr;
    Limits m_limits;
    std::uint64_t m_unpacked = 0;
    // Name -> packed size, from the directory.
    std::map<std::string, std::uint64_t> m_entries;
};

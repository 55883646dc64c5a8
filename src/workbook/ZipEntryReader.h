#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

// Reads entries of a zip archive with limits that stop zip bombs: the number
// of entries, each entry's size, the total size, and the ratio of unpacked to
// packed bytes. Sizes are checked while inflating, never taken on trust from
// the archive's directory.
class ZipEntryReader {
public:
    struct Limits {
        int maxEntries = 1000;
        std::uint64_t maxEntryBytes = 64ull << 20;
        std::uint64_t maxTotalBytes = 128ull << 20;
        // Above this size an entry must not unpack to more than maxRatio
        // times its packed size.
        std::uint64_t ratioFloorBytes = 1ull << 20;
        std::uint64_t maxRatio = 100;
    };

    explicit ZipEntryReader(const std::filesystem::path &archive, Limits limits);
    ZipEntryReader(const std::filesystem::path &archive)
        : ZipEntryReader(archive, Limits{}) {}
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader &) = delete;
    ZipEntryReader &operator=(const ZipEntryReader &) = delete;

    bool contains(const std::string &name) const { return m_entries.count(name) > 0; }
    // The unpacked bytes of an entry; throws WorkbookError on any limit.
    std::string read(const std::string &name);

private:
    // Reads the names and packed sizes of the entries; throws WorkbookError.
    void readDirectory();

    void *m_zip = nullptr;
    Limits m_limits;
    std::uint64_t m_unpacked = 0;
    // Name -> packed size, from the directory.
    std::map<std::string, std::uint64_t> m_entries;
};

/*
 * Picks a path under an Ids::secret() name and removes whatever is there on destruction, ignoring
 * a failed removal.
 */
#include "workbooks/TempFile.h"

#include "store/Ids.h"

#include <utility>

TempFile::TempFile(const std::filesystem::path &folder, const char *suffix)
    : m_path(folder / (Ids::secret() + suffix)) {}

TempFile::~TempFile() {
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
}

// Empties m_path, which turns the destructor's removal off.
std::filesystem::path TempFile::release() {
    return std::exchange(m_path, {});
}

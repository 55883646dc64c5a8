#pragma once

#include <filesystem>

// A file in the server's scratch folder that is removed when this object
// ends, unless release() hands it on.
class TempFile {
public:
    TempFile(const std::filesystem::path &folder, const char *suffix);
    ~TempFile();
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path release();

private:
    std::filesystem::path m_path;
};

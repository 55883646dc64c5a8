// The picture check of uploads: the extension the server gives any bytes,
// which must agree with the bytes' own signature.

#include "routes/StorageRoutes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string extension = StorageRoutes::imageExtension(bytes);
    const auto startsWith = [&bytes](std::string_view magic) { return bytes.rfind(magic, 0) == 0; };
    const bool agrees = extension.empty() || (extension == ".png" && startsWith("\x89PNG")) ||
                        (extension == ".jpg" && startsWith("\xff\xd8")) ||
                        (extension == ".gif" && startsWith("GIF8")) ||
                        (extension == ".webp" && startsWith("RIFF") && bytes.size() >= 12);
    if (!agrees) {
        std::fprintf(stderr, "the bytes were taken for a %s picture\n", extension.c_str());
        std::abort();
    }
    return 0;
}

// The BlurHash decoder behind the sign-in background: any text, at small
// picture sizes chosen by the first byte. A decoded picture must have
// exactly width * height * 3 bytes.

#include "FuzzInput.h"

#include "core/utils/BlurHash.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const FuzzInput input(data, size);
    const int width = input.selector % 16 + 1;
    const int height = input.selector / 16 + 1;
    const double punch = 1.0 + (input.selector % 4) * 0.5;
    const std::optional<QByteArray> pixels =
        BlurHash::decode(QString::fromUtf8(input.bytes()), width, height, punch);
    if (pixels && pixels->size() != qsizetype(width) * height * 3) {
        std::fprintf(stderr, "the picture has %lld bytes for %dx%d\n", static_cast<long long>(pixels->size()),
                     width, height);
        std::abort();
    }
    return 0;
}

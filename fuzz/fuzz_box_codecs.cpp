// The box store's value encoding and the record codecs of the console
// (users, their types and languages, downloads), fed stored values as the
// store reads them; the first byte chooses the type asked for.

#include "BoxDecoding.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const BoxDecoding decoding;
    const FuzzInput input(data, size);
    decoding.decode(input.selector, input.bytes());
    return 0;
}

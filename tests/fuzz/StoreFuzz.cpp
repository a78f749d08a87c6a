// libFuzzer target: arbitrary bytes as the registry's store file (see StoreFuzzEntry.h).

#include "tests/fuzz/StoreFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    storefuzz::OpenStore(data, size);
    return 0;
}

// libFuzzer target: arbitrary bytes through the registry layer's readers (see RegistryFuzzEntry.h).

#include "tests/fuzz/RegistryFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    registryfuzz::LoadValue(data, size);
    return 0;
}

// libFuzzer target: arbitrary bytes as a rebar's saved band layout (see RebarStateFuzzEntry.h).

#include "tests/fuzz/RebarStateFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rebarstatefuzz::LoadRebarValues(data, size);
    return 0;
}

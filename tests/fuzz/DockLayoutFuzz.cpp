// libFuzzer target: arbitrary bytes as a saved docking layout (see DockLayoutFuzzEntry.h).

#include "tests/fuzz/DockLayoutFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    docklayoutfuzz::LoadLayoutValue(data, size);
    return 0;
}

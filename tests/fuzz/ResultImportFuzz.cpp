// libFuzzer target: arbitrary bytes as a result file that Open Results reads (see
// ResultImportFuzzEntry.h).

#include "tests/fuzz/ResultImportFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    resultimportfuzz::ReadResultFile(data, size);
    return 0;
}

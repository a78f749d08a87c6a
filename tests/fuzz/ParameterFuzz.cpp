// libFuzzer target: arbitrary bytes as a search parameter file (".ovp"), walked the way Load
// Search Parameters walks a file before it touches a pane. Whatever the bytes, the walk ends with
// a verdict: any other way out (an exception it does not turn into a fault, a crash) is a finding.

#include "app/SearchParameters.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSearchParameters::Check(std::vector<BYTE>(data, data + size));
    return 0;
}

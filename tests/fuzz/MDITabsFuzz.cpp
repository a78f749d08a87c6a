// libFuzzer target: arbitrary bytes as the MDI client area's saved arrangement (see
// MDITabsFuzzEntry.h). It links only the base layer, the arrangement's stored form and the
// registry layer's stored forms.

#include "tests/fuzz/MDITabsFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mditabsfuzz::LoadArrangementValue(data, size);
    return 0;
}

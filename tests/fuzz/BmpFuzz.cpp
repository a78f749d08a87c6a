// libFuzzer target: arbitrary bytes through the bitmap decoder, as a file, as a packed DIB and as
// an icon entry, the three ways loading reaches it.

#include "platform/gdi/BmpCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const BYTE> bytes(data, size);
    platform::gdi::DecodeBmpFile(bytes);
    platform::gdi::DecodePackedDib(bytes, false);
    platform::gdi::DecodePackedDib(bytes, true);
    return 0;
}

// libFuzzer target: arbitrary bytes through the PNG reader, the way image loading reaches it.

#include "platform/gdi/Gdi.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (HBITMAP bitmap = platform::gdi::LoadPngFromMemory(std::span<const BYTE>(data, size)))
        DeleteObject(bitmap);
    return 0;
}

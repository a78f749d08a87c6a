// libFuzzer target: arbitrary bytes through a loading CArchive (see ArchiveFuzzEntry.h).

#include "tests/fuzz/ArchiveFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    archivefuzz::LoadArchive(data, size);
    return 0;
}

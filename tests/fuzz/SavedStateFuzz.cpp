// libFuzzer target: arbitrary bytes as one value of the saved user-interface state, read by the
// reader the program's load runs before it applies the value (see SavedStateFuzzEntry.h). Built once per
// loader, which ORVANE_SAVED_STATE_LOADER names.
//
// With ORVANE_WRITE_SEEDS naming a folder, the target writes there the input of each of its loader's
// freshly saved values, named after the value, and ends: the seed corpus made anew whenever the
// saved forms change.

#include "tests/fuzz/SavedStateFuzzEntry.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr savedstatefuzz::Loader kLoader = savedstatefuzz::Loader::ORVANE_SAVED_STATE_LOADER;

// Per thread, so that it ends as the thread ends, before the thread's message queue, which its frame
// made first: its windows cannot be destroyed once the queue has gone, as it has by the time
// static objects end.
savedstatefuzz::CSavedStateHarness& Harness() {
    thread_local savedstatefuzz::CSavedStateHarness harness;
    return harness;
}

// The value's last key and name, in characters a file name takes anywhere.
std::string SeedName(const savedstatefuzz::StoredValue& value) {
    const std::wstring strKey = value.strKey.substr(value.strKey.find_last_of(L'\\') + 1);
    std::string name;
    for (const wchar_t ch : strKey + L"-" + value.strName)
        name += (ch < 0x80 && std::isalnum(static_cast<int>(ch))) || ch == L'-' ? static_cast<char>(ch) : '_';
    return name;
}

int WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const savedstatefuzz::CSavedStateHarness harness;
    const auto values = harness.ValuesOf(kLoader);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::vector<BYTE> input = harness.SavedInput(kLoader, i);
        std::ofstream out(folder / SeedName(*values[i]), std::ios::binary);
        out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write the seed %s in %s\n", SeedName(*values[i]).c_str(),
                         folder.c_str());
            return 1;
        }
    }
    std::printf("%zu seeds written in %s\n", values.size(), folder.c_str());
    return 0;
}

} // namespace

// The real state is saved before the first input, whose run is then one load like any other.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("ORVANE_WRITE_SEEDS"))
        std::exit(WriteSeeds(folder));
    Harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness().Read(kLoader, data, size);
    return 0;
}

#pragma once
// The seed corpus of a fuzz target (tests/fixtures/<target>-corpus), for the normal build's tests that
// replay it, so that what the fuzzer once found stays fixed without clang.

#include "platform/base/WinTypes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fuzzcorpus {

// From the build's record of the source folder, not __FILE__: a compiler cache may make __FILE__
// relative to wherever the compiler ran.
inline std::filesystem::path CorpusFolder(const std::string& target) {
    return std::filesystem::path(ORVANE_FIXTURES_DIR) / (target + "-corpus");
}

inline std::vector<std::filesystem::path> CorpusFiles(const std::string& target) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder(target)))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

inline std::vector<BYTE> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

} // namespace fuzzcorpus

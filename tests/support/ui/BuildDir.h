#pragma once
// The build folder, where the tests write what people look at (pictures, dumps) under fixed names.

#include <filesystem>

namespace uitest {

// The folder the build was configured in: the nearest above the test binary, however deep its folder.
inline std::filesystem::path BuildDir() {
    auto folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    while (!std::filesystem::exists(folder / "CMakeCache.txt") && folder.has_relative_path())
        folder = folder.parent_path();
    return folder;
}

} // namespace uitest

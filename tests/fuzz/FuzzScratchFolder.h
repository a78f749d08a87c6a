#pragma once
// A fresh folder for a fuzz entry's registry. The store syncs its file at every write, so the folder
// is in memory where the system has a place for it, unless TMPDIR names another place: scripts/fuzz
// points it into its own work folder, which it removes after the run however the fuzzer ended (a
// crash ends it without running any destructor).

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace fuzzscratch {

inline std::filesystem::path MakeScratchFolder(const char* prefix) {
    const char* tmpdir = std::getenv("TMPDIR");
    const bool bInMemory =
        (tmpdir == nullptr || *tmpdir == '\0') && std::filesystem::is_directory("/dev/shm");
    const std::filesystem::path base = bInMemory ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

} // namespace fuzzscratch

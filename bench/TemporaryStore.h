#pragma once
// A registry of the benchmark's own in a fresh temporary folder, for as long as the object lives;
// the folder is removed afterwards.

#include "platform/registry/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bench {

class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        setenv("ORVANE_REGISTRY_DIR", m_folder.c_str(), 1);
        platform::registry::ReopenStore();
    }
    ~TemporaryStore() {
        platform::registry::ReopenStore();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace bench

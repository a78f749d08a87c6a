#pragma once
// What the tests of the shell's file operations share: a temporary folder, a user who answers the
// message boxes, the desktop's data folder (and so its trash) pointed into the temporary folder so
// that no test ever touches the user's own, and SHFileOperationW run on lists of paths.

#include "platform/shell/ShellApi.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace shelltest {

namespace fs = std::filesystem;
using platform::controls::MessageBoxRecorder;

// Paths as the shell takes them: each ended by a NUL, the list by a second one.
inline std::wstring List(const std::vector<fs::path>& paths) {
    std::wstring list;
    for (const fs::path& path : paths)
        list += platform::text::Utf8ToWide(path.string()) + L'\0';
    return list + L'\0';
}

inline void Write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return in ? content.str() : "<missing>";
}

// Sets an environment variable for its lifetime and puts back what was there before.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { m_previous ? setenv(m_name, m_previous->c_str(), 1) : unsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

class FileOperationTest : public testing::Test {
protected:
    int Run(UINT function, const std::wstring& from, const std::wstring& to = std::wstring(1, L'\0'),
            FILEOP_FLAGS flags = 0) {
        SHFILEOPSTRUCTW op{};
        op.wFunc = function;
        op.pFrom = from.c_str();
        op.pTo = to.c_str();
        op.fFlags = flags;
        m_aborted = TRUE;
        const int result = SHFileOperationW(&op);
        m_aborted = op.fAnyOperationsAborted;
        return result;
    }

    fs::path operator/(const std::string& name) const { return m_dir / name; }

    testsupport::TempDir m_dir;
    ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").string()};
    MessageBoxRecorder m_user{IDYES};
    BOOL m_aborted = FALSE;
};

} // namespace shelltest

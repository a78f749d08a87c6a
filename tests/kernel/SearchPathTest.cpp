// Finding a program by its bare name along PATH, in folders the test makes.

#include "platform/kernel/SearchPath.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The parent folders come first because an ofstream does not create them. No execute permission is
// set, so the searches that find these files do not depend on it.
void MakeScript(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
}

std::wstring WideOfPath(const fs::path& path) {
    return platform::text::Utf8ToWide(path.string());
}

// Puts two temporary folders on PATH for the length of a test. Members are initialised in the
// order they are declared, so m_dir must stay ahead of m_first and m_second, and those ahead of
// m_path, which is made from them.
class SearchPathTest : public ::testing::Test {
protected:
    // The list holds an empty entry, a relative one and a last one with a trailing slash, which
    // must not turn up doubled in a result.
    SearchPathTest()
        : m_first(m_dir.Path() / "first"), m_second(m_dir.Path() / "second dir"),
          m_path("PATH", (m_first.string() + "::relative:" + m_second.string() + "/").c_str()) {
        MakeScript(m_second / "tool");
        MakeScript(m_first / "both");
        MakeScript(m_second / "both");
        MakeScript(m_second / "script.sh");
        // A directory here but a file in the second folder, so a search that stops at the first
        // matching name would fail.
        fs::create_directories(m_first / "folder");
        MakeScript(m_second / "folder");
        // A relative entry of PATH would find this from the test's own folder.
        fs::current_path(m_dir.Path());
        MakeScript(m_dir.Path() / "relative" / "nearby");
    }
    // The body runs before m_dir is destroyed, so the process has left the temporary folder by
    // then.
    ~SearchPathTest() override { fs::current_path(m_cwdBefore); }

    // Gives the full path, or an empty string when the search fails. On success the length leaves
    // out the terminator and lpFilePart points at the last component, which for script with .sh is
    // script.sh and so still begins with the name.
    std::wstring Found(LPCWSTR lpPath, LPCWSTR lpName, LPCWSTR lpExtension = nullptr) {
        wchar_t buffer[512] = {};
        LPWSTR lpFilePart = nullptr;
        const DWORD length = SearchPathW(lpPath, lpName, lpExtension, 512, buffer, &lpFilePart);
        if (length == 0)
            return L"";
        EXPECT_EQ(length, std::wcslen(buffer));
        EXPECT_EQ(std::wstring(lpFilePart).rfind(lpName, 0), 0u) << "the name within the path";
        return buffer;
    }

    fs::path m_cwdBefore = fs::current_path();
    testsupport::TempDir m_dir;
    fs::path m_first;
    fs::path m_second;
    testsupport::ScopedVariable m_path;
};

TEST_F(SearchPathTest, ABareNameIsFoundInTheFirstFolderOfPathThatHasIt) {
    EXPECT_EQ(Found(nullptr, L"tool"), WideOfPath(m_second / "tool"));
    EXPECT_EQ(Found(nullptr, L"both"), WideOfPath(m_first / "both"));
    EXPECT_EQ(Found(nullptr, L"folder"), WideOfPath(m_second / "folder")) << "a folder is no program";
    EXPECT_EQ(Found(nullptr, L"script", L".sh"), WideOfPath(m_second / "script.sh"));
    // A list passed in takes the place of PATH.
    EXPECT_EQ(Found(WideOfPath(m_first).c_str(), L"both"), WideOfPath(m_first / "both"))
        << "a list of the caller's";
}

TEST_F(SearchPathTest, NothingIsFoundOutsideTheAbsoluteFoldersOfPath) {
    struct Case {
        const wchar_t* name;
        DWORD error;
    };
    const Case cases[] = {
        {L"missing", ERROR_FILE_NOT_FOUND},
        {L"nearby", ERROR_FILE_NOT_FOUND}, // in a relative entry, which is not searched
        {L"second dir/tool", ERROR_INVALID_PARAMETER},
        {L"", ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        wchar_t buffer[64] = {};
        SetLastError(0);
        EXPECT_EQ(SearchPathW(nullptr, c.name, nullptr, 64, buffer, nullptr), 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error));
    }
}

TEST_F(SearchPathTest, ATooSmallBufferGetsTheLengthItNeedsAndNothingElse) {
    const std::wstring expected = WideOfPath(m_second / "tool");
    // The filler shows whether a refused call wrote to the buffer.
    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(SearchPathW(nullptr, L"tool", nullptr, 4, buffer, nullptr), expected.size() + 1);
    EXPECT_EQ(buffer[0], L'x');
    // Without a buffer the call is a size query: the path's length plus its terminator.
    EXPECT_EQ(SearchPathW(nullptr, L"tool", nullptr, 0, nullptr, nullptr), expected.size() + 1);
}

} // namespace

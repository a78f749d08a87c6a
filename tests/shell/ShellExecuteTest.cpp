/*
 * Drives ShellExecuteW and ShellExecuteExW with real child processes: a test makes its entries in
 * a temporary folder, makes the call, waits for the launched children to end and then reads what
 * they wrote. The fixture puts the fake opener in place of the desktop's tools and tells it
 * through the environment where its log goes, so both must be set before anything is launched.
 * Tool paths and environment belong to the whole process, which is why TearDown sets them again
 * after the children have ended. Reading the log also removes it, so one test can make several
 * calls and judge them one by one.
 */
#include "platform/shell/Launcher.h"
#include "platform/shell/OpenerFailure.h"
#include "platform/shell/ShellApi.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"
#include "platform/user/WinUser.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::text::Utf8ToWide;

// What the fake opener was handed.
struct Handed {
    // In the order recorded. Tests compare the whole vector, so a name split in two or an extra
    // argument fails them just as a wrong name does.
    std::vector<std::string> arguments;
    std::vector<int> descriptors; // beyond the standard three
};

// Every tool of the desktop is the fake opener, which writes what it was given into the test's
// folder. The test waits for it by waiting for the launched children themselves, with a limit.
class ShellExecuteTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("ORVANE_FAKE_OPENER_LOG", Log().c_str(), 1);
        // Both tools lead to one program and one log, so a request sent by either way leaves its
        // trace in the same place.
        platform::shell::SetToolPath("xdg-open", ORVANE_FAKE_OPENER);
        platform::shell::SetToolPath("dbus-send", ORVANE_FAKE_OPENER);
    }
    void TearDown() override {
        // The wait comes before the resets, and before m_dir is destroyed after TearDown, so that
        // no child is still writing into a folder being removed. It is an expectation and not an
        // assertion, so the resets run even when it times out.
        EXPECT_TRUE(platform::shell::WaitForLaunched(std::chrono::seconds(10)));
        platform::shell::SetToolPath("xdg-open", "");
        platform::shell::SetToolPath("dbus-send", "");
        ::unsetenv("ORVANE_FAKE_OPENER_LOG");
    }

    std::string Log() const { return (m_dir / "opener.log").string(); }
    std::wstring Folder() const { return Utf8ToWide(m_dir.Path().string()); }
    // Takes the name as UTF-8 and gives back the full path as the shell wants it. The stream is a
    // temporary, closed at the end of its statement, so the byte is in the file before the path is
    // handed out.
    std::wstring Create(const std::string& name) const {
        std::ofstream(m_dir / name) << "x";
        return Utf8ToWide((m_dir / name).string());
    }

    // What the opener got, once it has ended; none when it never ran.
    std::optional<Handed> WhatTheOpenerGot() const {
        // A log read while the opener still runs could hold half a record. A timeout gives the
        // same empty answer as a missing log, so callers assert on the result before they look
        // inside.
        if (!platform::shell::WaitForLaunched(std::chrono::seconds(10)))
            return std::nullopt;
        std::ifstream in(Log(), std::ios::binary);
        if (!in)
            return std::nullopt;
        const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Removed once it is read, so that a later call that starts nothing cannot be credited
        // with this record.
        fs::remove(Log());
        Handed handed;
        std::size_t at = 0;
        // The record is the arguments, each ended by a NUL, then lines of text. An argument cannot
        // contain a NUL, so spaces, quotes and line ends in it survive. With "a\0b\0\n5\n" the
        // loop takes "a" and "b" and leaves at on 4, where the text begins.
        for (std::size_t end; (end = record.find('\0', at)) != std::string::npos; at = end + 1)
            handed.arguments.push_back(record.substr(at, end - at));
        std::istringstream lines(record.substr(at));
        std::string line;
        // What stands before the first line end is dropped; the descriptors start on the next
        // line. In the example above that drops an empty line and leaves 5. A line that is no
        // number makes stoi throw, which fails the test.
        std::getline(lines, line);
        while (std::getline(lines, line))
            handed.descriptors.push_back(std::stoi(line));
        return handed;
    }

    testsupport::TempDir m_dir;
};

// ShellExecuteW returns a number dressed as a handle: above 32 it succeeded, otherwise it is an
// error code such as SE_ERR_FNF.
INT_PTR Result(HINSTANCE instance) {
    return reinterpret_cast<INT_PTR>(instance);
}

TEST_F(ShellExecuteTest, NamesReachTheOpenerAsOneAbsoluteArgumentEach) {
    // Chosen for what a shell, a word splitter or an option parser would make of them: runs of
    // spaces, quotes, a leading dash, command substitution, bytes beyond ASCII and a space at the
    // end.
    const char* names[] = {
        "plain.txt",
        "with  two spaces.txt",
        "quotes \"double\" 'single' `back`.txt",
        "-rf --help",
        "$(touch pwned); echo x | cat > y.txt",
        "caf\xC3\xA9 \xE2\x82\xAC.txt",
        "trailing space ",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::wstring path = Create(name);
        // The bare name is resolved against the folder passed with it. So "-rf --help" reaches the
        // opener as the folder's path, a slash and the name, which no longer begins with a dash
        // and cannot be read as options.
        EXPECT_GT(Result(ShellExecuteW(nullptr, L"open", Utf8ToWide(name).c_str(), nullptr, Folder().c_str(),
                                       SW_SHOWNORMAL)),
                  32);
        const std::optional<Handed> handed = WhatTheOpenerGot();
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed->arguments, std::vector<std::string>{(m_dir / name).string()});
        // And an absolute path works the same.
        EXPECT_GT(Result(ShellExecuteW(nullptr, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32);
        const std::optional<Handed> again = WhatTheOpenerGot();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->arguments, std::vector<std::string>{(m_dir / name).string()});
    }
    // Had a shell read the fifth name in that folder, the substitution would have made "pwned" and
    // the redirection "y.txt".
    EXPECT_FALSE(fs::exists(m_dir / "pwned"));
    EXPECT_FALSE(fs::exists(m_dir / "y.txt"));
}

TEST_F(ShellExecuteTest, UrlsAndNetworkPathsGoAsUrls) {
    struct Case {
        const wchar_t* file;
        const char* argument;
    };
    const Case cases[] = {
        {L"https://example.invalid/a b?q=\"1\"", "https://example.invalid/a b?q=\"1\""},
        {L"mailto:someone@example.invalid?subject=Orvane 1.0",
         "mailto:someone@example.invalid?subject=Orvane 1.0"},
        {L"\\\\host\\share\\my dir\\a,b.txt", "smb://host/share/my%20dir/a%2Cb.txt"},
        {L"\\\\host\\share", "smb://host/share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_GT(Result(ShellExecuteW(nullptr, L"open", c.file, nullptr, nullptr, SW_SHOWNORMAL)), 32);
        const std::optional<Handed> handed = WhatTheOpenerGot();
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed->arguments, std::vector<std::string>{c.argument});
    }
}

TEST_F(ShellExecuteTest, FailuresAnswerTheShellsCodesAndStartNothing) {
    Create("file.txt");
    fs::create_directory(m_dir / "folder");
    struct Case {
        const wchar_t* verb;
        std::wstring file;
        const wchar_t* parameters;
        INT_PTR result;
        DWORD error;
    };
    const std::wstring folder = Folder() + L"/";
    // Where the gap lies decides the code: a missing last name in a folder that exists is a file
    // not found, a missing folder on the way is a path not found. An entry that exists but cannot
    // be served as asked (exploring a file, printing, a document with parameters) has no
    // association.
    const Case cases[] = {
        {L"open", folder + L"missing.txt", nullptr, SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
        {L"explore", folder + L"missing", nullptr, SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
        {L"open", folder + L"missing/file.txt", nullptr, SE_ERR_PNF, ERROR_PATH_NOT_FOUND},
        {L"explore", folder + L"file.txt", nullptr, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
        {L"open", L"", nullptr, SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
        {L"print", folder + L"file.txt", nullptr, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
        {L"open", folder + L"file.txt", L"--flag", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.verb) + " " + testing::PrintToString(c.file));
        // Neighbouring cases expect the same error, so it is cleared first; otherwise a call that
        // set none would pass on the one before.
        SetLastError(0);
        EXPECT_EQ(
            Result(ShellExecuteW(nullptr, c.verb, c.file.c_str(), c.parameters, nullptr, SW_SHOWNORMAL)),
            c.result);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Without the wait, an opener started by mistake might not have written its log yet and the
    // check would pass too early.
    EXPECT_TRUE(platform::shell::WaitForLaunched(std::chrono::seconds(10)));
    EXPECT_FALSE(fs::exists(Log())) << "a failed call started the opener";

    // The verb is matched whatever its case. This call also shows that the log does appear when
    // the opener runs, which gives the check above its meaning.
    EXPECT_GT(
        Result(ShellExecuteW(nullptr, L"EXPLORE", (folder + L"folder").c_str(), nullptr, nullptr, SW_SHOW)),
        32);
    ASSERT_TRUE(WhatTheOpenerGot());
}

TEST_F(ShellExecuteTest, AMissingOpenerMeansNoAssociation) {
    // Replaces the path set in SetUp with one where nothing exists. Here the failure is known
    // before the call returns, so it comes back as the call's own result.
    platform::shell::SetToolPath("xdg-open", (m_dir / "no-such-opener").string());
    SetLastError(0);
    EXPECT_EQ(
        Result(ShellExecuteW(nullptr, L"open", Create("a.txt").c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
        SE_ERR_NOASSOC);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_ASSOCIATION));
}

TEST_F(ShellExecuteTest, TheOpenerHoldsNoDescriptorOfOursAndIsReaped) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0); // inheritable on purpose
    EXPECT_GT(
        Result(ShellExecuteW(nullptr, L"open", Create("a.txt").c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
        32);
    // The pipe stays open until the opener has ended. Closed any earlier, it might not be there to
    // inherit, and the empty list expected below would prove nothing.
    const std::optional<Handed> handed = WhatTheOpenerGot();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->descriptors, std::vector<int>{});
    // Nothing is left to wait for: the launcher reaped its child.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    // ECHILD means that the process has no child at all; one still running would have given 0, and
    // one ended but not reaped its process id.
    EXPECT_EQ(errno, ECHILD);
}

// A program (an executable file) is started itself, never through a shell, with the parameters as
// its arguments and in the folder given; the opener sees none of it.
TEST_F(ShellExecuteTest, AProgramStartsWithItsArgumentsInTheFolderGiven) {
    const fs::path bin = m_dir.Path() / "bin";
    const fs::path work = m_dir.Path() / "work folder";
    const fs::path record = m_dir.Path() / "record.log";
    fs::create_directories(bin);
    fs::create_directories(work);
    // The script writes its folder on the first line and then one argument to a line, so "two
    // words" stays on one line when passed whole. The record's full path is written into the
    // script, so it lands in the same place whatever folder the script starts in.
    std::ofstream(bin / "record")
        << "#!/bin/sh\n{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << record.string()
        << "'\n";
    fs::permissions(bin / "record", fs::perms::owner_all);
    // Executable by its mode, but its content is neither a script with an interpreter line nor a
    // binary. It serves the last step of the test.
    std::ofstream(bin / "garbage") << "no program";
    fs::permissions(bin / "garbage", fs::perms::owner_all);
    // PATH holds this folder alone, so the bare name "record" can be found nowhere else.
    testsupport::ScopedVariable path{"PATH", bin.string().c_str()};
    const std::wstring workFolder = Utf8ToWide(work.string());
    const std::string current = fs::current_path().string();
    struct Case {
        const char* what;
        std::wstring file;
        const wchar_t* directory;
        std::string startedIn;
    };
    // The expected folders are canonical because the script's "pwd -P" prints its folder with
    // links resolved.
    const Case cases[] = {
        {"its path", Utf8ToWide((bin / "record").string()), workFolder.c_str(), fs::canonical(work).string()},
        {"its bare name along PATH", L"record", workFolder.c_str(), fs::canonical(work).string()},
        {"a path relative to the folder", L"../bin/record", workFolder.c_str(), fs::canonical(work).string()},
        {"no folder", L"record", nullptr, fs::canonical(current).string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The quotes group and are then dropped, which gives three arguments: "-x", "two words"
        // and "$HOME;id". A shell would have replaced the variable and run "id" as a second
        // command.
        EXPECT_GT(Result(ShellExecuteW(nullptr, nullptr, c.file.c_str(), L"-x \"two words\" $HOME;id",
                                       c.directory, SW_SHOWNORMAL)),
                  32);
        ASSERT_TRUE(platform::shell::WaitForLaunched(std::chrono::seconds(10)));
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<std::string>{c.startedIn, "-x", "two words", "$HOME;id"}));
        // Otherwise a next case that started nothing would read this record and pass.
        fs::remove(record);
    }
    EXPECT_FALSE(fs::exists(Log())) << "the opener ran";

    struct Failing {
        const char* what;
        std::wstring file;
        const wchar_t* directory;
        INT_PTR result;
        DWORD error;
    };
    const std::wstring missing = Utf8ToWide((m_dir.Path() / "missing").string());
    const Failing failing[] = {
        {"a folder that is not there", L"record", missing.c_str(), SE_ERR_PNF, ERROR_PATH_NOT_FOUND},
    };
    for (const Failing& c : failing) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_EQ(
            Result(ShellExecuteW(nullptr, nullptr, c.file.c_str(), nullptr, c.directory, SW_SHOWNORMAL)),
            c.result);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(platform::shell::WaitForLaunched(std::chrono::seconds(10)));
    // The last record was removed in the loop above, so one found here would mean that the program
    // ran in some other folder than the one asked for.
    EXPECT_FALSE(fs::exists(record));

    // A document marked executable, as every file of a share or another system's disk may be, is
    // opened as a document.
    const std::string document = (bin / "garbage").string();
    EXPECT_GT(Result(ShellExecuteW(nullptr, nullptr, Utf8ToWide(document).c_str(), nullptr, nullptr,
                                   SW_SHOWNORMAL)),
              32);
    const std::optional<Handed> handed = WhatTheOpenerGot();
    ASSERT_TRUE(handed.has_value()) << "the document did not reach the opener";
    EXPECT_EQ(handed->arguments, (std::vector<std::string>{document}));
}

// The opener starts and the call returns; how it then ends comes to the owner window as a posted
// failure, told once, with the opener's status and the first line it wrote to its standard error;
// an opener that succeeded posts nothing. Its standard error is kept small whatever it writes.
TEST_F(ShellExecuteTest, AnOpenerThatFailsAfterItStartedIsPostedToTheOwner) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"ShellExecuteTestOwner";
    RegisterClassW(&wc); // a later run finds it registered
    const HWND owner = CreateWindowExW(0, wc.lpszClassName, L"Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    const std::wstring file = Create("a.xyz");
    // The status is the exit code, or 128 plus the signal's number: SIGTERM is 15, so 143. The
    // error line ends before "\r\n" and leaves out the second line. An empty line in an expected
    // failure means that its text is not compared, just its length.
    const struct {
        const char* body;
        std::optional<platform::shell::OpenerFailure> posted;
    } cases[] = {
        {"echo opened >&2; exit 0", std::nullopt},
        {"printf 'no application for it\\r\\nsecond line\\n' >&2; exit 3",
         platform::shell::OpenerFailure{file, 3, L"no application for it"}},
        {"head -c 100000 /dev/zero | tr '\\0' x >&2; exit 4", platform::shell::OpenerFailure{file, 4, L""}},
        {"kill -TERM $$", platform::shell::OpenerFailure{file, 128 + SIGTERM, L""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const fs::path script = m_dir.Path() / "opener.sh";
        std::ofstream(script) << "#!/bin/sh\n" << c.body << "\n";
        fs::permissions(script, fs::perms::owner_all);
        platform::shell::SetToolPath("xdg-open", script.string());
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.hwnd = owner;
        info.lpFile = file.c_str();
        // True for the failing openers as well: the call reports that the opener started, and its
        // end is not known yet.
        ASSERT_TRUE(ShellExecuteExW(&info));
        // PeekMessageW does not wait, so the failure must have been posted by the time this
        // returns.
        ASSERT_TRUE(platform::shell::WaitForLaunched(std::chrono::seconds(10)));
        MSG msg{};
        std::optional<platform::shell::OpenerFailure> posted;
        if (PeekMessageW(&msg, owner, platform::shell::OpenerFailedMessage(),
                         platform::shell::OpenerFailedMessage(), PM_REMOVE)) {
            // The message carries just a key in wParam; the failure itself is kept aside until it
            // is taken, and a second take with the same key finds nothing.
            posted = platform::shell::TakeOpenerFailure(msg.wParam);
            EXPECT_EQ(platform::shell::TakeOpenerFailure(msg.wParam), std::nullopt) << "taken twice";
        }
        // Fatal, because the code below reads c.posted whenever something was posted.
        ASSERT_EQ(posted.has_value(), c.posted.has_value());
        if (posted) {
            EXPECT_EQ(posted->file, c.posted->file);
            EXPECT_EQ(posted->status, c.posted->status);
            // 100,000 bytes without a line end: kept only as far as the room for a first line.
            EXPECT_LE(posted->errorLine.size(), 4096u);
            if (!c.posted->errorLine.empty()) {
                EXPECT_EQ(posted->errorLine, c.posted->errorLine);
            }
        }
    }
    DestroyWindow(owner);
}

TEST_F(ShellExecuteTest, AStructureOfAnotherSizeIsRefused) {
    SHELLEXECUTEINFOW info{};
    // Four bytes short, while the file named exists, so it is the size that the call refuses.
    info.cbSize = sizeof info - 4;
    info.lpFile = L"/";
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExW(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(ShellExecuteExW(nullptr));
}

} // namespace

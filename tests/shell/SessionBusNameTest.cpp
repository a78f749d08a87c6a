// The properties of an entry asked of the desktop's file manager over the session bus, only when
// the file manager is on it: on a bus the test starts, the fake file manager gets the entry's URI
// through the real bus client; with no bus, or none owning the name, nothing is started and the
// caller hears there is no one to show them (and shows them itself).

#include "platform/shell/SessionBusName.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"
#include "platform/shell/Launcher.h"
#include "platform/shell/ShellApi.h"
#include "platform/user/WinUser.h"
#include "tests/shell/SessionBusFixture.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The shell asked for the properties of the entry: whether it started a program, and the error.
std::pair<BOOL, DWORD> AskProperties(const std::wstring& path) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.lpVerb = L"properties";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    SetLastError(0);
    const BOOL started = ShellExecuteExW(&info);
    return {started, GetLastError()};
}

class SessionBusNameTest : public testing::Test {
protected:
    std::wstring Entry() {
        std::ofstream(m_dir / "a, b.txt") << "x";
        return platform::text::Utf8ToWide((m_dir / "a, b.txt").string());
    }
    testsupport::TempDir m_dir;
};

TEST_F(SessionBusNameTest, WithoutABusNoOneIsAskedAndTheCallerHearsSo) {
    const testsupport::ScopedVariable noBus("DBUS_SESSION_BUS_ADDRESS",
                                            ("unix:path=" + (m_dir / "no-bus").string()).c_str());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(platform::shell::SessionBusNameHasOwner("org.freedesktop.FileManager1", 1s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(AskProperties(Entry()), std::make_pair(FALSE, static_cast<DWORD>(ERROR_NO_ASSOCIATION)));
    EXPECT_TRUE(platform::shell::WaitForLaunched(5s));
}

TEST_F(SessionBusNameTest, OnABusWithoutTheFileManagerNoOneIsAsked) {
    shelltest::SessionBusFixture bus;
    ASSERT_FALSE(bus.Address().empty()) << "the test's bus did not start";
    EXPECT_TRUE(platform::shell::SessionBusNameHasOwner("org.freedesktop.DBus", 1s));
    EXPECT_FALSE(platform::shell::SessionBusNameHasOwner("org.freedesktop.FileManager1", 1s));
    EXPECT_EQ(AskProperties(Entry()), std::make_pair(FALSE, static_cast<DWORD>(ERROR_NO_ASSOCIATION)));
}

TEST_F(SessionBusNameTest, TheFileManagerOnTheBusGetsTheEntrysUri) {
    shelltest::SessionBusFixture bus;
    ASSERT_FALSE(bus.Address().empty()) << "the test's bus did not start";
    const fs::path log = m_dir / "calls.log";
    ASSERT_TRUE(bus.StartFileManager(ORVANE_FAKE_FILE_MANAGER, log)) << "the fake file manager took no name";
    EXPECT_EQ(AskProperties(Entry()).first, TRUE);
    ASSERT_TRUE(platform::shell::WaitForLaunched(10s)) << "the bus client did not end";
    std::string calls;
    testsupport::WaitUntil(
        [&] {
            std::ifstream in(log);
            calls.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return !calls.empty();
        },
        5s);
    // One call, the comma and the space escaped, so the array of URIs holds one.
    EXPECT_EQ(calls, "file://" + m_dir.Path().string() + "/a%2C%20b.txt|\n");
}

} // namespace

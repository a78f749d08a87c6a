// The suite run from inside a desktop session leaves that session alone. The test makes a display,
// a session bus, a sound server's socket and a home with settings to stand for the user's, names
// them the way a desktop session does, and runs the suite's X11, tray and settings tests under them:
// no test connects to any of them, and the home holds what it held.

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A Unix stream socket that listens and never answers: a client that connects stays in its queue,
// where Connected() finds it, even after the client has gone.
class Listener {
public:
    // A socket at the path, or in the abstract namespace when abstract.
    Listener(const std::string& name, bool abstract) {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        if (m_socket < 0 || name.size() + offset >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path + offset, name.data(), name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() +
                                                   (abstract ? 0 : 1));
        m_listening = ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                      ::listen(m_socket, 64) == 0;
        if (m_listening && !abstract)
            m_path = name;
    }
    ~Listener() {
        if (m_socket >= 0)
            ::close(m_socket);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool Listening() const { return m_listening; }
    bool Connected() const {
        const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return false;
        ::close(client);
        return true;
    }

private:
    int m_socket = -1;
    bool m_listening = false;
    std::string m_path;
};

// An X display that stands for the user's: its number taken with the lock file an X server makes,
// so that the tests' own servers pass it over, and its sockets listening where clients look.
class StandInDisplay {
public:
    StandInDisplay() {
        for (int number = 700; number < 800 && m_name.empty(); ++number) {
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
            if (fd < 0)
                continue;
            char pid[16];
            const int length = std::snprintf(pid, sizeof(pid), "%10d\n", static_cast<int>(::getpid()));
            const bool written = ::write(fd, pid, static_cast<size_t>(length)) == length;
            ::close(fd);
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            fs::create_directories("/tmp/.X11-unix");
            m_sockets.push_back(std::make_unique<Listener>(socket, true));
            m_sockets.push_back(std::make_unique<Listener>(socket, false));
            if (written && m_sockets[0]->Listening() && m_sockets[1]->Listening()) {
                m_lock = lock;
                m_name = ":" + std::to_string(number);
            } else {
                m_sockets.clear();
                ::unlink(lock.c_str());
            }
        }
    }
    ~StandInDisplay() {
        m_sockets.clear();
        if (!m_lock.empty())
            ::unlink(m_lock.c_str());
    }

    // Empty when no display number was free.
    const std::string& Name() const { return m_name; }
    bool Connected() const {
        bool connected = false;
        for (const auto& socket : m_sockets)
            connected = socket->Connected() || connected;
        return connected;
    }

private:
    std::vector<std::unique_ptr<Listener>> m_sockets;
    std::string m_lock, m_name;
};

// Every file and folder below the root, with its size, time of change and contents.
std::map<fs::path, std::string> Snapshot(const fs::path& root) {
    std::map<fs::path, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string facts = std::to_string(entry.last_write_time().time_since_epoch().count());
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            facts += ":" + std::string(std::istreambuf_iterator<char>(file), {});
        }
        entries[fs::relative(entry.path(), root)] = facts;
    }
    return entries;
}

struct SuitePart {
    const char* binary;
    const char* filter;
};

TEST(SessionSafetyTest, TheSuitesX11TrayAndSettingsTestsLeaveTheUsersSessionAlone) {
    StandInDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no display number from :700 to :799 was free";
    testsupport::TempDir session;
    const fs::path home = session / "home";
    const fs::path runtime = session / "runtime";
    fs::create_directories(home / ".config" / "orvane");
    fs::create_directories(runtime / "pulse");
    std::ofstream(home / ".config" / "orvane" / "registry.db", std::ios::binary) << "the user's own settings";
    std::ofstream(home / ".config" / "orvane" / "orvane.ini") << "[Window]\nMaximised=1\n";
    Listener bus((session / "bus").string(), false);
    Listener runtimeBus((runtime / "bus").string(), false);
    Listener sound((runtime / "pulse" / "native").string(), false);
    ASSERT_TRUE(bus.Listening() && runtimeBus.Listening() && sound.Listening());
    const auto before = Snapshot(home);

    testsupport::ProcessOptions options;
    options.environment = {"DISPLAY=" + display.Name(),
                           "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (session / "bus").string(),
                           "HOME=" + home.string(),
                           "XDG_CONFIG_HOME=" + (home / ".config").string(),
                           "XDG_RUNTIME_DIR=" + runtime.string(),
                           "PULSE_SERVER=unix:" + (runtime / "pulse" / "native").string()};
    const SuitePart parts[] = {
        {ORVANE_DISPLAY_TESTS, "X11*:StatusNotifierTray*:DesktopSound*"},
        {ORVANE_SHELL_TESTS, "*NotifyIcon*:SessionBusName*"},
        {ORVANE_REGISTRY_TESTS, "*"},
        {ORVANE_APP_TESTS, "MainFrameTest.TheNotificationIcon*:MainFrameTest.TheTraySettings*:Orvane2App*"},
    };
    // The parts run side by side, each as long as it needs: on a loaded machine the display's X11
    // tests alone outlast any fixed time that held at rest. The bound below only ends a part that
    // hangs, inside the test's own time-out. Each part's output stays in the build folder.
    std::vector<testsupport::ChildProcess> running;
    std::vector<std::string> logs;
    for (const SuitePart& part : parts) {
        logs.push_back(
            (fs::current_path() / ("session-" + fs::path(part.binary).filename().string() + ".log"))
                .string());
        fs::remove(logs.back());
        options.logPath = logs.back();
        running.emplace_back(
            std::vector<std::string>{part.binary, std::string("--gtest_filter=") + part.filter}, options);
    }
    const auto hung = std::chrono::steady_clock::now() + 840s;
    for (std::size_t i = 0; i < running.size(); ++i) {
        const auto patience = std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                hung - std::chrono::steady_clock::now()));
        EXPECT_EQ(running[i].Wait(patience), std::optional<int>(0))
            << parts[i].binary << " failed under the stand-in session; see " << logs[i];
    }
    running.clear();

    EXPECT_FALSE(display.Connected()) << "a test connected to the user's display";
    EXPECT_FALSE(bus.Connected()) << "a test connected to the user's session bus";
    EXPECT_FALSE(runtimeBus.Connected()) << "a test connected to the user's bus in the runtime folder";
    EXPECT_FALSE(sound.Connected()) << "a test connected to the user's sound server";
    EXPECT_EQ(Snapshot(home), before) << "a test changed the user's home";
}

} // namespace

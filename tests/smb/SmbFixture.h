#pragma once
// The fixture of the tests against the loopback Samba server that scripts/test starts: installs
// the SMB network with the helper built beside the tests, and fails with a clear message when no
// server runs.

#include "platform/base/WinError.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/LastError.h"
#include "platform/net/SmbNetwork.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace smbtest {

using namespace std::chrono_literals;

// What a failure against a refused or unknown address may cost at most: well below a TCP time-out,
// with room for a sanitized helper starting on a loaded machine.
constexpr auto kFailFast = 8s;

// The program's options but for the helper built beside the tests and a longer time-out.
inline platform::net::HelperPoolOptions HelperOptions() {
    platform::net::HelperPoolOptions options{
        ORVANE_SMB_HELPER_PATH, {}, std::chrono::milliseconds(10000), 8, true};
    options.openingConnections = platform::net::kOpeningConnections;
    return options;
}

class SmbTest : public testing::Test {
protected:
    void SetUp() override {
        const char* port = std::getenv("ORVANE_SMB_PORT");
        const char* share = std::getenv("ORVANE_SMB_SHARE_DIR");
        ASSERT_TRUE(port && share)
            << "No Samba test server: ORVANE_SMB_PORT and ORVANE_SMB_SHARE_DIR are unset. "
               "Run the smb tests through scripts/test, which starts one with "
               "scripts/smb-server.";
        m_shareDir = share;
        ASSERT_TRUE(std::filesystem::is_directory(m_shareDir / "music"))
            << "The Samba test share " << m_shareDir << " lacks its test tree";
        platform::net::InstallSmbNetwork(HelperOptions());
    }
    void TearDown() override {
        platform::net::UninstallSmbNetwork();
        if (!m_ownDir.empty())
            std::filesystem::remove_all(m_ownDir);
    }

    // A folder of this test's own in the share, for files it makes: (local path, UNC path).
    std::pair<std::filesystem::path, std::wstring> OwnFolder() {
        const std::string name = std::string("t-") +
                                 testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                 std::to_string(::getpid());
        m_ownDir = m_shareDir / name;
        std::filesystem::create_directories(m_ownDir);
        std::filesystem::permissions(m_ownDir, std::filesystem::perms(0755));
        return {m_ownDir, L"\\\\127.0.0.1\\share\\" + std::wstring(name.begin(), name.end())};
    }

    std::filesystem::path m_shareDir;

private:
    std::filesystem::path m_ownDir;
};

// The processes whose parent is the one given, as /proc tells them now.
inline std::set<pid_t> ChildrenOf(pid_t parent) {
    std::set<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
        if (pid <= 0)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The parent is the second field after the name, which ends with the last ')'.
        const std::size_t nameEnd = line.rfind(')');
        pid_t ppid = 0;
        char state = 0;
        if (nameEnd != std::string::npos &&
            std::sscanf(line.c_str() + nameEnd + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            children.insert(pid);
    }
    return children;
}

// Every entry a pattern lists, or the error that ended the listing early.
inline std::vector<WIN32_FIND_DATAW> FindAll(const std::wstring& pattern, DWORD& error) {
    std::vector<WIN32_FIND_DATAW> found;
    WIN32_FIND_DATAW data;
    HANDLE handle = FindFirstFileW(pattern.c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return found;
    }
    do
        found.push_back(data);
    while (FindNextFileW(handle, &data));
    error = GetLastError() == ERROR_NO_MORE_FILES ? NO_ERROR : GetLastError();
    FindClose(handle);
    return found;
}

// Points the SMB network at another port of 127.0.0.1 for as long as it lives; the network is
// installed anew on that port and, at the end, on the port before.
class SmbPortOverride {
public:
    explicit SmbPortOverride(unsigned port) {
        if (const char* saved = std::getenv("ORVANE_SMB_PORT"))
            m_saved = saved;
        ::setenv("ORVANE_SMB_PORT", std::to_string(port).c_str(), 1);
        platform::net::InstallSmbNetwork(HelperOptions());
        // As the program does once its window shows: loading the SMB library is not part of what
        // the tests time, and takes seconds for a sanitized helper on a loaded machine.
        platform::net::StartSmbHelpers();
    }
    ~SmbPortOverride() {
        platform::net::UninstallSmbNetwork();
        if (m_saved.empty())
            ::unsetenv("ORVANE_SMB_PORT");
        else
            ::setenv("ORVANE_SMB_PORT", m_saved.c_str(), 1);
    }
    SmbPortOverride(const SmbPortOverride&) = delete;
    SmbPortOverride& operator=(const SmbPortOverride&) = delete;

private:
    std::string m_saved;
};

// A listening socket on 127.0.0.1 that the kernel completes connections to; with hangUp, a thread
// accepts each one and closes it at once.
class LoopbackListener {
public:
    explicit LoopbackListener(bool hangUp) {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_socket, 64) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        if (hangUp)
            m_acceptor = std::thread([this] {
                while (!m_stop) {
                    const int client = ::accept(m_socket, nullptr, nullptr);
                    if (client >= 0)
                        ::close(client);
                }
            });
    }
    ~LoopbackListener() {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        if (m_acceptor.joinable())
            m_acceptor.join();
        ::close(m_socket);
    }
    unsigned Port() const { return m_port; }

private:
    int m_socket = -1;
    unsigned m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
};

// A port on 127.0.0.1 that nothing listens on right now.
inline unsigned FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    unsigned port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

// The servers of a test's own serve folder listings only, so they start without the share
// listing's helpers, which cost seconds of each test.
inline int ServerScript(const char* action, unsigned port, const std::filesystem::path& dir) {
    const std::string command = "ORVANE_SMB_FOLDERS_ONLY=1 ORVANE_SMB_PORT=" + std::to_string(port) +
                                " '" ORVANE_SOURCE_DIR "/scripts/smb-server' " + action + " '" +
                                dir.string() + "'";
    return std::system(command.c_str());
}

// A second Samba server of the test's own, on a free port of 127.0.0.1, stopped at the latest
// when the object ends.
class OwnServer {
public:
    OwnServer() : m_port(FreePort()) {
        m_started = m_port != 0 && ServerScript("start", m_port, m_dir.Path()) == 0;
    }
    ~OwnServer() { Stop(); }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    bool Started() const { return m_started; }
    unsigned Port() const { return m_port; }
    std::filesystem::path Share() const { return m_dir.Path() / "share"; }
    // The process group of the server and every process it started for its connections.
    pid_t Group() const {
        std::ifstream file(m_dir.Path() / "smbd.pid");
        pid_t group = 0;
        file >> group;
        return group;
    }
    // Makes a folder of files in the share: (folder name, file count).
    void MakeTree(const std::string& top, int folders, int files) const {
        for (int d = 0; d < folders; ++d) {
            const auto folder = Share() / top / ("d" + std::to_string(d));
            std::filesystem::create_directories(folder);
            for (int f = 0; f < files; ++f)
                std::ofstream(folder / ("f" + std::to_string(f) + ".txt")) << f;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Share() / top))
            std::filesystem::permissions(entry.path(), std::filesystem::perms(0755));
        std::filesystem::permissions(Share() / top, std::filesystem::perms(0755));
    }
    bool Stop() {
        if (!m_started)
            return true;
        m_started = false;
        return ServerScript("stop", m_port, m_dir.Path()) == 0;
    }

private:
    testsupport::TempDir m_dir;
    unsigned m_port;
    bool m_started = false;
};

} // namespace smbtest

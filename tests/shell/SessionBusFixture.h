#pragma once
// A session bus of the test's own: a dbus-daemon on a socket in the test's folder, made the
// process's session bus for the test's life, and on it, when asked, the fake file manager, which
// records the properties calls it gets. Every wait is bounded polling; both programs are ended by
// their process ids when the object goes, and the bus address the process had comes back.

#include "platform/shell/SessionBusName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace shelltest {

class SessionBusFixture {
public:
    explicit SessionBusFixture(const std::filesystem::path& folder) : m_socket(folder / "bus") {
        if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            m_previous = previous;
        const std::string address = "unix:path=" + m_socket.string();
        m_daemon = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address});
        for (int i = 0; i < 250 && m_daemon > 0 && !std::filesystem::exists(m_socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::filesystem::exists(m_socket))
            m_address = address;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~SessionBusFixture() {
        for (const pid_t pid : {m_fileManager, m_daemon})
            if (pid > 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        if (m_previous)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", m_previous->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    SessionBusFixture(const SessionBusFixture&) = delete;
    SessionBusFixture& operator=(const SessionBusFixture&) = delete;

    // Empty when the bus did not come up.
    const std::string& Address() const { return m_address; }

    // The fake file manager starts and takes its name; true once the bus says it owns it.
    bool StartFileManager(const std::string& program, const std::filesystem::path& log) {
        m_fileManager = Spawn({program, log.string()});
        for (int i = 0; i < 250 && m_fileManager > 0; ++i) {
            if (platform::shell::SessionBusNameHasOwner("org.freedesktop.FileManager1",
                                                        std::chrono::seconds(1)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

private:
    // The program found on PATH, started with the arguments; -1 when it could not be.
    static pid_t Spawn(const std::vector<std::string>& arguments) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    std::filesystem::path m_socket;
    std::string m_address;
    std::optional<std::string> m_previous;
    pid_t m_daemon = -1;
    pid_t m_fileManager = -1;
};

} // namespace shelltest

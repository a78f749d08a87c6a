#pragma once
// The desktop's opener replaced, for one test, by the fake opener of tests/shell, which writes the
// arguments it was handed into the test's folder; or by a program that does not exist, which the
// shell reports as no application for the target. The test waits for the launched children
// themselves, with a limit, never for the clock.

#include "platform/shell/Launcher.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

class FakeOpener {
public:
    // Also in place of the session bus's sender, which asks the file manager for properties; the
    // bus's address the test may change comes back afterwards.
    FakeOpener() {
        ::setenv("ORVANE_FAKE_OPENER_LOG", Log().c_str(), 1);
        platform::shell::SetToolPath("xdg-open", ORVANE_FAKE_OPENER);
        platform::shell::SetToolPath("dbus-send", ORVANE_FAKE_OPENER);
        if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            m_bus = bus;
    }
    ~FakeOpener() {
        EXPECT_TRUE(platform::shell::WaitForLaunched(std::chrono::seconds(10)));
        platform::shell::SetToolPath("xdg-open", "");
        platform::shell::SetToolPath("dbus-send", "");
        ::unsetenv("ORVANE_FAKE_OPENER_LOG");
        if (m_bus)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", m_bus->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // From now on nothing can open anything.
    void Break() { platform::shell::SetToolPath("xdg-open", (m_dir / "no-such-opener").string()); }

    // From now on the opener starts, waits until Release() (10 s at most), writes the line (if any)
    // to its standard error and ends with the status: 0 for an entry opened, another for one it
    // could not open.
    void EndWith(int status, const std::string& errorLine) {
        const std::filesystem::path script = m_dir / "ending-opener";
        const std::string release = (m_dir / "released").string();
        std::filesystem::remove(release);
        std::ofstream(script) << "#!/bin/sh\n"
                              << "i=0\n"
                              << "while [ ! -e '" << release
                              << "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n"
                              << (errorLine.empty() ? "" : "echo '" + errorLine + "' >&2\n") << "exit "
                              << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        platform::shell::SetToolPath("xdg-open", script.string());
    }
    void Release() { std::ofstream((m_dir / "released").string()); }

    // The arguments of the last opener that ran, once every launched one has ended; none when
    // none ran since the last call.
    std::optional<std::vector<std::string>> Opened() {
        if (!platform::shell::WaitForLaunched(std::chrono::seconds(10)))
            return std::nullopt;
        std::ifstream in(Log(), std::ios::binary);
        if (!in)
            return std::nullopt;
        const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::filesystem::remove(Log());
        std::vector<std::string> arguments;
        std::size_t at = 0;
        for (std::size_t end; (end = record.find('\0', at)) != std::string::npos; at = end + 1)
            arguments.push_back(record.substr(at, end - at));
        return arguments;
    }

private:
    std::string Log() const { return (m_dir / "opener.log").string(); }

    testsupport::TempDir m_dir;
    std::optional<std::string> m_bus;
};

} // namespace apptest

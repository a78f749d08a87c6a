#include "platform/net/SmbNetwork.h"
#include "platform/base/WinError.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/LastError.h"
#include "platform/net/ForkServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void MakeFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    testsupport::WriteFile(path, {'#', '!'});
}

// The program finds its helper beside itself in a build folder and in libexec/orvane/ once
// installed; with neither, the path beside it is the one a failure names.
TEST(SmbNetworkTest, TheHelperIsFoundWhereTheBuildOrAnInstallationPutsIt) {
    const struct {
        const char* name;
        bool beside;
        bool installed;
        const char* expected; // relative to the prefix
    } cases[] = {
        {"build folder", true, false, "bin/orvane-smb-helper"},
        {"installed", false, true, "libexec/orvane/orvane-smb-helper"},
        {"both: the one beside wins", true, true, "bin/orvane-smb-helper"},
        {"neither", false, false, "bin/orvane-smb-helper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir prefix;
        MakeFile(prefix / "bin/orvane");
        if (c.beside) {
            MakeFile(prefix / "bin/orvane-smb-helper");
        }
        if (c.installed) {
            MakeFile(prefix / "libexec/orvane/orvane-smb-helper");
        }
        EXPECT_EQ(platform::net::HelperPathFor((prefix / "bin/orvane").string()),
                  (prefix / c.expected).string());
    }
}

// The living processes this one started whose command line asks for the fork server.
int ForkServersRunning() {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t nameEnd = line.rfind(')');
        char state = 0;
        pid_t parent = 0;
        if (nameEnd == std::string::npos ||
            std::sscanf(line.c_str() + nameEnd + 1, " %c %d", &state, &parent) != 2 || parent != ::getpid() ||
            state == 'Z')
            continue;
        std::ifstream cmdline(entry.path() / "cmdline");
        const std::string arguments{std::istreambuf_iterator<char>(cmdline),
                                    std::istreambuf_iterator<char>()};
        if (arguments.find(platform::net::ForkServer::kArgument) != std::string::npos)
            ++count;
    }
    return count;
}

// Installing the network starts no helper: the SMB library it loads would cost the program's
// start more than its whole first picture. The helpers start when the program asks for them, once
// however often it asks, or else with the first request that needs one.
TEST(SmbNetworkTest, TheHelpersStartWhenAskedOrWithTheFirstRequestNeverAtInstall) {
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked for" : "first request");
        platform::net::HelperPoolOptions options{ORVANE_FAKE_SMB_HELPER, {"answer"}, 5s};
        options.forkServer = true;
        platform::net::InstallSmbNetwork(options);
        EXPECT_EQ(ForkServersRunning(), 0) << "a helper started with the network's installation";
        if (asked) {
            platform::net::StartSmbHelpers();
            platform::net::StartSmbHelpers();
            EXPECT_EQ(ForkServersRunning(), 1);
        }
        // The stand-in lists nothing, so the share's listing is empty.
        WIN32_FIND_DATAW found{};
        EXPECT_EQ(FindFirstFileW(LR"(\\server\share\*)", &found), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(ForkServersRunning(), 1);
        platform::net::UninstallSmbNetwork();
        EXPECT_EQ(ForkServersRunning(), 0) << "the helpers outlived the network";
    }
}

} // namespace

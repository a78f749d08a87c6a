#include "platform/net/SmbNetwork.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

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

} // namespace

#include "tests/support/main/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSessionVariables[] = {"DISPLAY",        "XAUTHORITY",   "WAYLAND_DISPLAY",
                                             "XMODIFIERS",     "PULSE_SERVER", "ORVANE_REGISTRY_DIR",
                                             "SESSION_MANAGER"};

struct OwnFolder {
    const char* variable;
    const char* name;
};
constexpr OwnFolder kOwnFolders[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_CACHE_HOME", "cache"},
    {"XDG_STATE_HOME", "state"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

// The SMB client's own configuration, which it reads from the home: it reaches nothing beyond
// loopback. No NetBIOS (the network neighbourhood's broadcasts and name queries), names resolved
// from the hosts file of the client's own alone (the tests' servers are addresses), and only the
// loopback interface. A search of the whole network, ticked by default, sent broadcasts to every
// interface of the machine.
constexpr const char* kSmbClientConfiguration = "[global]\n"
                                                "    disable netbios = yes\n"
                                                "    name resolve order = lmhosts\n"
                                                "    interfaces = lo\n"
                                                "    bind interfaces only = yes\n";

fs::path g_session;
pid_t g_owner = -1;

void RemoveSession() {
    // A child that a test forked and that ends through exit() comes here too: the folders are its
    // parent's, who still uses them.
    if (::getpid() != g_owner)
        return;
    std::error_code ignored;
    fs::remove_all(g_session, ignored);
}

void MakeOwnSession() {
    std::string pattern = (fs::temp_directory_path() / "orvane-test-session-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("tests: cannot create the test process's own session folder from " +
                                 pattern);
    g_session = pattern;
    g_owner = ::getpid();
    std::atexit(RemoveSession);
    for (const char* variable : kSessionVariables)
        ::unsetenv(variable);
    for (const OwnFolder& folder : kOwnFolders) {
        const fs::path path = g_session / folder.name;
        fs::create_directory(path);
        fs::permissions(path, fs::perms::owner_all);
        ::setenv(folder.variable, path.c_str(), 1);
    }
    fs::create_directory(g_session / "home" / ".smb");
    std::ofstream(g_session / "home" / ".smb" / "smb.conf") << kSmbClientConfiguration;
    // An address where no bus listens, rather than none: without one the program would look for the
    // user's bus where the desktop keeps it.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (g_session / "no-session-bus").string()).c_str(), 1);
    // Likewise a print service where none is, so that Print answers alike on a computer with printers.
    ::setenv("CUPS_SERVER", (g_session / "no-print-service").c_str(), 1);
}

} // namespace

void PrepareTestEnvironment() {
    ::setenv("FONTCONFIG_FILE", ORVANE_TEST_FONTCONFIG_FILE, 1);
    MakeOwnSession();
}

} // namespace testsupport

#include "platform/net/ForkServer.h"
#include "platform/net/helper/ServeForks.h"
#include "platform/net/helper/SmbHelper.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kServerTimeoutMs = 4000;

int Serve(platform::net::helper::SmbHelper& helper) {
    if (!helper.Ready()) {
        std::fprintf(stderr, "orvane-smb-helper: cannot create an SMB client context\n");
        return 2;
    }
    return helper.Serve(STDIN_FILENO, STDOUT_FILENO);
}

// The fork server's one context, set up before the first fork. Setting up reads the configuration,
// loads the character sets and resolves the library's calls, about as much work as a whole listing;
// done once here, every forked helper starts with it done. The context holds no connection yet, so
// each helper still makes its own.
platform::net::helper::SmbHelper& PreparedHelper() {
    static platform::net::helper::SmbHelper helper(kServerTimeoutMs);
    return helper;
}

} // namespace

int main(int argc, char** argv) {
    // A program that went away must end us, stuck or not.
    std::signal(SIGPIPE, SIG_DFL);
    if (argc > 1 && std::strcmp(argv[1], platform::net::ForkServer::kArgument) == 0) {
        PreparedHelper();
        return platform::net::helper::ServeForks(STDIN_FILENO, [] { return Serve(PreparedHelper()); });
    }
    platform::net::helper::SmbHelper helper(kServerTimeoutMs);
    return Serve(helper);
}

#include "platform/net/ForkServer.h"
#include "platform/net/helper/ServeForks.h"
#include "platform/net/helper/SmbHelper.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

int ServeHelper() {
    constexpr int kServerTimeoutMs = 4000;
    platform::net::helper::SmbHelper helper(kServerTimeoutMs);
    if (!helper.Ready()) {
        std::fprintf(stderr, "orvane-smb-helper: cannot create an SMB client context\n");
        return 2;
    }
    return helper.Serve(STDIN_FILENO, STDOUT_FILENO);
}

} // namespace

int main(int argc, char** argv) {
    // A program that went away must end us, stuck or not.
    std::signal(SIGPIPE, SIG_DFL);
    if (argc > 1 && std::strcmp(argv[1], platform::net::ForkServer::kArgument) == 0)
        return platform::net::helper::ServeForks(STDIN_FILENO, ServeHelper);
    return ServeHelper();
}

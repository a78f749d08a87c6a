#include "platform/net/helper/SmbHelper.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

int main() {
    // A program that went away must end us, stuck or not.
    std::signal(SIGPIPE, SIG_DFL);
    constexpr int kServerTimeoutMs = 4000;
    platform::net::helper::SmbHelper helper(kServerTimeoutMs);
    if (!helper.Ready()) {
        std::fprintf(stderr, "orvane-smb-helper: cannot create an SMB client context\n");
        return 2;
    }
    return helper.Serve(STDIN_FILENO, STDOUT_FILENO);
}

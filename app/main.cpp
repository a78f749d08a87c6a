// The program: its one application object, run on the X display that DISPLAY names, with the
// network's shares served by the SMB helpers built beside it.

#include "app/Orvane2App.h"
#include "platform/afx/AfxWin.h"
#include "platform/display/Display.h"
#include "platform/net/SmbNetwork.h"
#include "platform/user/DisplayInput.h"

#include <cstdio>
#include <cstdlib>

namespace {

COrvane2App theApp;

} // namespace

int main(int argc, char** argv) {
    if (!platform::user::UseDisplayFromEnvironment()) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            std::fputs("orvane: needs an X display, and DISPLAY is not set\n", stderr);
        else // the display layer has said why before
            std::fprintf(stderr,
                         "orvane: needs an X display, and the one DISPLAY names (%s) cannot be used\n",
                         display);
        return 1;
    }
    platform::net::InstallSmbNetwork();
    const int exitCode = platform::afx::RunApplication(argc, argv);
    // The X display ends here, while the window system it reports to still stands: as it ends it
    // hands what the program copied to a clipboard manager, which the end of the process could not.
    platform::display::Install(nullptr);
    platform::net::UninstallSmbNetwork();
    return exitCode;
}

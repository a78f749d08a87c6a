#include "tests/support/xvfb/WindowManagerProcess.h"

#include "tests/support/WaitUntil.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace displaytest {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

const char* const kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout><keepBorder>yes</keepBorder></theme>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>BOTTOM</bottom><left>0</left><right>0</right></margins>
</openbox_config>
)";

// The manager's check window named on the root window, or 0 while none runs.
::Window CheckWindow(::Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window window = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        count == 1) {
        window = *reinterpret_cast<const ::Window*>(data);
    }
    XFree(data);
    return window;
}

// Waits until a manager runs on the display (or none, with `running` false); false when the
// patience ran out first.
bool WaitForManager(const std::string& name, bool running) {
    ::Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) {
        return false;
    }
    const bool reached = testsupport::WaitUntil([&] { return (CheckWindow(display) != 0) == running; },
                                                kPatience, std::chrono::milliseconds(20));
    XCloseDisplay(display);
    return reached;
}

} // namespace

std::string WindowManagerProcess::Binary() {
    return testsupport::FindProgram("openbox");
}

WindowManagerProcess::WindowManagerProcess(const std::string& display) : m_display(display) {
    if (Binary().empty()) {
        m_failure = "openbox is not installed";
        return;
    }
    char folder[] = "/tmp/orvane-wm-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        m_failure = "no temporary folder for the window manager's configuration";
        return;
    }
    m_folder = folder;
    const std::string config = m_folder + "/rc.xml";
    std::string text = kConfig;
    text.replace(text.find("BOTTOM"), 6, std::to_string(kBottomMargin));
    std::ofstream(config) << text;
    testsupport::ProcessOptions options;
    options.environment = {"DISPLAY=" + display,          "HOME=" + m_folder,
                           "XDG_CONFIG_HOME=" + m_folder, "XDG_CONFIG_DIRS=" + m_folder,
                           "XDG_DATA_HOME=" + m_folder,   "PATH=/usr/bin:/bin"};
    options.ownEnvironmentOnly = true;
    m_process = testsupport::ChildProcess({"openbox", "--config-file", config}, options);
    if (!m_process.Failure().empty()) {
        m_failure = m_process.Failure();
    } else if (!WaitForManager(display, true)) {
        m_failure = "the window manager did not come up on " + display;
    }
}

WindowManagerProcess::~WindowManagerProcess() {
    Stop();
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

void WindowManagerProcess::Stop() {
    if (!m_process.Started()) {
        return;
    }
    m_process.Stop(kPatience);
    m_process = testsupport::ChildProcess();
    WaitForManager(m_display, false);
}

} // namespace displaytest

#include "tests/support/xvfb/WindowManagerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    bool reached = false;
    while (!(reached = (CheckWindow(display) != 0) == running) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
    return reached;
}

} // namespace

std::string WindowManagerProcess::Binary() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/openbox";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

WindowManagerProcess::WindowManagerProcess(const std::string& display) : m_display(display) {
    const std::string binary = Binary();
    if (binary.empty()) {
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
    // Made before the fork: the child of a threaded process may not allocate.
    const std::string displayVariable = "DISPLAY=" + display;
    const std::string home = "HOME=" + m_folder;
    const std::string configHome = "XDG_CONFIG_HOME=" + m_folder;
    const std::string configDirs = "XDG_CONFIG_DIRS=" + m_folder;
    const std::string dataHome = "XDG_DATA_HOME=" + m_folder;
    char* const arguments[] = {const_cast<char*>("openbox"), const_cast<char*>("--config-file"),
                               const_cast<char*>(config.c_str()), nullptr};
    char* const environment[] = {const_cast<char*>(displayVariable.c_str()),
                                 const_cast<char*>(home.c_str()),
                                 const_cast<char*>(configHome.c_str()),
                                 const_cast<char*>(configDirs.c_str()),
                                 const_cast<char*>(dataHome.c_str()),
                                 const_cast<char*>("PATH=/usr/bin:/bin"),
                                 nullptr};
    m_pid = fork();
    if (m_pid < 0) {
        m_failure = "the window manager could not be started";
        return;
    }
    if (m_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execve(binary.c_str(), arguments, environment);
        _exit(127);
    }
    if (!WaitForManager(display, true)) {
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
    if (m_pid <= 0) {
        return;
    }
    kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (waitpid(m_pid, nullptr, WNOHANG) != m_pid && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (std::chrono::steady_clock::now() >= deadline) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    WaitForManager(m_display, false);
}

} // namespace displaytest

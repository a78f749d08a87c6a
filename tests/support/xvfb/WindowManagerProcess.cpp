#include "tests/support/xvfb/WindowManagerProcess.h"

#include "tests/support/WaitUntil.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace displaytest {
namespace {

// How long a manager may take to come up, take the panel or end. Each wait ends as soon as what it
// waits for has happened, so the bound only tells a manager that never does: a manager coming up
// on a machine loaded by a whole suite beside a compile took more than 10 s.
constexpr auto kPatience = std::chrono::seconds(60);

const char* const kOpenboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout><keepBorder>yes</keepBorder></theme>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>BOTTOM</bottom><left>0</left><right>0</right></margins>
</openbox_config>
)";

// xfwm4's settings, as its settings daemon reads them from the configuration folder: one desktop,
// no compositing (Xvfb has no GL, and a test's screenshot reads the windows' own pixels).
const char* const kXfwm4Settings = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="workspace_count" type="int" value="1"/>
    <property name="use_compositing" type="bool" value="false"/>
  </property>
</channel>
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

// Whether the window is one of the root window's children; asked so, a window gone raises no
// error.
bool OnRoot(::Display* display, ::Window window) {
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return false;
    }
    const bool found = std::find(children, children + count, window) != children + count;
    XFree(children);
    return found;
}

// Whether a manager runs: its check window is named on the root window and still there (a manager
// that was ended by a signal leaves the name behind).
bool ManagerRuns(::Display* display) {
    const ::Window check = CheckWindow(display);
    return check != 0 && OnRoot(display, check);
}

// The bottom of the work area the manager tells, or -1 while it tells none.
long WorkAreaBottom(::Display* display) {
    const Atom workArea = XInternAtom(display, "_NET_WORKAREA", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long bottom = -1;
    if (XGetWindowProperty(display, DefaultRootWindow(display), workArea, 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        bottom = values[1] + values[3];
    }
    XFree(data);
    return bottom;
}

// Waits until the condition holds on the display; false when the patience ran out first.
bool WaitOnDisplay(const std::string& name, const std::function<bool(::Display*)>& done) {
    ::Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) {
        return false;
    }
    const bool reached =
        testsupport::WaitUntil([&] { return done(display); }, kPatience, std::chrono::milliseconds(20));
    XCloseDisplay(display);
    return reached;
}

// Waits until a manager runs on the display (or none, with `running` false).
bool WaitForManager(const std::string& name, bool running) {
    return WaitOnDisplay(name, [running](::Display* display) { return ManagerRuns(display) == running; });
}

} // namespace

const char* NameOf(WindowManagerKind kind) {
    return kind == WindowManagerKind::kXfwm4 ? "xfwm4" : "openbox";
}

std::string WindowManagerProcess::Binary(WindowManagerKind kind) {
    if (kind == WindowManagerKind::kXfwm4 && testsupport::FindProgram("dbus-daemon").empty()) {
        return {};
    }
    return testsupport::FindProgram(NameOf(kind));
}

WindowManagerProcess::WindowManagerProcess(const std::string& display, WindowManagerKind kind)
    : m_display(display), m_kind(kind) {
    if (Binary(kind).empty()) {
        m_failure = std::string(NameOf(kind)) + " is not installed";
        return;
    }
    char folder[] = "/tmp/orvane-wm-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        m_failure = "no temporary folder for the window manager's configuration";
        return;
    }
    m_folder = folder;
    testsupport::ProcessOptions options;
    options.environment = {"DISPLAY=" + display,          "HOME=" + m_folder,
                           "XDG_CONFIG_HOME=" + m_folder, "XDG_CONFIG_DIRS=" + m_folder,
                           "XDG_DATA_HOME=" + m_folder,   "XDG_CACHE_HOME=" + m_folder,
                           "PATH=/usr/bin:/bin"};
    options.ownEnvironmentOnly = true;
    m_failure = kind == WindowManagerKind::kXfwm4 ? StartXfwm4(options) : StartOpenbox(options);
    // A manager that ended is told at once rather than waited for.
    if (m_failure.empty() && !WaitOnDisplay(display, [this](::Display* server) {
            return ManagerRuns(server) || m_process.Wait(std::chrono::milliseconds(0)).has_value();
        })) {
        m_failure = std::string(NameOf(kind)) + " did not come up on " + display + " within 60 s";
    }
    if (m_failure.empty() && m_process.Wait(std::chrono::milliseconds(0)).has_value()) {
        m_failure = std::string(NameOf(kind)) + " ended as it came up on " + display;
    }
    if (m_failure.empty() && kind == WindowManagerKind::kXfwm4) {
        m_failure = ShowPanel();
    }
}

std::string WindowManagerProcess::StartOpenbox(testsupport::ProcessOptions options) {
    const std::string config = m_folder + "/rc.xml";
    std::string text = kOpenboxConfig;
    text.replace(text.find("BOTTOM"), 6, std::to_string(kBottomMargin));
    std::ofstream(config) << text;
    m_process = testsupport::ChildProcess({"openbox", "--config-file", config}, options);
    return m_process.Failure();
}

std::string WindowManagerProcess::StartXfwm4(testsupport::ProcessOptions options) {
    const auto channels = std::filesystem::path(m_folder) / "xfce4" / "xfconf" / "xfce-perchannel-xml";
    std::error_code error;
    std::filesystem::create_directories(channels, error);
    std::ofstream(channels / "xfwm4.xml") << kXfwm4Settings;

    // The bus leads a process group, so that the settings daemon it starts for xfwm4 goes with it.
    testsupport::ProcessOptions busOptions = options;
    busOptions.captureOutput = true;
    busOptions.ownGroup = true;
    m_bus = testsupport::ChildProcess({"dbus-daemon", "--session", "--address=unix:path=" + m_folder + "/bus",
                                       "--nofork", "--nopidfile", "--print-address"},
                                      busOptions);
    if (!m_bus.Failure().empty()) {
        return m_bus.Failure();
    }
    const std::string address = m_bus.ReadLine(kPatience).value_or("");
    if (address.empty()) {
        return "xfwm4's session bus did not tell its address within 10 s";
    }
    options.environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    // No accessibility bus: nothing reads it here, and it would outlive the manager.
    options.environment.push_back("NO_AT_BRIDGE=1");
    m_process = testsupport::ChildProcess({"xfwm4", "--compositor=off"}, options);
    return m_process.Failure();
}

std::string WindowManagerProcess::ShowPanel() {
    m_panel = XOpenDisplay(m_display.c_str());
    if (m_panel == nullptr) {
        return "the panel could not reach " + m_display;
    }
    const int width = DisplayWidth(m_panel, DefaultScreen(m_panel));
    const int height = DisplayHeight(m_panel, DefaultScreen(m_panel));
    const ::Window panel = XCreateSimpleWindow(m_panel, DefaultRootWindow(m_panel), 0, height - kBottomMargin,
                                               width, kBottomMargin, 0, 0, 0x404040);
    const Atom dock = XInternAtom(m_panel, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_panel, panel, XInternAtom(m_panel, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // Left, right, top, bottom, then each edge's extent along it: the bottom one across the screen.
    const long strut[12] = {0, 0, 0, kBottomMargin, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(m_panel, panel, XInternAtom(m_panel, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(m_panel, panel, XInternAtom(m_panel, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(m_panel, panel);
    XFlush(m_panel);
    if (!WaitOnDisplay(m_display, [height](::Display* display) {
            return WorkAreaBottom(display) == height - kBottomMargin;
        })) {
        return std::string(NameOf(m_kind)) + " did not leave the panel's strut out of the work area";
    }
    return {};
}

WindowManagerProcess::~WindowManagerProcess() {
    Stop();
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

void WindowManagerProcess::Stop() {
    if (m_panel != nullptr) {
        XCloseDisplay(m_panel);
        m_panel = nullptr;
    }
    if (m_process.Started()) {
        m_process.Stop(kPatience);
        m_process = testsupport::ChildProcess();
        WaitForManager(m_display, false);
    }
    m_bus.Stop(kPatience);
}

} // namespace displaytest

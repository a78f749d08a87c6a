/*
 * Plays a keyboard on the X server: keys go through XTest on the probe connection, while layouts
 * are loaded by running setxkbmap as a separate program. The constructor looks for both, and Type
 * needs an empty Failure() first, since it calls the function found there.
 */
#include "tests/support/xvfb/X11Typist.h"

#include "tests/support/ChildProcess.h"

#include <dlfcn.h>
#include <utility>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace displaytest {
namespace {

constexpr auto kSetLayoutPatience = std::chrono::seconds(20);

} // namespace

X11Typist::X11Typist(_XDisplay* probe, std::string serverName)
    : m_probe(probe), m_serverName(std::move(serverName)) {
    // Never unloaded: the extension leaves hooks on the connection that run when it closes.
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (xtest != nullptr) {
        m_fakeKey = reinterpret_cast<FakeKey>(dlsym(xtest, "XTestFakeKeyEvent"));
    }
    if (m_fakeKey == nullptr) {
        m_failure = "the XTest library (libXtst.so.6) is not installed";
    } else if (!testsupport::RunToEnd({"setxkbmap", "-version"}, kSetLayoutPatience)) {
        m_failure = "setxkbmap (x11-xkb-utils) is not installed";
    }
}

void X11Typist::Key(unsigned key, bool press) {
    // The last argument is a delay in milliseconds; CurrentTime is 0, so there is none.
    m_fakeKey(m_probe, key, press ? True : False, CurrentTime);
}

void X11Typist::Type(unsigned key, std::initializer_list<unsigned> held) {
    for (const unsigned modifier : held) {
        Key(modifier, true);
    }
    Key(key, true);
    Key(key, false);
    // Releases in reverse order: Type(26, {37, 50}) presses 37, 50 and 26, then releases 26, 50
    // and 37.
    for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
        Key(*it, false);
    }
    XSync(m_probe, False);
}

bool X11Typist::SetLayout(const std::string& layouts, const std::string& variants) {
    // setxkbmap has its own connection, so the server must finish this one's requests before the
    // layout changes.
    XSync(m_probe, False);
    return testsupport::RunToEnd(
        {"setxkbmap", "-display", m_serverName, "-layout", layouts, "-variant", variants},
        kSetLayoutPatience);
}

void X11Typist::LockGroup(unsigned group) {
    XkbLockGroup(m_probe, XkbUseCoreKbd, group);
    XSync(m_probe, False);
}

} // namespace displaytest

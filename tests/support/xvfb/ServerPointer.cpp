/*
 * Looks the XTest calls up at run time, so the tests need no link to the library; a missing
 * library or symbol leaves a null pointer, and Available must be true before any move or press.
 */
#include "tests/support/xvfb/ServerPointer.h"

#include <dlfcn.h>

#include <X11/Xlib.h>

namespace displaytest {

ServerPointer::ServerPointer(_XDisplay* probe) : m_probe(probe) {
    // Never unloaded: the extension leaves hooks on the connection that run when it closes.
    if (void* xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
        m_fakeMotion = reinterpret_cast<FakeMotion>(dlsym(xtest, "XTestFakeMotionEvent"));
        m_fakeButton = reinterpret_cast<FakeButton>(dlsym(xtest, "XTestFakeButtonEvent"));
    }
}

void ServerPointer::MoveTo(POINT at) {
    // Screen -1 means the one the pointer is on.
    m_fakeMotion(m_probe, -1, at.x, at.y, CurrentTime);
    XFlush(m_probe);
}

void ServerPointer::Button(bool press) {
    m_fakeButton(m_probe, Button1, press ? True : False, CurrentTime);
    XFlush(m_probe);
}

void ServerPointer::Click(POINT at) {
    MoveTo(at);
    Button(true);
    Button(false);
    // Unlike the flushes, this waits until the server has handled the requests.
    XSync(m_probe, False);
}

} // namespace displaytest

#pragma once
// The test's hand on an X server's pointer: moved and pressed through the XTest extension as a
// mouse moves and presses it, so that the server makes every event a real pointer makes (crossings
// and the grab a held button takes among them).

#include "platform/base/Rect.h"

struct _XDisplay;

namespace displaytest {

class ServerPointer {
public:
    explicit ServerPointer(_XDisplay* probe);

    // Whether the server's pointer can be worked: the XTest library is installed.
    bool Available() const { return m_fakeMotion != nullptr && m_fakeButton != nullptr; }

    void MoveTo(POINT at);
    // The left button.
    void Button(bool press);
    // A click of the left button at the point, sent and seen by the server.
    void Click(POINT at);

private:
    using FakeMotion = int (*)(_XDisplay*, int, int, int, unsigned long);
    using FakeButton = int (*)(_XDisplay*, unsigned, int, unsigned long);
    _XDisplay* m_probe;
    FakeMotion m_fakeMotion = nullptr;
    FakeButton m_fakeButton = nullptr;
};

} // namespace displaytest

#pragma once
// The fixture of the frame tests that work a frame of the frame tests with keys: the frame is made
// at the fixture's rectangle with the mouse out of its way, given the focus (which a frame with an
// active view hands on to it) and its queue handled; keys go through the input queue on the test
// clock, each step handled as it comes, as a hand types them. A test whose frame needs more of the
// program's loop than the queue handled through the frame's pre-translation overrides Pump.

#include "platform/user/InputDriver.h"
#include "platform/user/WinUser.h"
#include "tests/frames/FrameTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "ui/toolbars/PopupMenu.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace framestest {

template <typename Frame> class FrameKeys : public dockingtest::FrameTest<Frame> {
protected:
    explicit FrameKeys(ULONGLONG nClockStart = 7000, const CRect& rectFrame = CRect(40, 40, 760, 560))
        : dockingtest::FrameTest<Frame>(nClockStart), m_rectFrame(rectFrame) {}

    void SetUp() override {
        dockingtest::FrameTest<Frame>::SetUp();
        platform::user::input::MoveMouse(CPoint(5, 5));
        Open(Frame::Make(m_rectFrame));
    }

    // The test's frame from now on, focused with its queue handled; a frame not made fails the test.
    void Open(Frame* pFrame) {
        this->Adopt(pFrame);
        ASSERT_NE(pFrame, nullptr) << "the frame's window was not made";
        ::SetFocus(this->m_hFrame);
        Pump();
    }

    virtual void Pump() { framestest::Pump(this->m_hFrame); }

    void Type(BYTE vk) {
        platform::user::input::TypeKey(vk);
        Pump();
    }
    // Down and up as two steps, for a key that acts on its own (Alt, F10).
    void Tap(BYTE vk) {
        platform::user::input::PressKey(vk);
        Pump();
        platform::user::input::ReleaseKey(vk);
        Pump();
    }
    // The modifiers held down while the key is typed.
    void With(std::initializer_list<BYTE> modifiers, BYTE vk) {
        for (const BYTE modifier : modifiers)
            platform::user::input::PressKey(modifier);
        Pump();
        Type(vk);
        for (const BYTE modifier : modifiers)
            platform::user::input::ReleaseKey(modifier);
        Pump();
    }
    void AltWith(BYTE vk) { With({VK_MENU}, vk); }

    // The popup menu open now, null when none is.
    static CQXVPPopupMenu* OpenPopup() {
        CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
        return pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr ? pPopup : nullptr;
    }

    // Where the fixture makes its frame, in screen coordinates.
    const CRect m_rectFrame;
};

} // namespace framestest

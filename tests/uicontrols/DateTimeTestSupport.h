#pragma once
// What the date-time picker's tests share: a picker on the controls' test window, found part by
// part kind, clicked and typed at through the input queue.

#include "platform/afx/ScriptedUser.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "ui/controls/DateTimeCtrl.h"
#include "ui/controls/DateTimeMath.h"

#include <cstdio>
#include <string>

namespace uicontrolstest {

inline COleDateTime When(int y, int m, int d, int h = 0, int min = 0) {
    return COleDateTime(y, m, d, h, min, 0);
}

inline std::string DateText(DATE date) {
    const COleDateTime t(date);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(),
                  t.GetHour(), t.GetMinute(), t.GetSecond());
    return text;
}

class DateTimeTest : public ControlsTest {
protected:
    static constexpr UINT kPickerId = 810;

    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(m_picker.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 260, 44),
                                    &m_parent, kPickerId));
        platform::user::input::PumpUntilIdle();
    }

    // The index of the part of the kind; -1 when the row has none.
    int PartOf(int nKind) const {
        for (int i = 0; i < m_picker.GetPartCount(); ++i) {
            if (m_picker.GetPartType(i) == nKind)
                return i;
        }
        return -1;
    }
    CPoint OnScreen(const CRect& rect) const {
        CPoint point = rect.CenterPoint();
        m_picker.ClientToScreen(&point);
        return point;
    }
    // Clicks the part, which makes it current and gives the picker the focus.
    void ClickPart(int nKind) {
        const int iPart = PartOf(nKind);
        ASSERT_GE(iPart, 0) << "no part of kind " << nKind;
        ClickAt(OnScreen(m_picker.GetPartRect(iPart)));
    }
    void Key(BYTE vk) {
        platform::user::input::TypeKey(vk);
        m_user.WaitForIdle();
    }
    void Type(const wchar_t* text) {
        platform::user::input::TypeText(text);
        m_user.WaitForIdle();
    }
    std::string Shown() const { return DateText(m_picker.GetDate()); }
    // The change notifications the parent has had.
    size_t Changes() const {
        size_t count = 0;
        for (const Command& command : m_parent.commands)
            count += command == Command{kPickerId, 0} ? 1 : 0;
        return count;
    }

    CQXVPDateTimeCtrl m_picker;
    platform::afx::ScriptedUser m_user;
};

} // namespace uicontrolstest

#pragma once
// The up-down control ("msctls_updown32"): two arrows that step a position within a range,
// faster the longer an arrow is held. The parent may refuse each step (UDN_DELTAPOS) and hears
// of it after (WM_VSCROLL, or WM_HSCROLL when horizontal); a buddy window may show the number.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace platform::controls {

class UpDown {
public:
    UpDown(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Steps as the up (or down) arrow does; the buddy's arrow keys come here.
    void Step(bool up);

private:
    DWORD Style() const;
    HWND SetBuddy(HWND buddy);
    void AlignToBuddy();
    void ShowInBuddy() const;
    std::wstring Format(int value) const;
    // The number the buddy shows, if it is one.
    bool ReadBuddy(int& value) const;
    int Clamp(int pos) const;
    LRESULT GetPos(bool* error);
    int SetPos(int pos);
    // The increment for how long the arrow has been held.
    int Increment() const;

    void OnButtonDown(POINT pt);
    void OnButtonUp();
    void Paint();

    HWND m_hwnd;
    HWND m_buddy = nullptr;
    int m_lower = 100; // by default up goes down: the range runs from 100 to 0
    int m_upper = 0;
    int m_pos = 0;
    int m_base = 10;
    std::vector<UDACCEL> m_accel{{0, 1}, {2, 5}, {5, 20}};
    // The arrow held down, and since when.
    enum class Held { None, Up, Down };
    Held m_held = Held::None;
    ULONGLONG m_heldSince = 0;
};

} // namespace platform::controls

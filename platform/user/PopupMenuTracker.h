#pragma once
// The modal loop behind TrackPopupMenu and the menu bar: a stack of open popups, each in a
// window of class "#32768", driven by the keys and mouse messages the thread retrieves. One
// tracker at a time runs on a thread.

#include "platform/user/PopupMenuLayout.h"

#include <vector>

namespace platform::user {

class PopupMenuTracker {
public:
    // flags are TPM_* bits; with a bar, the tracker starts on the window's menu bar.
    PopupMenuTracker(HWND owner, UINT flags);
    ~PopupMenuTracker();
    PopupMenuTracker(const PopupMenuTracker&) = delete;
    PopupMenuTracker& operator=(const PopupMenuTracker&) = delete;

    // The tracker running on the calling thread, or null.
    static PopupMenuTracker* Current();

    // Shows the popup and runs the loop; the chosen command, or 0.
    UINT TrackPopup(HMENU menu, const RECT& place);
    // Tracks the owner's menu bar from bar item `item`, its popup open or not; the keyboard
    // opens a popup with its first item selected, the mouse without.
    UINT TrackBar(HMENU bar, int item, bool open, bool selectFirst);
    // Sends what showing the menu sends, then ends with `answer` chosen, without a loop.
    UINT Answer(HMENU menu, UINT answer);
    void End() { m_done = true; }
    // Where an item of an open popup is on the screen; empty when the menu is not open.
    RECT ItemScreenRect(HMENU menu, int item) const;
    void Paint(HWND popup);

private:
    struct Level {
        HMENU menu = nullptr;
        HWND window = nullptr;
        std::vector<PopupItemLook> items;
        PopupLayout layout;
        int selected = -1;
    };

    void Notify(UINT message, WPARAM wParam, LPARAM lParam) const;
    void Enter(HMENU menu);
    UINT Finish();
    void RunLoop();
    bool Handle(const MSG& msg);

    void OpenPopup(HMENU menu, int indexInParent, const RECT& place);
    // Opens the submenu of the deepest popup's selected item, selecting its first item or not.
    bool OpenSelected(bool selectFirst);
    void CloseFrom(size_t level);
    void Select(size_t level, int index);
    void Step(int direction);
    void Execute(size_t level, int index);
    void Choose(UINT id);

    bool OnKey(WPARAM vk);
    void OnChar(wchar_t ch);
    void OnMouse(const MSG& msg);

    void SelectBarItem(int item, bool open, bool selectFirst = true);
    int BarItemCount() const;
    RECT BarItemScreenRect(int item) const;

    HWND m_owner;
    UINT m_flags;
    HMENU m_bar = nullptr;
    int m_barItem = -1;
    std::vector<Level> m_levels;
    bool m_done = false;
    UINT m_chosen = 0;
    PopupMenuTracker* m_previous;
};

} // namespace platform::user

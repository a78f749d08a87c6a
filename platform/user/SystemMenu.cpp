/*
 * Builds a window's system menu on demand, keeps it with the window and runs it as a popup.
 * GetSystemMenu creates the menu the first time it is asked for and refreshes the item states at
 * each later request. TrackSystemMenu gets the menu that way, shows it under the caption and sends
 * the chosen command to the window as WM_SYSCOMMAND.
 */
#include "platform/user/MenuBar.h"

#include "platform/user/MenuApi.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuTracker.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

namespace {

using platform::user::Window;
using platform::user::WindowManager;

struct SystemItem {
    WPARAM command;
    const wchar_t* text;
};

constexpr SystemItem kItems[] = {
    {SC_RESTORE, L"&Restore"},     {SC_MOVE, L"&Move"},         {SC_SIZE, L"&Size"},
    {SC_MINIMIZE, L"Mi&nimize"},   {SC_MAXIMIZE, L"Ma&ximize"}, {0, nullptr},
    {SC_CLOSE, L"&Close\tAlt+F4"},
};

// An entry with null text becomes a separator. CS_NOCLOSE is applied only here, so a menu already
// built keeps its Close state.
HMENU MakeSystemMenu(UINT classStyle) {
    const HMENU menu = CreatePopupMenu();
    for (const SystemItem& item : kItems) {
        AppendMenuW(menu, item.text != nullptr ? MF_STRING : MF_SEPARATOR, item.command, item.text);
    }
    if ((classStyle & CS_NOCLOSE) != 0) {
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

// What the window's state allows; Close is left as the class or the program set it.
void UpdateStates(HMENU menu, DWORD style) {
    const bool minimized = (style & WS_MINIMIZE) != 0;
    const bool maximized = (style & WS_MAXIMIZE) != 0;
    // A minimized window with a sizing frame and both boxes gets Restore, Move and Maximize
    // enabled, Size and Minimize grayed.
    const struct {
        WPARAM command;
        bool enabled;
    } states[] = {
        {SC_RESTORE, minimized || maximized},
        {SC_MOVE, !maximized},
        {SC_SIZE, (style & WS_THICKFRAME) != 0 && !minimized && !maximized},
        {SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0 && !minimized},
        {SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) != 0 && !maximized},
    };
    for (const auto& state : states) {
        EnableMenuItem(menu, static_cast<UINT>(state.command),
                       MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
    }
}

} // namespace

// With bRevert the stored menu is destroyed and null returned; the next plain call builds a fresh
// one. Null also comes back for an unknown window or one without WS_SYSMENU.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    auto& manager = WindowManager::Instance();
    const auto window = manager.Find(hWnd);
    if (!window) {
        return nullptr;
    }
    HMENU menu = nullptr;
    DWORD style = 0;
    UINT classStyle = 0;
    {
        // On revert the handle is detached in the same locked step that reads it, so no later
        // caller can pick up a menu about to be destroyed.
        auto lock = manager.Lock();
        menu = window->systemMenu;
        style = window->style;
        classStyle = window->windowClass ? window->windowClass->style : 0;
        if (bRevert) {
            window->systemMenu = nullptr;
        }
    }
    if (bRevert) {
        if (menu != nullptr) {
            DestroyMenu(menu);
        }
        return nullptr;
    }
    if ((style & WS_SYSMENU) == 0) {
        return nullptr;
    }
    if (menu == nullptr) {
        menu = MakeSystemMenu(classStyle);
        auto lock = manager.Lock();
        window->systemMenu = menu;
    }
    // Runs on every request, so a program's own graying of these five items does not last.
    UpdateStates(menu, style);
    return menu;
}

namespace platform::user {

void TrackSystemMenu(HWND root) {
    const HMENU menu = GetSystemMenu(root, FALSE);
    if (menu == nullptr || PopupMenuTracker::Current() != nullptr) {
        return;
    }
    // Below the caption's icon, at the window's top-left corner.
    RECT window{};
    GetWindowRect(root, &window);
    NonClientLayout layout = LayoutNonClient(static_cast<DWORD>(GetWindowLongW(root, GWL_STYLE)),
                                             static_cast<DWORD>(GetWindowLongW(root, GWL_EXSTYLE)),
                                             window.right - window.left, window.bottom - window.top);
    // The layout counts from the window's corner: a window at 100,50 whose caption has left 4 and
    // bottom 22 opens the menu at 104,72.
    const POINT at{window.left + layout.caption.left, window.top + layout.caption.bottom};
    // TPM_RETURNCMD hands the choice back as the result; 0 means nothing was chosen.
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, root, nullptr));
    if (command != 0) {
        SendMessageW(root, WM_SYSCOMMAND, command, 0);
    }
}

} // namespace platform::user

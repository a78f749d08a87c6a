#pragma once
// The tooltip control ("tooltips_class32"): a topmost popup that shows a tool's text after the
// mouse has rested on the tool for the initial delay, and hides it on a click, a key, when the
// mouse leaves the tool, or after the automatic-pop delay. Tools are areas of a window or whole
// windows; the mouse reaches the control through TTM_RELAYEVENT or by subclassing the tool's window.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace platform::controls {

class ToolTip {
public:
    ToolTip(HWND hwnd, const CREATESTRUCTW& cs);
    ~ToolTip();
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Tool {
        UINT flags = 0;
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        RECT rect{};
        HINSTANCE hinst = nullptr;
        std::wstring text;
        bool callback = false;
        UINT resource = 0; // a string resource of hinst, loaded when shown
        LPARAM lParam = 0;
    };
    // A tool is named by its window and id, since indexes move when tools come and go.
    struct Key {
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        bool operator==(const Key&) const = default;
    };
    enum class Phase { Idle, Waiting, Shown, Suppressed };

    // Tools (ToolTip.cpp).
    LRESULT AddTool(const TOOLINFOW* info);
    LRESULT DeleteTool(const TOOLINFOW* info);
    LRESULT NewToolRect(const TOOLINFOW* info);
    LRESULT GetToolInfo(TOOLINFOW* info) const;
    LRESULT SetToolInfo(const TOOLINFOW* info);
    LRESULT UpdateTipText(const TOOLINFOW* info);
    LRESULT GetText(WPARAM size, TOOLINFOW* info);
    LRESULT EnumTools(WPARAM index, TOOLINFOW* info) const;
    LRESULT HitTest(TTHITTESTINFOW* info) const;
    void Store(Tool& tool, const TOOLINFOW& info);
    void StoreText(Tool& tool, HINSTANCE hinst, LPCWSTR text);
    static void Fill(const Tool& tool, TOOLINFOW& info);
    Tool* Find(const TOOLINFOW* info);
    const Tool* Find(Key key) const;
    static Key KeyOf(const Tool& tool) { return {tool.hwnd, tool.id}; }
    // The tool under a point in the client coordinates of a window, or null.
    const Tool* ToolAt(HWND hwnd, POINT client) const;
    // The text to show: the tool's own, a loaded resource, or the owner's answer to TTN_GETDISPINFO.
    std::wstring TextOf(Tool& tool);

    // Relaying the mouse messages of a tool's window by subclassing it (ToolTipSubclass.cpp).
    void Watch(HWND window);
    void Unwatch(HWND window);
    // The window whose mouse messages the tool is about.
    static HWND WindowOf(const Tool& tool);

    // The mouse and the delays (ToolTipTiming.cpp).
    void Relay(const MSG& msg);
    void OnMove(HWND hwnd, POINT client, POINT screen);
    void OnTimer(UINT_PTR id);
    void StartWait(Key key, UINT delay);
    void Show();
    void Pop(Phase next);
    bool OwnerActive(const Tool& tool) const;
    LRESULT NotifyOwner(const Tool& tool, UINT code);
    LRESULT TrackActivate(BOOL activate, const TOOLINFOW* info);
    void SetDelay(WPARAM which, int ms);
    LRESULT GetDelay(WPARAM which) const;

    // Placement and painting (ToolTipPaint.cpp).
    SIZE Measure(const std::wstring& text) const;
    void Place(const Tool& tool, SIZE size);
    void Paint();
    UINT TextFormat() const;

    HWND m_hwnd;
    DWORD m_style;
    std::vector<Tool> m_tools;
    bool m_active = true;
    Phase m_phase = Phase::Idle;
    Key m_current; // the tool waited for, shown, or suppressed
    std::wstring m_shownText;
    POINT m_lastScreen{};
    POINT m_trackPos{};
    bool m_tracking = false;
    int m_initial;
    int m_autoPop;
    int m_reshow;
    int m_maxWidth = -1;
    COLORREF m_bk;
    COLORREF m_textColor;
    HFONT m_font = nullptr;
};

} // namespace platform::controls

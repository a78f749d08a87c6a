// The MDI client's window procedure, its children's creation, activation and arrangements.

#include "platform/afx/MDIClient.h"

#include "platform/afx/MDILayout.h"
#include "platform/user/MenuBar.h"
#include "platform/user/Placement.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cwchar>
#include <mutex>

namespace platform::afx {

namespace {

// Where the next window of a cascade goes: below the caption of the one before.
int MDICascadeStep() {
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
}

// Reads the child's own style bit, not IsWindowVisible, which would also be false for every child
// while the frame is hidden.
bool MDIShown(HWND hWnd) {
    return (GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

RECT MDIClientRect(HWND hWnd) {
    RECT rect{};
    GetClientRect(hWnd, &rect);
    return rect;
}

// Leaves z-order and activation alone, so a loop that places several children does not disturb the
// order it was built from.
void MDIPlace(HWND hWnd, const RECT& rect) {
    SetWindowPos(hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

BOOL RegisterMDIClientClass() {
    static std::once_flag once;
    static BOOL registered = FALSE;
    // Registration runs once even with several threads calling; later calls return the remembered
    // result, a failure included.
    std::call_once(once, [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = &MDIClient::WindowProc;
        // Room for one pointer at offset 0, the slot that WindowProc fills and From reads.
        wc.cbWndExtra = sizeof(MDIClient*);
        wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
        wc.lpszClassName = kMDIClientClassName;
        registered = RegisterClassExW(&wc) != 0 ? TRUE : FALSE;
    });
    return registered;
}

MDIClient::MDIClient(HWND hWndClient, const CLIENTCREATESTRUCT* pCreate)
    : m_hWnd(hWndClient),
      m_hWindowMenu(pCreate != nullptr ? static_cast<HMENU>(pCreate->hWindowMenu) : nullptr),
      m_idFirstChild(pCreate != nullptr ? pCreate->idFirstChild : 0) {}

MDIClient* MDIClient::From(HWND hWnd) {
    wchar_t name[16]{};
    // The class name is checked before the extra bytes are read, because offset 0 of another
    // class's window may hold something unrelated.
    if (hWnd == nullptr || GetClassNameW(hWnd, name, 16) == 0 ||
        std::wcscmp(name, kMDIClientClassName) != 0) {
        return nullptr;
    }
    return reinterpret_cast<MDIClient*>(GetWindowLongPtrW(hWnd, 0));
}

LRESULT MDIClient::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The object is made here and stored before any other handling, so the cases below can rely on
    // it. Messages outside its lifetime find no object and take the default path after From.
    if (uMsg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* client = new MDIClient(hWnd, static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams));
        SetWindowLongPtrW(hWnd, 0, reinterpret_cast<LONG_PTR>(client));
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
    MDIClient* client = From(hWnd);
    if (client == nullptr) {
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
    const auto hWndArg = reinterpret_cast<HWND>(wParam);
    switch (uMsg) {
    case WM_NCDESTROY:
        // The slot is emptied before the delete, so From returns null rather than a dangling
        // pointer if it is asked during the default handling.
        SetWindowLongPtrW(hWnd, 0, 0);
        delete client;
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    case WM_MDICREATE:
        return lParam != 0
                   ? reinterpret_cast<LRESULT>(client->Create(*reinterpret_cast<MDICREATESTRUCTW*>(lParam)))
                   : 0;
    case WM_MDIDESTROY:
        // Only a handle in m_children is destroyed; null or a foreign window is ignored.
        if (client->IsOurs(hWndArg)) {
            DestroyWindow(hWndArg);
        }
        return 0;
    case WM_MDIACTIVATE:
        client->Activate(hWndArg);
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam != 0) {
            *reinterpret_cast<BOOL*>(lParam) = client->IsActiveMaximized() ? TRUE : FALSE;
        }
        return reinterpret_cast<LRESULT>(client->Active());
    case WM_MDINEXT:
        // A null wParam means to step from the active child.
        client->Next(hWndArg != nullptr ? hWndArg : client->Active(), lParam != 0);
        return 0;
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
        if (client->IsOurs(hWndArg)) {
            // SW_SHOWNOACTIVATE restores the child without changing the activation, which is left
            // to Activate.
            ShowWindow(hWndArg, uMsg == WM_MDIMAXIMIZE ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE);
        }
        return 0;
    case WM_MDICASCADE:
        client->Cascade(static_cast<UINT>(wParam));
        return TRUE;
    case WM_MDITILE:
        client->Tile(static_cast<UINT>(wParam));
        return TRUE;
    case WM_MDIICONARRANGE:
        client->ArrangeIcons();
        return 0;
    case WM_MDISETMENU:
        return reinterpret_cast<LRESULT>(
            client->SetMenu(reinterpret_cast<HMENU>(wParam), reinterpret_cast<HMENU>(lParam)));
    case WM_MDIREFRESHMENU:
        client->RefreshWindowMenu();
        return reinterpret_cast<LRESULT>(GetMenu(client->Frame()));
    case WM_PARENTNOTIFY:
        // This arrives before the child is torn down, so ChildGone can still find it among the
        // siblings and send it messages.
        if (LOWORD(wParam) == WM_DESTROY) {
            client->ChildGone(reinterpret_cast<HWND>(lParam));
        }
        return 0;
    case WM_SIZE:
        // The maximised child keeps filling the client.
        if (client->IsActiveMaximized()) {
            platform::user::TakeMaximizedPlace(client->Active());
        }
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    case WM_SETFOCUS:
        if (client->Active() != nullptr) {
            SetFocus(client->Active());
        }
        return 0;
    default:
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

HWND MDIClient::Frame() const {
    return GetParent(m_hWnd);
}

// Compares with the top-level ancestor, because GetActiveWindow reports a top-level window and
// never the client or a child.
bool MDIClient::FrameIsActive() const {
    return GetActiveWindow() == GetAncestor(m_hWnd, GA_ROOT);
}

bool MDIClient::IsOurs(HWND hWnd) const {
    return hWnd != nullptr && std::find(m_children.begin(), m_children.end(), hWnd) != m_children.end();
}

bool MDIClient::IsActiveMaximized() const {
    return m_hWndActive != nullptr && IsZoomed(m_hWndActive);
}

HWND MDIClient::Create(const MDICREATESTRUCTW& create) {
    DWORD style = (create.style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_POPUP;
    // Unless the client was made with MDIS_ALLCHILDSTYLES, each child gets the full set of caption
    // and sizing styles, whatever the caller asked for.
    if ((GetWindowLongW(m_hWnd, GWL_STYLE) & MDIS_ALLCHILDSTYLES) == 0) {
        style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    }
    // A window left to the client takes the next place of a cascade, three quarters of the client.
    const RECT client = MDIClientRect(m_hWnd);
    // Lays out one place more than there are children and takes the last: with two children
    // present, the third place. The extra one also keeps the count above zero for back().
    const RECT cascade =
        CascadeRects(client, static_cast<int>(m_children.size()) + 1, MDICascadeStep()).back();
    // x decides for y as well, and cx for cy, so a default in the first of each pair makes the
    // second irrelevant. In a client of 800 by 600 the default size is 600 by 450.
    const int x = create.x == CW_USEDEFAULT ? cascade.left : create.x;
    const int y = create.x == CW_USEDEFAULT ? cascade.top : create.y;
    const int cx = create.cx == CW_USEDEFAULT ? (client.right - client.left) * 3 / 4 : create.cx;
    const int cy = create.cx == CW_USEDEFAULT ? (client.bottom - client.top) * 3 / 4 : create.cy;
    // Shown, and maximised like the active child, only once it is ours and active.
    const bool visible = (style & WS_VISIBLE) != 0;
    const UINT_PTR id = m_idFirstChild + m_children.size();
    // The create structure itself travels as the creation parameter, and its lParam is where
    // CMDIChildWnd::OnCreate finds the context.
    const HWND hWndChild =
        CreateWindowExW(WS_EX_MDICHILD, create.szClass, create.szTitle, style & ~WS_VISIBLE, x, y, cx, cy,
                        m_hWnd, reinterpret_cast<HMENU>(id), static_cast<HINSTANCE>(create.hOwner),
                        const_cast<MDICREATESTRUCTW*>(&create));
    if (hWndChild == nullptr) {
        return nullptr;
    }
    // Activate adds a child it does not know yet, so one activated during its own creation may be
    // listed already; the check prevents a second entry.
    if (!IsOurs(hWndChild)) {
        m_children.push_back(hWndChild);
    }
    if (visible) {
        // Shown without activation first, so that Activate works on a visible window and the menu
        // list, which takes visible children only, includes it.
        ShowWindow(hWndChild, SW_SHOWNA);
        Activate(hWndChild);
    }
    RefreshWindowMenu();
    return hWndChild;
}

// Switches in a fixed order: the new child is recorded, the old one is told, then the new one is
// raised, maximised if needed, told and given the focus. A null handle leaves no child active.
void MDIClient::Activate(HWND hWndChild, bool restoreOld) {
    // Other children of the client (a framework's tab strips) are no documents.
    if (hWndChild != nullptr &&
        (GetParent(hWndChild) != m_hWnd || (GetWindowLongW(hWndChild, GWL_EXSTYLE) & WS_EX_MDICHILD) == 0)) {
        return;
    }
    if (hWndChild != nullptr && !IsOurs(hWndChild)) {
        m_children.push_back(hWndChild);
    }
    const HWND hWndOld = m_hWndActive;
    // Activating the active child again only raises it; no activation messages are sent.
    if (hWndChild == hWndOld) {
        if (hWndChild != nullptr) {
            SetWindowPos(hWndChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return;
    }
    // Has to be worked out before m_hWndActive changes, since IsActiveMaximized looks at the old
    // child here. A child that is already maximised needs no further step.
    const bool keepMaximized = IsActiveMaximized() && hWndChild != nullptr && !IsZoomed(hWndChild);
    // Set before the messages go out, so a handler that asks with WM_MDIGETACTIVE gets the new
    // child.
    m_hWndActive = hWndChild;
    if (hWndOld != nullptr && IsWindow(hWndOld)) {
        SendMessageW(hWndOld, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(hWndOld, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWndOld),
                     reinterpret_cast<LPARAM>(hWndChild));
    }
    if (hWndChild != nullptr) {
        SetWindowPos(hWndChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (keepMaximized) {
            // The old one is restored under the new one (ChildSized), or goes as it is.
            m_arranging = !restoreOld;
            ShowWindow(hWndChild, SW_SHOWMAXIMIZED);
            m_arranging = false;
        }
        // The caption is drawn as active only while the frame itself is the active window.
        SendMessageW(hWndChild, WM_NCACTIVATE, FrameIsActive() ? TRUE : FALSE, 0);
        SendMessageW(hWndChild, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWndOld),
                     reinterpret_cast<LPARAM>(hWndChild));
        // The focus moves only if the frame is active, the handlers above have not activated
        // another child, and the focus is not already on this child or inside it, so a control
        // that has it keeps it.
        const HWND focus = GetFocus();
        if (FrameIsActive() && m_hWndActive == hWndChild && focus != hWndChild &&
            !IsChild(hWndChild, focus)) {
            SetFocus(hWndChild);
        }
    }
    RefreshWindowMenu();
}

std::vector<HWND> MDIClient::ChildrenInZOrder(bool withMinimized, bool skipDisabled) const {
    std::vector<HWND> children;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT goes downwards; IsOurs drops windows that
    // are no documents.
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
        if (IsOurs(h) && (style & WS_VISIBLE) != 0 && (withMinimized || (style & WS_MINIMIZE) == 0) &&
            (!skipDisabled || (style & WS_DISABLED) == 0)) {
            children.push_back(h);
        }
    }
    return children;
}

// With A, B, C from top to bottom and A active, next activates B and sinks A, giving B, C, A;
// another step gives C, A, B. Previous from A, B, C raises C, giving C, A, B.
void MDIClient::Next(HWND hWndFrom, bool previous) {
    const std::vector<HWND> children = ChildrenInZOrder(true, true);
    const auto at = std::find(children.begin(), children.end(), hWndFrom);
    // Does nothing with fewer than two candidates, or when the starting window is hidden, disabled
    // or not ours.
    if (children.size() < 2 || at == children.end()) {
        return;
    }
    if (previous) {
        // If the starting window is itself the lowest, the one just above it is taken.
        Activate(children.back() != hWndFrom ? children.back() : children[children.size() - 2]);
        return;
    }
    const HWND hWndNext = std::next(at) != children.end() ? *std::next(at) : children.front();
    Activate(hWndNext);
    // Repeated steps walk through every child before coming back.
    SetWindowPos(hWndFrom, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MDIClient::ChildGone(HWND hWndChild) {
    if (!IsOurs(hWndChild)) {
        return;
    }
    // A successor is needed only when the active child leaves: the topmost other visible one,
    // minimised or disabled ones included.
    if (hWndChild == m_hWndActive) {
        HWND hWndNext = nullptr;
        for (HWND h : ChildrenInZOrder(true, false)) {
            if (h != hWndChild) {
                hWndNext = h;
                break;
            }
        }
        if (hWndNext != nullptr) {
            // False keeps the leaving child from being restored while the maximised state passes
            // to its successor.
            Activate(hWndNext, false);
        } else {
            m_hWndActive = nullptr;
            // lParam 0 says that nobody takes over, which is the case in which CMDIChildWnd brings
            // the frame's default menu back.
            SendMessageW(hWndChild, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWndChild), 0);
        }
    }
    // Erased only after the handover. The refresh inside Activate may still have listed the
    // leaving child, so the menu is rebuilt once more without it.
    m_children.erase(std::find(m_children.begin(), m_children.end(), hWndChild));
    RefreshWindowMenu();
}

void MDIClient::ChildSized(HWND hWndChild, WPARAM sizeKind) {
    // Showing or moving children below changes their sizes in turn; the flag stops those changes
    // from starting another round.
    if (m_arranging || !IsOurs(hWndChild)) {
        return;
    }
    m_arranging = true;
    if (sizeKind == SIZE_MAXIMIZED) {
        for (HWND h : m_children) {
            if (h != hWndChild && IsZoomed(h)) {
                ShowWindow(h, SW_SHOWNOACTIVATE);
            }
        }
    } else if (sizeKind == SIZE_MINIMIZED) {
        ArrangeIcons();
    }
    m_arranging = false;
}

void MDIClient::RestoreMaximized() {
    // A cascade or tile sets ordinary positions, so a maximised active child has to be restored
    // first.
    if (IsActiveMaximized()) {
        ShowWindow(m_hWndActive, SW_SHOWNOACTIVATE);
    }
}

std::vector<HWND> MDIClient::ChildrenToArrange(UINT flags) const {
    std::vector<HWND> children = ChildrenInZOrder(false, (flags & MDITILE_SKIPDISABLED) != 0);
    // The z-order's top (the active child) goes last, where a cascade leaves it uncovered.
    std::reverse(children.begin(), children.end());
    return children;
}

RECT MDIClient::ArrangeArea() const {
    RECT area = MDIClientRect(m_hWnd);
    int minimized = 0;
    for (HWND h : m_children) {
        minimized += IsIconic(h) && MDIShown(h) ? 1 : 0;
    }
    area.bottom -= IconRowsHeight(area, minimized,
                                  SIZE{GetSystemMetrics(SM_CXMINSPACING), GetSystemMetrics(SM_CYMINSPACING)});
    // Keeps the height from going negative: a client 100 high with 120 of icon rows would end at
    // -20 and is held at 0.
    area.bottom = std::max(area.bottom, area.top);
    return area;
}

void MDIClient::Cascade(UINT flags) {
    RestoreMaximized();
    ArrangeIcons();
    const std::vector<HWND> children = ChildrenToArrange(flags);
    const std::vector<RECT> rects =
        CascadeRects(ArrangeArea(), static_cast<int>(children.size()), MDICascadeStep());
    for (size_t i = 0; i < children.size(); ++i) {
        MDIPlace(children[i], rects[i]);
    }
}

void MDIClient::Tile(UINT flags) {
    RestoreMaximized();
    ArrangeIcons();
    std::vector<HWND> children = ChildrenToArrange(flags);
    // Tiles read in the order the documents came, the first at the top left.
    std::sort(children.begin(), children.end(), [this](HWND a, HWND b) {
        return std::find(m_children.begin(), m_children.end(), a) <
               std::find(m_children.begin(), m_children.end(), b);
    });
    const std::vector<RECT> rects =
        TileRects(ArrangeArea(), static_cast<int>(children.size()), (flags & MDITILE_HORIZONTAL) == 0);
    for (size_t i = 0; i < children.size(); ++i) {
        MDIPlace(children[i], rects[i]);
    }
}

void MDIClient::ArrangeIcons() {
    const RECT client = MDIClientRect(m_hWnd);
    const SIZE iconSize{GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED)};
    const SIZE spacing{GetSystemMetrics(SM_CXMINSPACING), GetSystemMetrics(SM_CYMINSPACING)};
    int index = 0;
    for (HWND h : m_children) {
        // The index advances only for visible minimised children, so the row has no gaps: if the
        // second and fourth child are minimised, they take slots 0 and 1.
        if (IsIconic(h) && MDIShown(h)) {
            MDIPlace(h, IconRect(client, index++, iconSize, spacing));
        }
    }
}

} // namespace platform::afx

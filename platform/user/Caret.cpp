/*
 * Draws a blinking caret by inverting pixels, keeping one caret per thread in thread-local state
 * that needs no lock; only the blink time is shared between threads. Showing, moving and blinking
 * all end in Invert, and the on flag records whether the pixels are inverted at that moment.
 * Anything that moves, hides or drops the caret must therefore erase it first, while its old
 * position and size are still known. A timer on the owner window drives the blinking and runs only
 * while the hide count is 0.
 */
#include "platform/user/Caret.h"

#include "platform/display/Display.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace {

// A timer id of the caret's own on its owner window.
constexpr UINT_PTR kBlinkTimer = 0xFFF8;
// A marker value and not a real bitmap, so it has to be ruled out before a shape is handed to
// GetObjectW or SelectObject.
const HBITMAP kGrayCaret = reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(1));

std::atomic<UINT> g_blinkTime{530};

struct Caret {
    HWND owner = nullptr;
    HBITMAP shape = nullptr; // null solid, kGrayCaret gray, else the bitmap
    int width = 0;
    int height = 0;
    POINT pos{};
    // Hide count: the caret is visible only at 0. Starting at 1, a new caret needs one ShowCaret
    // to appear.
    int hidden = 1;
    bool on = false;      // inverted on the screen now
    int drawingHides = 0; // hides taken by painting and scrolling
};

thread_local Caret t_caret;

// The thread's caret; a caret whose window is gone is gone too.
Caret& Current() {
    // The state is reset without erasing or killing the timer, since both would need the window
    // that no longer exists. Callers then see a null owner.
    if (t_caret.owner != nullptr && !IsWindow(t_caret.owner)) {
        t_caret = Caret{};
    }
    return t_caret;
}

HBRUSH CreateGrayBrush() {
    using platform::gdi::PixelFromColor;
    const std::uint32_t white = PixelFromColor(RGB(255, 255, 255));
    const std::uint32_t black = PixelFromColor(RGB(0, 0, 0));
    // A 2x2 checkerboard. Under PATINVERT the white pixels invert what is below and the black ones
    // leave it alone, so half the caret's pixels change and a second pass restores them.
    const std::array<std::uint32_t, 4> bits{white, black, black, white};
    const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, bits.data());
    const HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush;
}

// Inverting twice restores the pixels, so drawing and erasing are the same step.
void Invert(Caret& caret) {
    // Without a device context nothing is drawn and the on flag keeps its value, so it still
    // matches the screen.
    const HDC dc = GetDC(caret.owner);
    if (dc == nullptr) {
        return;
    }
    const int x = caret.pos.x;
    const int y = caret.pos.y;
    if (caret.shape == nullptr) {
        PatBlt(dc, x, y, caret.width, caret.height, DSTINVERT);
    } else if (caret.shape == kGrayCaret) {
        const HBRUSH brush = CreateGrayBrush();
        const HGDIOBJ previous = SelectObject(dc, brush);
        PatBlt(dc, x, y, caret.width, caret.height, PATINVERT);
        SelectObject(dc, previous);
        DeleteObject(brush);
    } else {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(source, caret.shape);
        BitBlt(dc, x, y, caret.width, caret.height, source, 0, 0, SRCINVERT);
        SelectObject(source, previous);
        DeleteDC(source);
    }
    ReleaseDC(caret.owner, dc);
    caret.on = !caret.on;
}

void Erase(Caret& caret) {
    if (caret.on) {
        Invert(caret);
    }
}

// Timer callback: each tick flips the caret between drawn and erased. A tick for another window,
// or one arriving while the caret is hidden, changes nothing.
void Blink(HWND hwnd, UINT, UINT_PTR, DWORD) {
    Caret& caret = Current();
    if (caret.owner == hwnd && caret.hidden == 0) {
        Invert(caret);
    }
}

// Shows the caret at once and starts a full blink period from now.
void Light(Caret& caret) {
    if (!caret.on) {
        Invert(caret);
    }
    // Setting a timer under the same id replaces the running one, which is what restarts the
    // period.
    SetTimer(caret.owner, kBlinkTimer, g_blinkTime.load(), &Blink);
}

// Tells the display where text typed into the caret's top-level window goes, so that an input
// method shows what it composes beside the caret; an empty rectangle when the caret goes.
void ReportTextInput(const Caret& caret, bool gone) {
    const HWND top = GetAncestor(caret.owner, GA_ROOT);
    RECT window{};
    POINT at = caret.pos;
    if (top == nullptr || !GetWindowRect(top, &window) || !ClientToScreen(caret.owner, &at)) {
        return;
    }
    // Converts screen coordinates to ones relative to the top-level window's outer corner. A caret
    // at screen (130, 250) in a window at (100, 200) is reported at (30, 50).
    const LONG x = at.x - window.left;
    const LONG y = at.y - window.top;
    const RECT rect = gone ? RECT{x, y, x, y} : RECT{x, y, x + caret.width, y + caret.height};
    platform::display::Current().TextInputAt(top, rect);
}

bool Owns(const Caret& caret, HWND hwnd) {
    return caret.owner != nullptr && (hwnd == nullptr || hwnd == caret.owner);
}

} // namespace

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight) {
    if (!IsWindow(hWnd)) {
        return FALSE;
    }
    if (GetWindowThreadProcessId(hWnd, nullptr) != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The old caret goes first, while its state is intact, so that its pixels are restored and its
    // timer stopped before t_caret is overwritten.
    DestroyCaret();
    Caret caret;
    caret.owner = hWnd;
    caret.shape = hBitmap;
    caret.width = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
    caret.height = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
    if (hBitmap != nullptr && hBitmap != kGrayCaret) {
        BITMAP bm{};
        if (GetObjectW(hBitmap, sizeof(bm), &bm) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        caret.width = bm.bmWidth;
        caret.height = bm.bmHeight;
    }
    t_caret = caret;
    ReportTextInput(t_caret, false);
    return TRUE;
}

BOOL DestroyCaret() {
    Caret& caret = Current();
    if (caret.owner == nullptr) {
        return FALSE;
    }
    // Erasing, stopping the timer and reporting all use the owner, so the reset comes last.
    Erase(caret);
    KillTimer(caret.owner, kBlinkTimer);
    ReportTextInput(caret, true);
    caret = Caret{};
    return TRUE;
}

BOOL ShowCaret(HWND hWnd) {
    Caret& caret = Current();
    if (!Owns(caret, hWnd) || caret.hidden == 0) {
        return FALSE;
    }
    // Only the call that brings the count to 0 draws: after two hides, the first show leaves the
    // caret invisible.
    if (--caret.hidden == 0) {
        Light(caret);
    }
    return TRUE;
}

BOOL HideCaret(HWND hWnd) {
    Caret& caret = Current();
    if (!Owns(caret, hWnd)) {
        return FALSE;
    }
    // Only the hide that leaves 0 erases and stops the timer; further ones just deepen the count.
    if (caret.hidden++ == 0) {
        Erase(caret);
        KillTimer(caret.owner, kBlinkTimer);
    }
    return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
    Caret& caret = Current();
    if (caret.owner == nullptr) {
        return FALSE;
    }
    // An unchanged position returns early, leaving the current blink phase undisturbed.
    if (caret.pos.x == X && caret.pos.y == Y) {
        return TRUE;
    }
    Erase(caret);
    caret.pos = POINT{X, Y};
    if (caret.hidden == 0) {
        Light(caret);
    }
    ReportTextInput(caret, false);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint) {
    if (lpPoint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Caret& caret = Current();
    if (caret.owner == nullptr) {
        return FALSE;
    }
    *lpPoint = caret.pos;
    return TRUE;
}

BOOL SetCaretBlinkTime(UINT uMSeconds) {
    if (uMSeconds == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    g_blinkTime = uMSeconds;
    // Only the calling thread's visible caret is retimed here; other carets pick up the new time
    // when they are next lit.
    Caret& caret = Current();
    if (caret.owner != nullptr && caret.hidden == 0) {
        SetTimer(caret.owner, kBlinkTimer, uMSeconds, &Blink);
    }
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return g_blinkTime.load();
}

namespace platform::user {

void HideCaretWhileDrawing(HWND hwnd) {
    Caret& caret = Current();
    if (caret.owner == hwnd && hwnd != nullptr) {
        // Counted apart from the program's own hides, so that ShowCaretAfterDrawing undoes only
        // what was taken here. A caret created in the middle of drawing starts with 0 and is not
        // shown by mistake.
        ++caret.drawingHides;
        HideCaret(hwnd);
    }
}

void ShowCaretAfterDrawing(HWND hwnd) {
    Caret& caret = Current();
    if (caret.owner == hwnd && hwnd != nullptr && caret.drawingHides > 0) {
        --caret.drawingHides;
        ShowCaret(hwnd);
    }
}

} // namespace platform::user

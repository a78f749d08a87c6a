#include "platform/controls/MessageBox.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/MessageBoxLayout.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/LastError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::controls {

namespace {

struct HookSlot {
    std::mutex mutex;
    MessageBoxHook hook;
};

HookSlot& Slot() {
    static HookSlot slot;
    return slot;
}

// The buttons of each MB_ set, left to right; empty for a style that names none.
std::span<const int> ButtonsOf(UINT type) {
    static constexpr int kOk[] = {IDOK};
    static constexpr int kOkCancel[] = {IDOK, IDCANCEL};
    static constexpr int kAbortRetryIgnore[] = {IDABORT, IDRETRY, IDIGNORE};
    static constexpr int kYesNoCancel[] = {IDYES, IDNO, IDCANCEL};
    static constexpr int kYesNo[] = {IDYES, IDNO};
    static constexpr int kRetryCancel[] = {IDRETRY, IDCANCEL};
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return kOk;
    case MB_OKCANCEL:
        return kOkCancel;
    case MB_ABORTRETRYIGNORE:
        return kAbortRetryIgnore;
    case MB_YESNOCANCEL:
        return kYesNoCancel;
    case MB_YESNO:
        return kYesNo;
    case MB_RETRYCANCEL:
        return kRetryCancel;
    default:
        return {};
    }
}

LPCWSTR ButtonText(int id) {
    switch (id) {
    case IDOK:
        return L"OK";
    case IDCANCEL:
        return L"Cancel";
    case IDABORT:
        return L"&Abort";
    case IDRETRY:
        return L"&Retry";
    case IDIGNORE:
        return L"&Ignore";
    case IDYES:
        return L"&Yes";
    default:
        return L"&No";
    }
}

// The system icon of the MB_ICON kind; null for none.
LPCWSTR IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

// What the box is made from, handed to its dialog procedure.
struct Box {
    std::wstring text;
    std::wstring caption;
    UINT type;
    std::span<const int> buttons;
    HFONT font;
};

constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// A template with the caption and no controls: the box makes its own once it has measured them.
std::vector<BYTE> BoxTemplate(const std::wstring& caption) {
    std::vector<BYTE> bytes;
    const auto word = [&](WORD w) {
        bytes.push_back(static_cast<BYTE>(w));
        bytes.push_back(static_cast<BYTE>(w >> 8));
    };
    word(static_cast<WORD>(kBoxStyle));
    word(static_cast<WORD>(kBoxStyle >> 16));
    word(0); // extended style
    word(0);
    for (int i = 0; i < 5; ++i) {
        word(0); // no items, and the place and size come later
    }
    word(0); // no menu
    word(0); // the dialog class
    for (wchar_t c : caption) {
        word(static_cast<WORD>(c));
    }
    word(0);
    return bytes;
}

SIZE TextSize(HFONT font, const std::wstring& text, int width, UINT format) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

NONCLIENTMETRICSW NonClientMetrics() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics;
}

// What the title bar needs for the caption beside its close box.
int CaptionWidth(const std::wstring& caption) {
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    const SIZE size = TextSize(font, caption, 0, DT_SINGLELINE | DT_NOPREFIX);
    DeleteObject(font);
    return size.cx + 2 * GetSystemMetrics(SM_CXSIZE);
}

HWND MakeChild(HWND hDlg, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& r, int id, HFONT font) {
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, hDlg,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (child != nullptr) {
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return child;
}

// Makes the box's controls, sizes it around them and puts it in the middle of the work area.
void Build(HWND hDlg, const Box& box) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const LPCWSTR icon = IconOf(box.type);
    const int wrap = MessageBoxTextWidth(work.right - work.left, icon != nullptr);
    SIZE text = TextSize(box.font, box.text, wrap, kTextFormat);
    // A word longer than a line does not break; it is cut at the line's end.
    text.cx = std::min<LONG>(text.cx, wrap);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hDlg, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hDlg, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const MessageBoxLayout layout =
        LayoutMessageBox(text, icon != nullptr, static_cast<int>(box.buttons.size()),
                         CaptionWidth(box.caption), (work.bottom - work.top) - (frame.bottom - frame.top));

    if (icon != nullptr) {
        HWND picture = MakeChild(hDlg, L"Static", nullptr, SS_ICON, layout.icon, kIconId, box.font);
        SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
    }
    MakeChild(hDlg, L"Static", box.text.c_str(), SS_LEFT | SS_NOPREFIX, layout.text, kTextId, box.font);
    const size_t chosen = (box.type & MB_DEFMASK) >> 8;
    const size_t def = chosen < box.buttons.size() ? chosen : 0;
    HWND defButton = nullptr;
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        const DWORD kind =
            (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
        HWND button = MakeChild(hDlg, L"Button", ButtonText(box.buttons[i]), kind, layout.buttons[i],
                                box.buttons[i], box.font);
        defButton = i == def ? button : defButton;
    }

    const int width = layout.client.cx + (frame.right - frame.left);
    const int height = layout.client.cy + (frame.bottom - frame.top);
    SetWindowPos(hDlg, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + std::max<int>((work.bottom - work.top - height) / 2, 0), width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(hDlg, DM_SETDEFID, static_cast<WPARAM>(box.buttons[def]), 0);
    SendMessageW(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(defButton), TRUE);
}

bool Has(const Box& box, int id) {
    return std::find(box.buttons.begin(), box.buttons.end(), id) != box.buttons.end();
}

// The answer a command gives: a button's own id. The Cancel that Escape sends is the box's way out:
// Cancel, else No, else OK where OK stands alone, and nothing where the box has none of them.
int AnswerFor(const Box& box, int id) {
    if (Has(box, id)) {
        return id;
    }
    if (id != IDCANCEL) {
        return 0;
    }
    if (Has(box, IDNO)) {
        return IDNO;
    }
    return box.buttons.size() == 1 ? IDOK : 0;
}

INT_PTR BoxProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
        Build(hDlg, *reinterpret_cast<const Box*>(lParam));
        return FALSE; // the default button has the focus already
    }
    const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtrW(hDlg, DWLP_USER));
    // A question of Yes or No is not closed unanswered; Escape, a key the user chooses, says No.
    if (message == WM_CLOSE && box != nullptr && Has(*box, IDNO) && !Has(*box, IDCANCEL)) {
        return TRUE;
    }
    if (message == WM_COMMAND && box != nullptr && HIWORD(wParam) == BN_CLICKED) {
        if (const int answer = AnswerFor(*box, LOWORD(wParam)); answer != 0) {
            EndDialog(hDlg, answer);
        }
        return TRUE;
    }
    return FALSE;
}

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard lock(Slot().mutex);
    return std::exchange(Slot().hook, std::move(hook));
}

} // namespace platform::controls

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    using namespace platform::controls;
    const std::span<const int> buttons = ButtonsOf(uType);
    if (buttons.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Box box{lpText != nullptr ? lpText : L"", lpCaption != nullptr ? lpCaption : L"Error", uType, buttons,
            nullptr};
    MessageBoxHook hook;
    {
        std::lock_guard lock(Slot().mutex);
        hook = Slot().hook;
    }
    // Called outside the lock: the hook may show another box.
    if (hook) {
        return hook(hWnd, box.text.c_str(), box.caption.c_str(), uType);
    }
    RegisterBasicControls();
    MessageBeep(uType & MB_ICONMASK);
    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    box.font = CreateFontIndirectW(&metrics.lfMessageFont);
    const std::vector<BYTE> bytes = BoxTemplate(box.caption);
    const INT_PTR answer = DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                                   hWnd, &BoxProc, reinterpret_cast<LPARAM>(&box));
    DeleteObject(box.font);
    return answer > 0 ? static_cast<int>(answer) : 0;
}

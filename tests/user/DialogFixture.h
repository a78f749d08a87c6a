#pragma once
// Dialog templates built in memory, and small control classes that answer WM_GETDLGCODE and the
// button and edit messages the dialog manager sends, writing down what they were sent. The real
// controls are not needed to test the dialog manager, so none of these take the system's names.

#include "platform/user/User.h"

#include <string>
#include <utility>
#include <vector>

namespace dlgtest {

struct Item {
    std::wstring className;
    std::wstring text;
    WORD id;
    DWORD style; // WS_CHILD | WS_VISIBLE are added
    short x = 0, y = 0, cx = 40, cy = 12;
    DWORD exStyle = 0;
};

struct Template {
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    std::wstring caption = L"Dialog";
    short x = 0, y = 0, cx = 200, cy = 100;
    WORD pointSize = 0; // with DS_SETFONT
    std::wstring face;
    std::vector<Item> items;
};

inline Template Dialog(DWORD style, std::vector<Item> items = {}) {
    Template t;
    t.style = style;
    t.items = std::move(items);
    return t;
}

// The standard in-memory form: DLGTEMPLATE, menu, class, caption, font, then DWORD-aligned items.
inline std::vector<BYTE> Build(const Template& t) {
    std::vector<BYTE> b;
    const auto word = [&](WORD w) {
        b.push_back(static_cast<BYTE>(w));
        b.push_back(static_cast<BYTE>(w >> 8));
    };
    const auto dword = [&](DWORD d) {
        word(static_cast<WORD>(d));
        word(static_cast<WORD>(d >> 16));
    };
    const auto text = [&](const std::wstring& s) {
        for (wchar_t c : s) {
            word(static_cast<WORD>(c));
        }
        word(0);
    };
    const DWORD style = t.style | (t.pointSize != 0 ? DS_SETFONT : 0);
    dword(style);
    dword(0);
    word(static_cast<WORD>(t.items.size()));
    word(static_cast<WORD>(t.x)), word(static_cast<WORD>(t.y)), word(static_cast<WORD>(t.cx)),
        word(static_cast<WORD>(t.cy));
    word(0); // menu
    word(0); // class
    text(t.caption);
    if (t.pointSize != 0) {
        word(t.pointSize);
        text(t.face);
    }
    for (const Item& item : t.items) {
        while (b.size() % 4 != 0) {
            b.push_back(0);
        }
        dword(item.style | WS_CHILD | WS_VISIBLE);
        dword(item.exStyle);
        word(static_cast<WORD>(item.x)), word(static_cast<WORD>(item.y)), word(static_cast<WORD>(item.cx)),
            word(static_cast<WORD>(item.cy));
        word(item.id);
        text(item.className);
        text(item.text);
        word(0); // no creation data
    }
    return b;
}

inline LPCDLGTEMPLATEW AsTemplate(const std::vector<BYTE>& bytes) {
    return reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data());
}

// What a test control was sent.
struct Sent {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    bool operator==(const Sent&) const = default;
};

// The classes: "TestButton" (a push button, the default one with BS_DEFPUSHBUTTON), "TestCheck",
// "TestRadio", "TestEdit" (wants characters, arrows, has a selection), "TestStatic" and
// "TestAllKeys". BM_CLICK checks a check box or radio and tells the parent BN_CLICKED.
class Controls {
public:
    Controls() {
        s_current = this;
        for (const wchar_t* name :
             {L"TestButton", L"TestCheck", L"TestRadio", L"TestEdit", L"TestStatic", L"TestAllKeys"}) {
            WNDCLASSW wc{};
            wc.style = CS_GLOBALCLASS; // as the system's controls are, found from any module
            wc.lpfnWndProc = &Controls::Proc;
            wc.lpszClassName = name;
            RegisterClassW(&wc); // a later fixture finds them registered
        }
    }
    ~Controls() { s_current = nullptr; }
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    std::vector<Sent> sent;

    std::vector<Sent> Take(UINT message) {
        std::vector<Sent> taken;
        for (const Sent& s : sent) {
            if (s.message == message) {
                taken.push_back(s);
            }
        }
        sent.clear();
        return taken;
    }

private:
    static std::wstring ClassOf(HWND hwnd) {
        wchar_t name[32];
        const int n = GetClassNameW(hwnd, name, 32);
        return std::wstring(name, static_cast<size_t>(n));
    }

    static LRESULT Code(HWND hwnd) {
        const std::wstring cls = ClassOf(hwnd);
        if (cls == L"TestButton") {
            return DLGC_BUTTON |
                   ((GetWindowLongW(hwnd, GWL_STYLE) & BS_DEFPUSHBUTTON) != 0 ? DLGC_DEFPUSHBUTTON
                                                                              : DLGC_UNDEFPUSHBUTTON);
        }
        if (cls == L"TestCheck") {
            return DLGC_BUTTON;
        }
        if (cls == L"TestRadio") {
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        }
        if (cls == L"TestEdit") {
            return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        }
        if (cls == L"TestStatic") {
            return DLGC_STATIC;
        }
        return DLGC_WANTALLKEYS;
    }

    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (s_current != nullptr && message != WM_GETDLGCODE && message != WM_GETTEXT &&
            message != WM_GETTEXTLENGTH) {
            s_current->sent.push_back({hwnd, message, wParam});
        }
        switch (message) {
        case WM_GETDLGCODE:
            return Code(hwnd);
        case BM_SETCHECK:
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
            return 0;
        case BM_GETCHECK:
            return GetWindowLongPtrW(hwnd, GWLP_USERDATA);
        case BM_SETSTYLE: {
            const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
            SetWindowLongW(hwnd, GWL_STYLE,
                           static_cast<LONG>((style & ~BS_DEFPUSHBUTTON) | (wParam & BS_DEFPUSHBUTTON)));
            return 0;
        }
        case BM_CLICK:
            if (ClassOf(hwnd) != L"TestButton") {
                SetWindowLongPtrW(hwnd, GWLP_USERDATA, BST_CHECKED);
            }
            SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), 0),
                         reinterpret_cast<LPARAM>(hwnd));
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }

    static inline Controls* s_current = nullptr;
};

} // namespace dlgtest

// Calls on a dialog's items, and the tab and group order among them.

#include "platform/kernel/LastError.h"
#include "platform/user/DialogState.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <optional>
#include <string>

namespace platform::user {
namespace {

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// A hidden or disabled control parent (a property sheet's page not shown) keeps its controls out.
void CollectControls(HWND parent, std::vector<HWND>& out) {
    // Siblings come in z-order, which is also the tab order, and a control parent is listed before
    // the controls it holds. With children A, P and B, where P is a shown control parent holding
    // C, the list is A, P, C, B.
    for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        out.push_back(h);
        if ((GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0 &&
            (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE) {
            CollectControls(h, out);
        }
    }
}

// The control's own styles count, so that a dialog still hidden has its order already.
bool CanTakeFocus(HWND hwnd) {
    return (StyleOf(hwnd) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

bool CanTakeTab(HWND hwnd) {
    return (StyleOf(hwnd) & WS_TABSTOP) != 0 && CanTakeFocus(hwnd);
}

// The entry of `controls` that is hwnd or holds it (the edit inside a combo box stands for it).
std::ptrdiff_t IndexOf(const std::vector<HWND>& controls, HWND hDlg, HWND hwnd) {
    // The climb stops at the dialog, so hDlg itself, null and a window outside the dialog end in
    // -1. A control on a page that CollectControls did not enter is found through the page, which
    // is still listed.
    for (HWND h = hwnd; h != nullptr && h != hDlg; h = GetParent(h)) {
        const auto it = std::find(controls.begin(), controls.end(), h);
        if (it != controls.end()) {
            return it - controls.begin();
        }
    }
    return -1;
}

// The first window after (before) `start` that passes, wrapping around; hwnd when none does.
template <typename Pass>
HWND Step(const std::vector<HWND>& ring, std::ptrdiff_t start, bool previous, HWND fallback, Pass pass) {
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    // k runs up to n, so the start itself is tried last, and an empty ring skips the loop before
    // the modulo could divide by zero.
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        // A negative number has a negative remainder in C++, hence the added n. With n 4, start 1,
        // going back and k 2, -1 % 4 is -1, and adding 4 gives 3, the last entry.
        const std::ptrdiff_t i = ((previous ? start - k : start + k) % n + n) % n;
        if (pass(ring[static_cast<size_t>(i)])) {
            return ring[static_cast<size_t>(i)];
        }
    }
    return fallback;
}

std::wstring WindowText(HWND hwnd) {
    // The extra place is for the terminator; the resize below then cuts the string to the
    // characters copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Digits with an optional sign and blanks around them; nothing when anything else is there or the
// value leaves the range.
std::optional<long long> ParseInteger(const std::wstring& text, bool isSigned) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        // A minus is refused for unsigned numbers before a digit is read, so "-0" fails too.
        if (negative && !isSigned) {
            return std::nullopt;
        }
        ++i;
    }
    const size_t digitsStart = i;
    long long value = 0;
    // The limit applies to the number without its sign: 2147483648 after a minus, 2147483647 for
    // other signed text, 4294967295 for unsigned.
    const long long limit = isSigned ? (negative ? -static_cast<long long>(INT_MIN) : INT_MAX) : UINT_MAX;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Checking after each digit keeps value far below the top of long long, however long the
        // text is.
        if (value > limit) {
            return std::nullopt;
        }
    }
    if (i == digitsStart) {
        return std::nullopt;
    }
    while (i < text.size() && std::iswspace(text[i])) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::vector<HWND> DialogControls(HWND hDlg) {
    std::vector<HWND> controls;
    CollectControls(hDlg, controls);
    return controls;
}

} // namespace platform::user

using platform::user::DialogControls;

LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item != nullptr ? SendMessageW(item, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item != nullptr && SetWindowTextW(item, lpString);
}

UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (item == nullptr) {
        if (lpString != nullptr && cchMax > 0) {
            lpString[0] = L'\0';
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, lpString, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    // The same bits read two ways: 0xFFFFFFFF is written as "-1" when signed and as "4294967295"
    // when not.
    const std::wstring text = bSigned ? std::to_wstring(static_cast<int>(uValue)) : std::to_wstring(uValue);
    return SetDlgItemTextW(hDlg, nIDDlgItem, text.c_str());
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    const auto value = item != nullptr
                           ? platform::user::ParseInteger(platform::user::WindowText(item), bSigned != FALSE)
                           : std::nullopt;
    if (lpTranslated != nullptr) {
        *lpTranslated = value.has_value();
    }
    // A negative value goes back as its 32-bit pattern, -1 as 4294967295, for the caller to cast
    // to int. Zero stands for failure as well as for "0"; lpTranslated tells them apart.
    return value ? static_cast<UINT>(*value) : 0;
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    const HWND item = GetDlgItem(hDlg, nIDButton);
    if (item == nullptr) {
        return FALSE;
    }
    SendMessageW(item, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    return static_cast<UINT>(SendDlgItemMessageW(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    if (!IsWindow(hDlg)) {
        return FALSE;
    }
    for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(h);
        // The range includes both ends and goes by id, not position, among the dialog's direct
        // children. An nIDCheckButton outside it leaves the whole range unchecked.
        if (id >= nIDFirstButton && id <= nIDLastButton) {
            SendMessageW(h, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!IsWindow(hDlg)) {
        return nullptr;
    }
    const auto controls = DialogControls(hDlg);
    if (controls.empty()) {
        return nullptr;
    }
    std::ptrdiff_t start = hCtl != nullptr ? platform::user::IndexOf(controls, hDlg, hCtl) : -1;
    if (start < 0) {
        // Step begins one past the start, so the last index makes entry 0 the first one tried
        // going forward, and 0 makes it the last entry going back. The fallback is null, as there
        // is no control to stay on.
        start = bPrevious ? 0 : static_cast<std::ptrdiff_t>(controls.size()) - 1;
        hCtl = nullptr;
    }
    return platform::user::Step(controls, start, bPrevious != FALSE, hCtl, platform::user::CanTakeTab);
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!IsWindow(hDlg)) {
        return nullptr;
    }
    if (hCtl == nullptr) {
        hCtl = GetWindow(hDlg, GW_CHILD);
        if (hCtl == nullptr) {
            return nullptr;
        }
    }
    // The group: back to its WS_GROUP control, forward up to the next one.
    const HWND parent = GetParent(hCtl);
    std::vector<HWND> siblings;
    for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        siblings.push_back(h);
    }
    const auto at = std::find(siblings.begin(), siblings.end(), hCtl);
    if (at == siblings.end()) {
        return nullptr;
    }
    auto first = at;
    // The walk begins at hCtl itself, so a control with WS_GROUP starts its own group. Without
    // that style on the way, the group begins at the first sibling.
    while (first != siblings.begin() && (platform::user::StyleOf(*first) & WS_GROUP) == 0) {
        --first;
    }
    // Starting past hCtl keeps its own WS_GROUP from ending the group at once.
    auto last = at + 1;
    while (last != siblings.end() && (platform::user::StyleOf(*last) & WS_GROUP) == 0) {
        ++last;
    }
    const std::vector<HWND> group(first, last);
    // WS_TABSTOP is not required here, unlike for Tab. With siblings A (WS_GROUP), B, C, D
    // (WS_GROUP) and hCtl C, the group is A, B, C, and the next item wraps to A.
    return platform::user::Step(group, at - first, bPrevious != FALSE, hCtl, platform::user::CanTakeFocus);
}

// Exchanges between controls and members.

#include "platform/afx/DDX.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/Wnd.h"
#include "platform/base/Exception.h"
#include "platform/controls/ListBoxApi.h"

#include <cfloat>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace platform::afx {
namespace {

struct BuiltInPrompt {
    UINT nID;
    const wchar_t* text;
};

// Fallback wording, used when the resources have no string for the id. FrameworkPrompt fills in
// the %1 and %2 markers.
constexpr BuiltInPrompt kPrompts[] = {
    {AFX_IDP_PARSE_INT, L"Please enter an integer."},
    {AFX_IDP_PARSE_REAL, L"Please enter a number."},
    {AFX_IDP_PARSE_INT_RANGE, L"Please enter an integer between %1 and %2."},
    {AFX_IDP_PARSE_REAL_RANGE, L"Please enter a number between %1 and %2."},
    {AFX_IDP_PARSE_STRING_SIZE, L"Please enter no more than %1 characters."},
    {AFX_IDP_PARSE_RADIO_BUTTON, L"Please select a button."},
    {AFX_IDP_PARSE_BYTE, L"Please enter an integer between 0 and 255."},
    {AFX_IDP_PARSE_UINT, L"Please enter a positive integer."},
};

void ReplaceAll(std::wstring& text, const wchar_t* marker, LPCTSTR value) {
    // A null argument leaves its marker alone, so prompts that take fewer arguments can share the
    // same calls.
    if (value == nullptr) {
        return;
    }
    const std::wstring with(value);
    // The search resumes after the inserted text, so a value that contains the marker is not
    // expanded again and the loop ends. The 2 in the replacement is the length of a marker such as
    // %1.
    for (size_t at = text.find(marker); at != std::wstring::npos; at = text.find(marker, at + with.size())) {
        text.replace(at, 2, with);
    }
}

} // namespace

CString FrameworkPrompt(UINT nID, LPCTSTR lpsz1, LPCTSTR lpsz2) {
    CString prompt;
    // An id found neither in the resources nor in the table gives an empty prompt.
    if (!prompt.LoadString(nID)) {
        for (const BuiltInPrompt& builtIn : kPrompts) {
            if (builtIn.nID == nID) {
                prompt = builtIn.text;
            }
        }
    }
    std::wstring text(prompt.GetString());
    ReplaceAll(text, L"%1", lpsz1);
    ReplaceAll(text, L"%2", lpsz2);
    return CString(text.c_str());
}

void FailWith(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1, LPCTSTR lpsz2) {
    // The message comes first because Fail throws and nothing after it runs. Fail then sets the
    // focus, once the message box has closed.
    AfxMessageBox(FrameworkPrompt(nIDPrompt, lpsz1, lpsz2), MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

namespace {

// Declared early because ExchangeInteger uses it before its definition.
void SetControlText(HWND hWndCtrl, LPCTSTR lpszText);

// The control's text as a whole number of the signedness asked for, in the 32-bit range.
UINT SaveInteger(CDataExchange* pDX, int nIDC, BOOL bSigned, UINT nIDPrompt) {
    // Makes this the last control before anything can fail, so that FailWith returns the user to
    // the right field.
    pDX->PrepareEditCtrl(nIDC);
    BOOL translated = FALSE;
    const UINT value = ::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &translated, bSigned);
    // The flag tells a real 0 from text that could not be read, such as an empty field, letters or
    // a number out of range.
    if (!translated) {
        FailWith(pDX, nIDPrompt);
    }
    return value;
}

template <typename Int> void ExchangeInteger(CDataExchange* pDX, int nIDC, Int& value) {
    // For UINT, -1 converts to 4294967295, which is not below zero, so the type counts as unsigned
    // and gets the %u format and the unsigned prompt.
    constexpr bool isSigned = static_cast<Int>(-1) < 0;
    constexpr UINT prompt = isSigned ? AFX_IDP_PARSE_INT : AFX_IDP_PARSE_UINT;
    if (pDX->m_bSaveAndValidate) {
        // A failed read throws before the assignment, so the member keeps its old value.
        value = static_cast<Int>(SaveInteger(pDX, nIDC, isSigned, prompt));
    } else {
        CString text;
        text.Format(isSigned ? L"%d" : L"%u", value);
        SetControlText(pDX->PrepareEditCtrl(nIDC), text);
    }
}

CString ControlText(HWND hWndCtrl) {
    CString text;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(text);
    return text;
}

// Sets the text only when it differs, so that an unchanged control does not repaint or notify.
void SetControlText(HWND hWndCtrl, LPCTSTR lpszText) {
    if (ControlText(hWndCtrl).Compare(lpszText) != 0) {
        SetWindowTextW(hWndCtrl, lpszText);
    }
}

// Serves list boxes and combo boxes alike, as they differ only in the messages. Both answer -1
// when nothing is selected, and setting -1 clears the selection, so -1 means "none" in both
// directions.
void ExchangeSelection(CDataExchange* pDX, int nIDC, int& index, UINT getMessage, UINT setMessage) {
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        index = static_cast<int>(SendMessageW(hWndCtrl, getMessage, 0, 0));
    } else {
        SendMessageW(hWndCtrl, setMessage, static_cast<WPARAM>(index), 0);
    }
}

} // namespace
} // namespace platform::afx

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = platform::afx::ControlText(hWndCtrl);
    } else {
        platform::afx::SetControlText(hWndCtrl, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    platform::afx::ExchangeInteger(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    platform::afx::ExchangeInteger(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    static_assert(sizeof(long) >= sizeof(int));
    // The shared template formats with %d, which needs an int. If the save fails, the exception
    // skips the write-back below and the member is untouched.
    int narrow = static_cast<int>(value);
    platform::afx::ExchangeInteger(pDX, nIDC, narrow);
    value = narrow;
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    if (!pDX->m_bSaveAndValidate) {
        UINT wide = value;
        platform::afx::ExchangeInteger(pDX, nIDC, wide);
        return;
    }
    // Saving does not use ExchangeInteger, so that a bad entry shows the 0 to 255 prompt and not
    // the general unsigned one.
    const UINT wide = platform::afx::SaveInteger(pDX, nIDC, FALSE, AFX_IDP_PARSE_BYTE);
    // Checked before narrowing, since a cast alone would quietly turn 300 into 44.
    if (wide > 255) {
        platform::afx::FailWith(pDX, AFX_IDP_PARSE_BYTE);
    }
    value = static_cast<BYTE>(wide);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    const HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.*g", DBL_DIG, value);
        platform::afx::SetControlText(hWndCtrl, text);
        return;
    }
    const CString text = platform::afx::ControlText(hWndCtrl);
    const wchar_t* begin = text.GetString();
    wchar_t* end = nullptr;
    const double parsed = std::wcstod(begin, &end);
    // The number may be followed by spaces but by nothing else: "12.5 " is accepted, while
    // "12.5kg" stops at the k and is refused. If no number was read, end still equals begin, and
    // the test below refuses empty or blank text.
    while (end != begin && *end != L'\0' && std::iswspace(*end)) {
        ++end;
    }
    if (end == begin || *end != L'\0') {
        platform::afx::FailWith(pDX, AFX_IDP_PARSE_REAL);
    }
    value = parsed;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    const HWND first = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 if the loop finds no checked button.
        value = -1;
    }
    int index = 0;
    // Walks the siblings in z-order from the first button up to the next control with WS_GROUP,
    // which starts another group. The first one is let through by identity because it carries
    // WS_GROUP itself.
    for (HWND h = first; h != nullptr && (h == first || (GetWindowLongW(h, GWL_STYLE) & WS_GROUP) == 0);
         h = GetWindow(h, GW_HWNDNEXT)) {
        // Other controls inside the group are passed over without using up an index: with radio,
        // label, radio, the second radio has index 1.
        if ((SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0) {
            continue;
        }
        if (pDX->m_bSaveAndValidate) {
            if (SendMessageW(h, BM_GETCHECK, 0, 0) != 0) {
                value = index;
            }
        } else {
            // Each button is set or cleared, so a value of -1 leaves the whole group clear.
            SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // The exchange runs on every pass in both directions, but a control can be attached only once.
    // This early return also leaves the last control as it was.
    if (rControl.m_hWnd != nullptr) {
        return;
    }
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl)) {
        AfxThrowNotSupportedException();
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    platform::afx::ExchangeSelection(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    platform::afx::ExchangeSelection(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        // The -1 starts the search at the top of the list.
        SendMessageW(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(value.GetString()));
        return;
    }
    // Emptied first, so that no selection saves as an empty string.
    value.Empty();
    const LRESULT index = SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0);
    if (index != LB_ERR) {
        const auto length =
            static_cast<int>(SendMessageW(hWndCtrl, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
        // The length excludes the terminator, so the buffer needs one character more.
        SendMessageW(hWndCtrl, LB_GETTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(value.GetBuffer(length + 1)));
        value.ReleaseBuffer(length);
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which clears the flag. DDV_MaxChars reads it to choose the combo
    // box's limit message.
    pDX->m_bComboBoxLastControl = TRUE;
    if (!pDX->m_bSaveAndValidate) {
        // A drop-down list without an edit ignores the text.
        if (SendMessageW(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
            platform::afx::SetControlText(hWndCtrl, value);
        }
        return;
    }
    // Text in the box wins over the list; only when it is empty does the selected item count.
    if (GetWindowTextLengthW(hWndCtrl) > 0) {
        value = platform::afx::ControlText(hWndCtrl);
        return;
    }
    value.Empty();
    const LRESULT index = SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0);
    if (index != CB_ERR) {
        const auto length =
            static_cast<int>(SendMessageW(hWndCtrl, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
        // An empty item needs no copy, as the value has already been emptied.
        if (length > 0) {
            SendMessageW(hWndCtrl, CB_GETLBTEXT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(value.GetBuffer(length + 1)));
            value.ReleaseBuffer();
        }
    }
}

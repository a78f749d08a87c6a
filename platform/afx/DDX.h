#pragma once
// Dialog data exchange (DDX_) and validation (DDV_) between controls and members. A text that does
// not read as the member's type, or a value a validation refuses, tells the user with the
// framework's message and fails the exchange (CDataExchange::Fail).

#include "platform/afx/DataExchange.h"
#include "platform/base/String.h"
#include "platform/user/WinUser.h"

class CWnd;

// The framework's prompts for failed exchanges; a program's string table may word them its own way.
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF113;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;
constexpr UINT AFX_IDP_PARSE_RADIO_BUTTON = 0xF115;
constexpr UINT AFX_IDP_PARSE_BYTE = 0xF116;
constexpr UINT AFX_IDP_PARSE_UINT = 0xF117;

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// DWORD and UINT are one 32-bit type here, as are LONG and int: one overload serves each pair.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of a WS_GROUP group; value is the index of the checked one among
// the group's radio buttons, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Subclasses the control into rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// The edit text of the combo box, else its selected item's text; loading selects the first item
// that starts with the value, or sets the text when none does.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// The selected item's text; loading selects the first item that starts with the value.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);

// Validations run when saving; DDV_MaxChars also limits the last control's text when loading.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

namespace platform::afx {
// The framework's text for one of its prompt ids: the program's string if it has one, else the
// framework's own. %1 and %2 take the arguments.
CString FrameworkPrompt(UINT nID, LPCTSTR lpsz1 = nullptr, LPCTSTR lpsz2 = nullptr);
// Tells the user with the prompt and fails the exchange.
[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1 = nullptr,
                           LPCTSTR lpsz2 = nullptr);
} // namespace platform::afx

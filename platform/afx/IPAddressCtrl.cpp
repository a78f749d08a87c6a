/*
 * Wraps the address control's messages, with the byte-wise overloads packing or unpacking one
 * DWORD and leaving the sending to the DWORD overloads.
 */
#include "platform/afx/IPAddressCtrl.h"

IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    const INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_INTERNET_CLASSES};
    // InitCommonControls does not cover the address class, so its group is requested by flag.
    InitCommonControlsEx(&icc);
    return CWnd::Create(WC_IPADDRESSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CIPAddressCtrl::IsBlank() const {
    return SendMessage(IPM_ISBLANK) != 0;
}

void CIPAddressCtrl::ClearAddress() {
    SendMessage(IPM_CLEARADDRESS);
}

int CIPAddressCtrl::GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const {
    // Starting from 0 keeps the four outputs defined even if the control writes nothing.
    DWORD address = 0;
    const int filled = GetAddress(address);
    // The first field is the highest byte: 0xC0A80001 reads as 192, 168, 0, 1.
    nField0 = FIRST_IPADDRESS(address);
    nField1 = SECOND_IPADDRESS(address);
    nField2 = THIRD_IPADDRESS(address);
    nField3 = FOURTH_IPADDRESS(address);
    return filled;
}

int CIPAddressCtrl::GetAddress(DWORD& dwAddress) const {
    return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
}

void CIPAddressCtrl::SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3) {
    SetAddress(static_cast<DWORD>(MAKEIPADDRESS(nField0, nField1, nField2, nField3)));
}

void CIPAddressCtrl::SetAddress(DWORD dwAddress) {
    SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress));
}

void CIPAddressCtrl::SetFieldFocus(WORD nField) {
    SendMessage(IPM_SETFOCUS, nField);
}

void CIPAddressCtrl::SetFieldRange(int nField, BYTE nLower, BYTE nUpper) {
    // The lower bound goes in the low byte and the upper in the high one: 10 to 200 packs as
    // 0xC80A.
    SendMessage(IPM_SETRANGE, static_cast<WPARAM>(nField), MAKEIPRANGE(nLower, nUpper));
}

#pragma once
// The IP address control's class name, messages, notification and address packing. Included by
// CommCtrl.h.

#include "platform/user/WinUser.h"

constexpr const wchar_t* WC_IPADDRESSW = L"SysIPAddress32";
constexpr const wchar_t* WC_IPADDRESS = WC_IPADDRESSW;

constexpr UINT IPM_CLEARADDRESS = WM_USER + 100;
constexpr UINT IPM_SETADDRESS = WM_USER + 101;
constexpr UINT IPM_GETADDRESS = WM_USER + 102;
constexpr UINT IPM_SETRANGE = WM_USER + 103;
constexpr UINT IPM_SETFOCUS = WM_USER + 104;
constexpr UINT IPM_ISBLANK = WM_USER + 105;

constexpr UINT IPN_FIRST = 0U - 860U;
constexpr UINT IPN_FIELDCHANGED = IPN_FIRST - 0;

// iValue is -1 for a blank field; the parent may change it to another value of the field's range.
struct NMIPADDRESS {
    NMHDR hdr;
    int iField;
    int iValue;
};
using LPNMIPADDRESS = NMIPADDRESS*;

// The first field is the high byte.
constexpr LPARAM MAKEIPADDRESS(BYTE b1, BYTE b2, BYTE b3, BYTE b4) {
    return static_cast<LPARAM>((DWORD{b1} << 24) | (DWORD{b2} << 16) | (DWORD{b3} << 8) | DWORD{b4});
}
constexpr LPARAM MAKEIPRANGE(BYTE low, BYTE high) {
    return static_cast<LPARAM>((WORD{high} << 8) | low);
}
constexpr BYTE FIRST_IPADDRESS(LPARAM x) {
    return static_cast<BYTE>((x >> 24) & 0xFF);
}
constexpr BYTE SECOND_IPADDRESS(LPARAM x) {
    return static_cast<BYTE>((x >> 16) & 0xFF);
}
constexpr BYTE THIRD_IPADDRESS(LPARAM x) {
    return static_cast<BYTE>((x >> 8) & 0xFF);
}
constexpr BYTE FOURTH_IPADDRESS(LPARAM x) {
    return static_cast<BYTE>(x & 0xFF);
}

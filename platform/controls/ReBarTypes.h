#pragma once
// The rebar's class name, styles, band fields, messages and notifications. Included by CommCtrl.h.

#include "platform/controls/NotifyHeader.h"
#include "platform/user/WinUser.h"

constexpr const wchar_t* REBARCLASSNAMEW = L"ReBarWindow32";
constexpr const wchar_t* REBARCLASSNAME = REBARCLASSNAMEW;

constexpr DWORD ICC_COOL_CLASSES = 0x00000400;

constexpr DWORD RBS_TOOLTIPS = 0x0100;
constexpr DWORD RBS_VARHEIGHT = 0x0200;
constexpr DWORD RBS_BANDBORDERS = 0x0400;
constexpr DWORD RBS_FIXEDORDER = 0x0800;

constexpr UINT RBBS_BREAK = 0x0001;
constexpr UINT RBBS_FIXEDSIZE = 0x0002;
constexpr UINT RBBS_CHILDEDGE = 0x0004;
constexpr UINT RBBS_HIDDEN = 0x0008;
constexpr UINT RBBS_NOVERT = 0x0010;
constexpr UINT RBBS_FIXEDBMP = 0x0020;
constexpr UINT RBBS_VARIABLEHEIGHT = 0x0040;
constexpr UINT RBBS_GRIPPERALWAYS = 0x0080;
constexpr UINT RBBS_NOGRIPPER = 0x0100;

constexpr UINT RBBIM_STYLE = 0x0001;
constexpr UINT RBBIM_COLORS = 0x0002;
constexpr UINT RBBIM_TEXT = 0x0004;
constexpr UINT RBBIM_IMAGE = 0x0008;
constexpr UINT RBBIM_CHILD = 0x0010;
constexpr UINT RBBIM_CHILDSIZE = 0x0020;
constexpr UINT RBBIM_SIZE = 0x0040;
constexpr UINT RBBIM_BACKGROUND = 0x0080;
constexpr UINT RBBIM_ID = 0x0100;
constexpr UINT RBBIM_IDEALSIZE = 0x0200;
constexpr UINT RBBIM_LPARAM = 0x0400;
constexpr UINT RBBIM_HEADERSIZE = 0x0800;

constexpr UINT RB_GETRECT = WM_USER + 9;
constexpr UINT RB_INSERTBANDW = WM_USER + 10;
constexpr UINT RB_INSERTBAND = RB_INSERTBANDW;
constexpr UINT RB_DELETEBAND = WM_USER + 2;
constexpr UINT RB_SETBANDINFOW = WM_USER + 11;
constexpr UINT RB_SETBANDINFO = RB_SETBANDINFOW;
constexpr UINT RB_GETBANDCOUNT = WM_USER + 12;
constexpr UINT RB_GETROWCOUNT = WM_USER + 13;
constexpr UINT RB_GETROWHEIGHT = WM_USER + 14;
constexpr UINT RB_IDTOINDEX = WM_USER + 16;
constexpr UINT RB_GETBARHEIGHT = WM_USER + 27;
constexpr UINT RB_GETBANDINFOW = WM_USER + 28;
constexpr UINT RB_GETBANDINFO = RB_GETBANDINFOW;
constexpr UINT RB_MOVEBAND = WM_USER + 39;

constexpr UINT RBN_FIRST = 0U - 831U;
constexpr UINT RBN_HEIGHTCHANGE = RBN_FIRST - 0;
constexpr UINT RBN_LAYOUTCHANGED = RBN_FIRST - 2;
constexpr UINT RBN_BEGINDRAG = RBN_FIRST - 4;
constexpr UINT RBN_ENDDRAG = RBN_FIRST - 5;

// A band's fields; fMask says which of them a call reads or fills. The control takes any cbSize
// that covers the fields up to cxHeader, the whole structure.
struct REBARBANDINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fStyle;
    COLORREF clrFore;
    COLORREF clrBack;
    LPWSTR lpText;
    UINT cch;
    int iImage;
    HWND hwndChild;
    UINT cxMinChild;
    UINT cyMinChild;
    UINT cx;
    HBITMAP hbmBack;
    UINT wID;
    UINT cyChild;
    UINT cyMaxChild;
    UINT cyIntegral;
    UINT cxIdeal;
    LPARAM lParam;
    UINT cxHeader;
};
using REBARBANDINFO = REBARBANDINFOW;
using LPREBARBANDINFOW = REBARBANDINFOW*;
using LPREBARBANDINFO = REBARBANDINFOW*;
using LPCREBARBANDINFOW = const REBARBANDINFOW*;

// The size of one band record where bands are stored: the structure as 32-bit systems lay it out,
// twenty 4-byte fields.
constexpr UINT REBARBANDINFO_STORED_SIZE = 80;

// RBN_BEGINDRAG and RBN_ENDDRAG: the band the user drags.
struct NMREBAR {
    NMHDR hdr;
    DWORD dwMask;
    UINT uBand;
    UINT fStyle;
    UINT wID;
    LPARAM lParam;
};
using LPNMREBAR = NMREBAR*;

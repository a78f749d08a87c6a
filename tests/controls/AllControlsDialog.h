/*
 * Builds a dialog from a template in memory, fills its controls by message while it is still
 * hidden, then shows it and places a tooltip by screen coordinates. The messages address the
 * controls by the numbers in the item table, so an id changed there must be changed in the calls
 * below it too. The dialog procedure paints the owner-drawn button and leaves all else to the
 * default handling. The caller gets the dialog's handle, or null if it could not be created, and
 * destroys the dialog when done.
 */
#pragma once
// A dialog that holds every control, filled with something to show, for pictures of the classic
// look: on the headless display and on an X server alike.

#include "platform/controls/BasicControls.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Text.h"
#include "platform/user/User.h"
#include "tests/user/DialogFixture.h"

#include <string>

namespace controlstest {

// These must stay clear of the plain numbers in the item table: 100 to 119, 123 and 130 to 134.
enum AllControlsId : WORD {
    kProgressId = 120,
    // Names the tool to the tooltip only; no control in the template has this id.
    kTooltipAnchorId = 121,
    kOwnerDrawnId = 122,
};

// The owner-drawn button is drawn here, as its parent would.
inline INT_PTR AllControlsProc(HWND, UINT message, WPARAM, LPARAM lParam) {
    // FALSE from a dialog procedure asks the dialog manager for its default handling.
    if (message != WM_DRAWITEM) {
        return FALSE;
    }
    const auto& dis = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // A copy, because dis is const and DrawTextW takes a rectangle it may write to.
    RECT r = dis.rcItem;
    HBRUSH face = CreateSolidBrush(RGB(255, 240, 200));
    FillRect(dis.hDC, &r, face);
    DeleteObject(face);
    DrawEdge(dis.hDC, &r, (dis.itemState & ODS_SELECTED) != 0 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // Otherwise the text would stand on a box of the background colour, over the face just filled.
    SetBkMode(dis.hDC, TRANSPARENT);
    DrawTextW(dis.hDC, L"Owner drawn", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return TRUE;
}

// A small picture for the bitmap button and the bitmap static.
inline HBITMAP MakeStripes() {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, not from dc: a new memory context holds a monochrome bitmap,
    // and a bitmap compatible with it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF colours[] = {RGB(200, 30, 30), RGB(240, 200, 0), RGB(30, 150, 60), RGB(30, 80, 200)};
    for (int i = 0; i < 4; ++i) {
        // Four bands of 8 pixels fill the width of 32; the right edge is excluded, so the last
        // band covers 24 to 31.
        RECT band{i * 8, 0, i * 8 + 8, 16};
        HBRUSH brush = CreateSolidBrush(colours[i]);
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
    // The bitmap must be out of the context before it is handed on, since a bitmap can be selected
    // into only one context at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// The dialog at (x, y) on the screen, shown, with a tracking tooltip over its progress bar.
inline HWND MakeAllControlsDialog(int x, int y) {
    // The window classes have to be registered before the dialog is created, or its template would
    // name classes that do not exist. The internet classes bring the IP address field.
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&icc);
    platform::controls::RegisterBasicControls();
    using dlgtest::Item;
    dlgtest::Template t;
    // WS_VISIBLE is left out, so nothing shows until the controls are filled.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.caption = L"Every control";
    t.x = static_cast<short>(x);
    t.y = static_cast<short>(y);
    // Template sizes are dialog units, which scale with the font named below, not pixels.
    t.cx = 400;
    t.cy = 244;
    t.pointSize = 8;
    t.face = L"MS Shell Dlg";
    // The order of the rows matters. UDS_AUTOBUDDY ties the up-down control to the window just
    // before it, so it must follow the number field 113, and the second radio button belongs to
    // the group that WS_GROUP opens at the first.
    t.items = {
        {L"Static", L"&Name:", 100, SS_LEFT, 7, 9, 28, 8},
        {L"Edit", L"*.mp3", 101, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 36, 7, 92, 12},
        {L"ComboBox", L"", 102, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 24, 58, 60},
        {L"ComboBox", L"", 103, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 70, 24, 58, 60},
        {L"Button", L"Options", 104, BS_GROUPBOX, 7, 40, 121, 62},
        {L"Button", L"Check box", 105, BS_AUTOCHECKBOX | WS_TABSTOP, 13, 52, 56, 10},
        {L"Button", L"Three-state", 106, BS_AUTO3STATE | WS_TABSTOP, 13, 64, 56, 10},
        {L"Button", L"Radio one", 107, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 72, 52, 52, 10},
        {L"Button", L"Radio two", 108, BS_AUTORADIOBUTTON, 72, 64, 52, 10},
        {L"Button", L"", kOwnerDrawnId, BS_OWNERDRAW, 13, 78, 50, 18},
        {L"Button", L"", 109, BS_ICON, 68, 78, 24, 18},
        {L"Button", L"", 110, BS_BITMAP, 96, 78, 26, 18},
        {L"ListBox", L"", 111, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, 7, 106, 58, 48},
        {L"SysIPAddress32", L"", 112, WS_TABSTOP, 70, 106, 58, 12, WS_EX_CLIENTEDGE},
        {L"Edit", L"", 113, ES_NUMBER | WS_BORDER | WS_TABSTOP, 70, 122, 40, 12},
        {L"msctls_updown32", L"", 114, UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 110,
         122, 9, 12},
        {L"Static", L"", 115, SS_ICON, 70, 138, 20, 20},
        {L"Static", L"", 116, SS_BITMAP, 96, 140, 26, 12},
        {L"msctls_progress32", L"", kProgressId, 0, 7, 160, 121, 9},
        {L"msctls_trackbar32", L"", 117, TBS_AUTOTICKS | WS_TABSTOP, 7, 172, 121, 18},
        {L"ScrollBar", L"", 118, SBS_HORZ, 7, 194, 121, 9},
        {L"Static", L"", 119, SS_ETCHEDHORZ, 7, 208, 386, 1},
        {L"Static", L"Sunken, centred", 123, SS_CENTER | SS_SUNKEN, 7, 214, 121, 10},
        {L"SysTabControl32", L"", 130, WS_TABSTOP, 136, 7, 120, 60},
        {L"SysHeader32", L"", 131, HDS_BUTTONS, 136, 72, 120, 11},
        {L"SysTreeView32", L"", 132, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP,
         136, 88, 120, 114},
        {L"SysListView32", L"", 133, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 262, 7, 131,
         156},
        {L"ScrollBar", L"", 134, SBS_VERT, 262, 168, 9, 36},
        {L"Button", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 289, 222, 50, 14},
        {L"Button", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 343, 222, 50, 14},
    };
    const std::vector<BYTE> bytes = dlgtest::Build(t);
    HWND dlg = CreateDialogIndirectParamW(nullptr, dlgtest::AsTemplate(bytes), nullptr, &AllControlsProc, 0);
    if (dlg == nullptr) {
        return nullptr;
    }
    const auto item = [dlg](int id) { return GetDlgItem(dlg, id); };
    const auto send = [&](int id, UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageW(item(id), message, wParam, lParam);
    };
    const auto text = [](const wchar_t* s) { return reinterpret_cast<LPARAM>(s); };

    for (const wchar_t* s : {L"Local drives", L"Network", L"Both"}) {
        send(102, CB_ADDSTRING, 0, text(s));
        send(103, CB_ADDSTRING, 0, text(s));
    }
    send(102, CB_SETCURSEL, 1, 0);
    // The CBS_DROPDOWN box has an edit field, so its text need not be in the list; the
    // CBS_DROPDOWNLIST box above can only select an entry.
    SetWindowTextW(item(103), L"\\\\server\\share");
    send(105, BM_SETCHECK, BST_CHECKED, 0);
    send(106, BM_SETCHECK, BST_INDETERMINATE, 0);
    send(107, BM_SETCHECK, BST_CHECKED, 0);
    send(109, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_INFORMATION)));
    HBITMAP stripes = MakeStripes(); // lives as long as the run, as a resource bitmap would
    send(110, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(stripes));
    send(116, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(stripes));
    // STM_SETICON takes the handle in wParam, unlike the image messages above, which take it in
    // lParam.
    send(115, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    for (const wchar_t* s : {L"Music", L"Pictures", L"Documents", L"Videos", L"Archives", L"Backups"}) {
        send(111, LB_ADDSTRING, 0, text(s));
    }
    send(111, LB_SETCURSEL, 2, 0);
    send(112, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, 20));
    // The range goes first because a position is kept within it. UDS_SETBUDDYINT then writes the
    // 16 into the number field.
    send(114, UDM_SETRANGE32, 0, 64);
    send(114, UDM_SETPOS32, 0, 16);
    // The default range is 0 to 100, so this is 60 percent, as the tooltip's text says.
    send(kProgressId, PBM_SETPOS, 60, 0);
    send(117, TBM_SETTICFREQ, 10, 0);
    send(117, TBM_SETPOS, TRUE, 30);
    // Range 0 to 99 with a page of 20 lets the position go up to 99 - 20 + 1 = 80, so both 30 and
    // the 60 used next are reachable.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 30, 0};
    SetScrollInfo(item(118), SB_CTL, &si, TRUE);
    si.nPos = 60;
    SetScrollInfo(item(134), SB_CTL, &si, TRUE);

    for (const wchar_t* s : {L"Search", L"Network", L"IP Range"}) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<LPWSTR>(s);
        // An index past the last tab appends, so a constant 9 keeps the tabs in list order. The
        // header below is filled the same way.
        send(130, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&tab));
    }
    send(130, TCM_SETCURSEL, 1, 0);
    for (const wchar_t* s : {L"Name", L"Size", L"Date"}) {
        HDITEMW heading{};
        heading.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        heading.cxy = 60;
        heading.fmt = HDF_STRING;
        heading.pszText = const_cast<LPWSTR>(s);
        send(131, HDM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&heading));
    }

    // Returns the new item's handle, which serves as the parent of the next level, so parents must
    // be inserted before their children.
    const auto insert = [&](HTREEITEM parent, const wchar_t* s) {
        TVINSERTSTRUCTW tv{};
        tv.hParent = parent;
        tv.hInsertAfter = TVI_LAST;
        tv.item.mask = TVIF_TEXT;
        tv.item.pszText = const_cast<LPWSTR>(s);
        return reinterpret_cast<HTREEITEM>(send(132, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&tv)));
    };
    HTREEITEM network = insert(TVI_ROOT, L"Entire network");
    HTREEITEM group = insert(network, L"WORKGROUP");
    HTREEITEM server = insert(group, L"FILESERVER");
    insert(server, L"music");
    HTREEITEM photos = insert(server, L"photos");
    insert(group, L"LAPTOP");
    insert(TVI_ROOT, L"Local drives");
    // Done after the inserts, because an item without children has nothing to expand. With all
    // three open, the photos item selected next is in view.
    for (HTREEITEM open : {network, group, server}) {
        send(132, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(open));
    }
    send(132, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(photos));

    // The first argument is the mask of the bits to change, the second their values; other
    // extended styles stay as they were.
    send(133, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
         LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const wchar_t* columns[] = {L"Name", L"Size", L"Folder"};
    const int widths[] = {80, 50, 90};
    for (int c = 0; c < 3; ++c) {
        // The sixth field ties the column to sub-item c. Only the size column, c == 1, is aligned
        // to the right.
        LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH | LVCF_FMT,
                         c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                         widths[c],
                         const_cast<LPWSTR>(columns[c]),
                         0,
                         c,
                         0,
                         0};
        send(133, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    const wchar_t* rows[][3] = {{L"song.mp3", L"4 MB", L"\\\\fileserver\\music"},
                                {L"holiday.jpg", L"2 MB", L"\\\\fileserver\\photos"},
                                {L"notes.txt", L"3 KB", L"/home/user"},
                                {L"report.pdf", L"800 KB", L"\\\\laptop\\docs"},
                                {L"backup.zip", L"1 GB", L"/mnt/backup"}};
    for (int r = 0; r < 5; ++r) {
        LVITEMW row{};
        row.mask = LVIF_TEXT;
        row.iItem = r;
        row.pszText = const_cast<LPWSTR>(rows[r][0]);
        // An insert sets the text of column 0 alone, so the other two columns follow as separate
        // messages. iSubItem is still 0 here because row is made anew for each r.
        send(133, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
        for (int c = 1; c < 3; ++c) {
            row.iSubItem = c;
            row.pszText = const_cast<LPWSTR>(rows[r][c]);
            send(133, LVM_SETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&row));
        }
    }
    LVITEMW selected{};
    selected.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    selected.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Selects the second row, holiday.jpg. stateMask says which bits of state count; without it
    // nothing would change.
    send(133, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&selected));

    ShowWindow(dlg, SW_SHOW);
    SetFocus(item(133));

    // The dialog owns this popup, so it is destroyed along with the dialog and its handle need not
    // be returned.
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, dlg,
                               nullptr, nullptr, nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_TRACK lets messages instead of the mouse show and move the tip; TTF_ABSOLUTE puts it
    // exactly at the point given.
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = dlg;
    tool.uId = kTooltipAnchorId;
    tool.lpszText = const_cast<LPWSTR>(L"60% of the shares searched");
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT progress{};
    GetWindowRect(item(kProgressId), &progress);
    // Tracking takes screen coordinates, as GetWindowRect gives them. The position is set before
    // activation, so the tip appears in place at once.
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(progress.left + 40, progress.bottom + 2));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    return dlg;
}

} // namespace controlstest

#pragma once
// Pages for the sheet tests: dialog templates registered in memory under ids of the tests' own,
// and a page that can refuse to be left.

#include "platform/controls/BasicControls.h"
#include "platform/user/ResourceRegistrar.h"
#include "tests/user/DialogFixture.h"
#include "ui/controls/PropertyPage.h"

namespace uicontrolstest {

constexpr UINT kGeneralPageId = 7400;
constexpr UINT kFoldersPageId = 7401;
constexpr UINT kNetworkPageId = 7402;
constexpr UINT kDialogId = 7403;

inline void AddDialogResource(UINT id, DWORD style, const wchar_t* caption, std::vector<dlgtest::Item> items,
                              short cx, short cy) {
    dlgtest::Template t = dlgtest::Dialog(style, std::move(items));
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    t.pointSize = 8;
    t.face = L"DejaVu Sans";
    platform::user::AddResource(platform::user::ProgramModule(), RT_DIALOG, MAKEINTRESOURCEW(id),
                                dlgtest::Build(t));
}

// Three pages of an options sheet, each with a few controls a user would see.
inline void AddSheetPageResources() {
    platform::controls::RegisterBasicControls();
    AddDialogResource(
        kGeneralPageId, WS_CHILD | WS_CAPTION, L"General",
        {{L"Static", L"Search results go to:", 10, SS_LEFT, 7, 7, 120, 9},
         {L"Edit", L"/home/user/results", 11, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 18, 150, 12},
         {L"Button", L"&Beep when done", 12, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 36, 100, 10}},
        180, 80);
    AddDialogResource(kFoldersPageId, WS_CHILD | WS_CAPTION, L"Folders",
                      {{L"Static", L"Skip these folders:", 20, SS_LEFT, 7, 7, 120, 9},
                       {L"Edit", L"/proc;/sys", 21, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 18, 150, 12}},
                      180, 80);
    AddDialogResource(kNetworkPageId, WS_CHILD | WS_CAPTION, L"Network",
                      {{L"Button", L"&Search shares", 30, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7, 100, 10}}, 180,
                      80);
}

// Handles what waits as the program's message loop does: each message first offered to the
// framework windows from its target up to hTop (a modeless dialog's keys reach it only this way).
inline void PumpWithPreTranslation(HWND hTop) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!CWnd::WalkPreTranslateTree(hTop, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// A page that lets itself be left only while allowed.
class CTestPage : public CQXVPPropertyPage {
public:
    explicit CTestPage(UINT nIDTemplate) : CQXVPPropertyPage(nIDTemplate) {}
    BOOL OnKillActive() override { return allowLeave && CQXVPPropertyPage::OnKillActive(); }
    BOOL allowLeave = TRUE;
};

} // namespace uicontrolstest

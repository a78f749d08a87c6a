/*
 * Builds an MDI frame with menus of its own and a document template, and records what the
 * framework asks of it while its document tabs are in use. Make does the whole setup and stores
 * the template in the frame, and Open creates its documents through that template, so Make has to
 * come first. A path handed over by the framework goes through CreateDocumentWindow into the same
 * Open. Pump is called after each step that leaves messages queued, so callers get a settled
 * frame.
 */
#include "tests/frames/MDITabsTestFrame.h"

#include "platform/afx/ScriptedUser.h"
#include "platform/afx/WinApp.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/PaperView.h"
#include "tests/support/ui/TestFrame.h"
#include "ui/foundation/RegisteredMessages.h"

namespace mditabstest {

namespace {

constexpr UINT IDR_MDITABSDOC = 0x3B00;

} // namespace

IMPLEMENT_DYNCREATE(CMDITabsTestFrame, CQXVPMDIFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CMDITabsTestFrame, CQXVPMDIFrameWnd)
    ON_REGISTERED_MESSAGE(QXVM_ONCHANGE_ACTIVE_TAB, &CMDITabsTestFrame::OnChangeActiveTab)
END_MESSAGE_MAP()
// clang-format on

CMDITabsTestFrame* CMDITabsTestFrame::Make(const RECT& rect) {
    CWinApp* pApp = AfxGetApp();
    // Checked before anything is allocated, because both the template and the main window are
    // registered with the application object.
    if (pApp == nullptr)
        return nullptr;
    auto* pTemplate =
        new CMultiDocTemplate(IDR_MDITABSDOC, RUNTIME_CLASS(framestest::CPaperDoc),
                              RUNTIME_CLASS(CQXVPMDIChildWnd), RUNTIME_CLASS(framestest::CPaperView));
    // The application keeps the template from here on. Each call of Make registers another one.
    pApp->AddDocTemplate(pTemplate);
    const HMENU hMenuBar = ::CreateMenu();
    const HMENU hMenuFile = ::CreatePopupMenu();
    ::AppendMenuW(hMenuFile, MF_STRING, ID_FILE_NEW, L"&New");
    ::AppendMenuW(hMenuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hMenuFile), L"&File");
    const HMENU hMenuWindow = ::CreatePopupMenu();
    ::AppendMenuW(hMenuWindow, MF_STRING, ID_WINDOW_NEW, L"&New Window");
    ::AppendMenuW(hMenuWindow, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
    ::AppendMenuW(hMenuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hMenuWindow), L"&Window");
    auto* pFrame =
        uitest::MakeFrame<CMDITabsTestFrame>(rect, [&](CMDITabsTestFrame& frame, const RECT& rectFrame) {
            // Set before the window is created, so a handler that runs during creation already
            // finds the template.
            frame.m_pTemplate = pTemplate;
            if (!frame.CreateEx(0, nullptr, L"Documents", WS_OVERLAPPEDWINDOW, rectFrame.left, rectFrame.top,
                                rectFrame.right - rectFrame.left, rectFrame.bottom - rectFrame.top, nullptr,
                                hMenuBar))
                return FALSE;
            // Done only once creation has succeeded, so the application is not pointed at a frame
            // without a window.
            pApp->m_pMainWnd = &frame;
            return TRUE;
        });
    if (pFrame == nullptr)
        return nullptr;
    pFrame->UpdateWindow();
    Pump();
    return pFrame;
}

CQXVPMDIChildWnd* CMDITabsTestFrame::Open(LPCTSTR lpszPath) {
    // A null path makes a new, untitled document, so no file has to exist under the path that is
    // set afterwards.
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    if (pDoc == nullptr)
        return nullptr;
    // FALSE keeps the path out of the recent file list.
    pDoc->SetPathName(lpszPath, FALSE);
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pDoc->GetNextView(pos);
    Pump();
    return DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, pView->GetParentFrame());
}

HWND CMDITabsTestFrame::ActiveDocument() const {
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive != nullptr ? pActive->GetSafeHwnd() : nullptr;
}

CQXVPMDIChildWnd* CMDITabsTestFrame::CreateDocumentWindow(LPCTSTR lpcszDocName, CObject*) {
    // Recorded before the check for an empty name, so requests that open nothing are counted too.
    m_reopened.push_back(lpcszDocName);
    return CString(lpcszDocName).IsEmpty() ? nullptr : Open(lpcszDocName);
}

BOOL CMDITabsTestFrame::OnShowMDITabContextMenu(CPoint, DWORD, BOOL) {
    m_contextMenuActive.push_back(ActiveDocument());
    return FALSE;
}

LRESULT CMDITabsTestFrame::OnChangeActiveTab(WPARAM wParam, LPARAM lParam) {
    // The document strip is the frame's child: its changes reach the client area through here.
    if (CQXVPMainClientAreaWnd& area = GetMainClientArea(); area.GetSafeHwnd() != nullptr)
        area.SendMessage(QXVM_ONCHANGE_ACTIVE_TAB, wParam, lParam);
    return 0;
}

void Pump() {
    platform::afx::ScriptedUser().WaitForIdle();
    platform::user::input::PumpUntilIdle();
}

} // namespace mditabstest

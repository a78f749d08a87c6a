#pragma once
// The MDI document tabs' tests' frame: the framework's MDI frame with a File and a Window menu and
// a template of framework document windows, each with a paper view showing its document's title.
// Documents are opened by path (the title is the path's last part), which the frame also does for
// a saved arrangement's entries, so that an arrangement comes back in a frame of the tests' own.

#include "platform/afx/AfxWin.h"
#include "platform/afx/MultiDocTemplate.h"
#include "ui/frames/MDIChildWnd.h"
#include "ui/frames/MDIFrameWnd.h"
#include "ui/frames/MainClientAreaWnd.h"

#include <memory>
#include <vector>

namespace mditabstest {

class CMDITabsTestFrame : public CQXVPMDIFrameWnd {
    DECLARE_DYNCREATE(CMDITabsTestFrame)
public:
    // A frame on the screen rectangle with its template; null when it could not be made.
    static CMDITabsTestFrame* Make(const RECT& rect);

    // Opens a new document of that path in a window of its own; its window, or null.
    CQXVPMDIChildWnd* Open(LPCTSTR lpszPath);
    CQXVPMainClientAreaWnd& ClientArea() { return GetMainClientArea(); }
    HWND ActiveDocument() const;

    CQXVPMDIChildWnd* CreateDocumentWindow(LPCTSTR lpcszDocName, CObject* pObj) override;
    BOOL OnShowMDITabContextMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop) override;

    // What the tab context menu hook saw each time it was asked: the active document then.
    std::vector<HWND> m_contextMenuActive;
    // The paths CreateDocumentWindow was asked for.
    std::vector<CString> m_reopened;
    CMultiDocTemplate* m_pTemplate = nullptr;

protected:
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Handles the queued messages the way the program's loop does.
void Pump();

} // namespace mditabstest

/*
 * Replaces the standard OLE drag cursors with three loaded from the module, and leaves the
 * decision to go on, drop or cancel to the base class. OnBeginDrag has to come first, as the later
 * callbacks use the handles it loads.
 */
#include "ui/toolbars/ToolbarDropSource.h"

#include "platform/afx/AfxWin.h"
#include "platform/gdi/Image.h"
#include "platform/user/Cursor.h"

namespace {

constexpr UINT kRemoveCursor = 16133;
constexpr UINT kMoveCursor = 16146;
constexpr UINT kCopyCursor = 16004;

HCURSOR LoadModuleCursor(UINT uiID) {
    return ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(uiID));
}

} // namespace

CQXVPToolbarDropSource& CQXVPToolbarDropSource::Instance() {
    static CQXVPToolbarDropSource source;
    return source;
}

BOOL CQXVPToolbarDropSource::OnBeginDrag(CWnd* pWnd) {
    // The remove cursor's handle stands for all three: while it is null, each new drag tries the
    // loading again.
    if (m_hcurDelete == nullptr) {
        m_hcurDelete = LoadModuleCursor(kRemoveCursor);
        m_hcurMove = LoadModuleCursor(kMoveCursor);
        m_hcurCopy = LoadModuleCursor(kCopyCursor);
    }
    return COleDropSource::OnBeginDrag(pWnd);
}

SCODE CQXVPToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    if (m_bDeleteOnDrop && m_hcurDelete != nullptr)
        ::SetCursor(m_hcurDelete);
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CQXVPToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect) {
    if (m_hcurDelete == nullptr || m_hcurMove == nullptr || m_hcurCopy == nullptr)
        return COleDropSource::GiveFeedback(dropEffect);
    // Copy is tested before move, so an effect with both bits shows the copy cursor.
    if ((dropEffect & DROPEFFECT_COPY) != 0)
        ::SetCursor(m_hcurCopy);
    else if ((dropEffect & DROPEFFECT_MOVE) != 0)
        ::SetCursor(m_hcurMove);
    else
        ::SetCursor(m_hcurDelete);
    // S_OK tells OLE that the cursor is already set, so it does not put its own there.
    return S_OK;
}

/*
 * Stores one memory block per clipboard format and runs a drag that offers them. DoDragDrop first
 * sets the drop source's button masks and start rectangle, then lets OnBeginDrag decide whether
 * the press becomes a drag, and finally hands control to the drag loop, whose effect it returns.
 */
#include "platform/afx/OleDataSource.h"

#include "platform/afx/DragLoop.h"
#include "platform/afx/OleDropSource.h"
#include "platform/afx/Wnd.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/MessageApi.h"
#include "platform/user/SystemApi.h"

COleDataSource::~COleDataSource() {
    Empty();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal) {
    HGLOBAL& held = m_data[cfFormat];
    // A new format starts with a null entry, so there is nothing to free. Caching the same handle
    // again must not free it, or the map would keep a dead block.
    if (held != nullptr && held != hGlobal)
        GlobalFree(held);
    held = hGlobal;
}

HGLOBAL COleDataSource::GetGlobalData(CLIPFORMAT cfFormat) const {
    const auto it = m_data.find(cfFormat);
    return it == m_data.end() ? nullptr : it->second;
}

void COleDataSource::Empty() {
    for (const auto& [cfFormat, hGlobal] : m_data)
        GlobalFree(hGlobal);
    m_data.clear();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource) {
    COleDropSource defaultSource;
    COleDropSource& source = pDropSource != nullptr ? *pDropSource : defaultSource;
    platform::afx::DragLoop loop;
    if (loop.Window() == nullptr) {
        return DROPEFFECT_NONE;
    }
    // The first button held drops; a press of any other gives up.
    const DWORD buttons = platform::afx::HeldMouseButtons();
    // Keeps the lowest set bit: with left (1) and right (2) held, 3 & -3 gives 1, so left drops
    // and right and middle cancel.
    source.m_dwButtonDrop = buttons & static_cast<DWORD>(-static_cast<LONG>(buttons));
    source.m_dwButtonCancel = (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON) & ~source.m_dwButtonDrop;
    // Where the button went down: the message that started the drag is the last one retrieved.
    const DWORD pos = GetMessagePos();
    const POINT start{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    source.m_bDragStarted = FALSE;
    source.m_rectStartDrag = lpRectStartDrag != nullptr ? CRect(lpRectStartDrag) : CRect(start, start);
    // The pointer is tested too, because a press at screen position (0,0) without a caller's
    // rectangle also gives all zeros and must still wait for movement.
    if (lpRectStartDrag != nullptr && source.m_rectStartDrag.IsRectNull()) {
        source.m_bDragStarted = TRUE;
    } else if (source.m_rectStartDrag.IsRectEmpty()) {
        source.m_rectStartDrag.InflateRect(GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG));
    }
    if (!source.m_bDragStarted && !source.OnBeginDrag(CWnd::FromHandle(loop.Window()))) {
        return DROPEFFECT_NONE;
    }
    // Read again because waiting in OnBeginDrag may have retrieved later messages, with the
    // pointer elsewhere.
    const DWORD now = GetMessagePos();
    return loop.Run(*this, dwEffects, source, POINT{GET_X_LPARAM(now), GET_Y_LPARAM(now)},
                    source.m_dwButtonDrop);
}

#pragma once
// COleDataSource: the data a drag offers, one global-memory block per clipboard format. The source
// owns the blocks it was given and frees them when it is emptied or destroyed; a data object
// attached to it (COleDataObject) reads them. User-interface thread only.

#include "platform/afx/OleDragTypes.h"
#include "platform/base/Rect.h"
#include "platform/user/Clipboard.h"

#include <map>

class COleDropSource;

class COleDataSource {
public:
    COleDataSource() = default;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;
    ~COleDataSource();

    // Takes the block, freeing what the format held before.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
    // The format's block, still the source's; null when it offers none.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;
    // Frees every block.
    void Empty();

    // Drags the data to a target of this program and answers the effect the target took:
    // DROPEFFECT_NONE when the drag was cancelled, never began, or nothing took it. Call it while
    // a mouse button is down, typically from its WM_xBUTTONDOWN. The drag begins once the pointer
    // leaves lpRectStartDrag (screen coordinates; null: a small square around the pointer; an
    // all-zero rectangle: at once) or the drag delay passes. pDropSource, when given, decides
    // when to drop or give up and which cursor shows; the default drops on the button's release,
    // gives up on Escape and shows the loop's cursors.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

private:
    std::map<CLIPFORMAT, HGLOBAL> m_data;
};

#pragma once
// How the ui tests make their frames, written once. A frame object is made with new and goes away
// with its window: the framework's frame deletes itself in PostNcDestroy, and that runs as well
// when its window could not be made, whether creation stopped before a window existed
// (PreCreateWindow refused, or no window came) or after (OnCreate failed, and the window was
// destroyed). A frame whose creation failed is therefore gone: it is neither deleted again nor read,
// not even its handle, only answered as null.

#include "platform/afx/FrameWnd.h"

#include <functional>
#include <utility>

namespace uitest {

// The style of most test frames: a main window, shown as it is made, that paints around its bars.
inline constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;

// The window rectangle, at (100, 80) on the screen, of a frame of kFrameStyle whose client area has
// that size.
CRect FrameRectForClient(CSize sizeClient);

// A frame of the kind whose window create makes, called as create(frame, rect, args...) (a member
// function of the frame, or any callable), answering whether the window was made; then shown if it
// was made hidden, and laid out. Null when the window could not be made.
template <class TFrame, class Create, class... Args>
TFrame* MakeFrame(const RECT& rect, Create&& create, Args&&... args) {
    auto* pFrame = new TFrame;
    if (!std::invoke(std::forward<Create>(create), *pFrame, rect, std::forward<Args>(args)...))
        return nullptr;
    // Shown and laid out as any frame is, whatever a kind keeps protected.
    CFrameWnd& frame = *pFrame;
    if (!frame.IsWindowVisible())
        frame.ShowWindow(SW_SHOW);
    frame.RecalcLayout();
    return pFrame;
}

// The creation of a frame's window by Create, with the title and style given, for MakeFrame.
inline auto CreateWith(LPCWSTR lpszTitle, DWORD dwStyle = kFrameStyle) {
    return
        [=](CFrameWnd& frame, const RECT& rect) { return frame.Create(nullptr, lpszTitle, dwStyle, rect); };
}

// A frame that LoadFrame makes at a rectangle of the test's choosing (screen coordinates; empty:
// the system's choice), where LoadFrame itself takes no rectangle.
template <class TBase> class CLoadedAt : public TBase {
public:
    BOOL LoadFrameAt(const RECT& rect, UINT nIDResource, DWORD dwDefaultStyle) {
        m_rectCreate = rect;
        return this->LoadFrame(nIDResource, dwDefaultStyle);
    }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        if (!m_rectCreate.IsRectEmpty()) {
            cs.x = m_rectCreate.left;
            cs.y = m_rectCreate.top;
            cs.cx = m_rectCreate.Width();
            cs.cy = m_rectCreate.Height();
        }
        return TBase::PreCreateWindow(cs);
    }

private:
    CRect m_rectCreate;
};

// The creation of a CLoadedAt frame's window by LoadFrame of the resource, for MakeFrame.
inline auto LoadWith(UINT nIDResource, DWORD dwDefaultStyle) {
    return
        [=](auto& frame, const RECT& rect) { return frame.LoadFrameAt(rect, nIDResource, dwDefaultStyle); };
}

// Loads the bitmap resource into the toolbars' shared image strip, unless the strip holds images
// already: the strip is the process's, and the frames that show the same strip share it.
void LoadToolbarImages(UINT nIDBitmap);

// Stands for the document's view: paints its own white background, as views do.
class CWhiteView : public CWnd {
protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// Makes the frame's view (any window, most often a CWhiteView) as the child that stands in the
// view's place, on a class of the window colour, to be sized by the frame's layout.
BOOL CreateView(CWnd& view, CWnd* pFrame, DWORD dwExStyle = WS_EX_CLIENTEDGE,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE);

} // namespace uitest

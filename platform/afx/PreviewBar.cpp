/*
 * Builds a strip of push buttons and passes what they send on to an owner window, so the bar
 * itself carries out no preview command. Creation makes the bar's window first, sets the owner,
 * then places the buttons from one table. Afterwards the bar is driven by messages: the frame's
 * layout pass asks it for its strip, and the idle pass lets the owner update the buttons.
 */
#include "platform/afx/PreviewBar.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDC.h"
#include "platform/afx/PreviewView.h"
#include "platform/gdi/DC.h"

namespace {

struct PreviewButton {
    UINT nID;
    const wchar_t* text;
};

// The order here is the order on the bar, left to right. Create checks at compile time that the
// row count matches the array of buttons.
constexpr PreviewButton kPreviewButtons[] = {
    {AFX_ID_PREVIEW_PRINT, L"&Print..."}, {AFX_ID_PREVIEW_NEXT, L"&Next Page"},
    {AFX_ID_PREVIEW_PREV, L"Pre&v Page"}, {AFX_ID_PREVIEW_NUMPAGE, L"&Two Page"},
    {AFX_ID_PREVIEW_ZOOMIN, L"Zoom &In"}, {AFX_ID_PREVIEW_ZOOMOUT, L"Zoom &Out"},
    {AFX_ID_PREVIEW_CLOSE, L"&Close"},
};

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 22;
constexpr int kGap = 3;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CPreviewBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CPreviewBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CPreviewBar::OnIdleUpdateCmdUI)
    ON_WM_PAINT()
END_MESSAGE_MAP()
// clang-format on

BOOL CPreviewBar::Create(CFrameWnd* pFrame, CWnd* pOwner) {
    static_assert(std::size(kPreviewButtons) == kButtonCount);
    // One button with a gap above and below: 22 + 2 * 3 = 28 pixels. The width stays 0 because
    // layout stretches the bar across the frame.
    m_sizeDefault = CSize(0, kButtonHeight + 2 * kGap);
    if (!CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), L"Print Preview",
                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, m_sizeDefault.cy), pFrame,
                  AFX_IDW_PREVIEW_BAR))
        return FALSE;
    SetOwner(pOwner);
    int x = kGap;
    for (size_t i = 0; i < kButtonCount; ++i) {
        const CRect rect(x, kGap, x + kButtonWidth, kGap + kButtonHeight);
        if (!m_buttons[i].Create(kPreviewButtons[i].text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, this,
                                 kPreviewButtons[i].nID))
            return FALSE;
        // Left edges fall at 3, 86, 169 and so on.
        x += kButtonWidth + kGap;
    }
    return TRUE;
}

BOOL CPreviewBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        return CWnd::OnCommand(wParam, lParam);
    // The owner's answer is dropped and TRUE returned, so the command is not routed a second time
    // from here.
    pOwner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

LRESULT CPreviewBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar claims no space and leaves the layout rectangle as it was.
    if (!IsWindowVisible())
        return 0;
    CRect rect(pLayout->rect);
    rect.bottom = rect.top + m_sizeDefault.cy;
    AfxRepositionWindow(pLayout, m_hWnd, rect);
    // What the bar took is cut from the space left for the windows laid out after it: a rectangle
    // starting at 0 goes on from 28.
    pLayout->rect.top = rect.bottom;
    pLayout->sizeTotal.cy += m_sizeDefault.cy;
    return 0;
}

LRESULT CPreviewBar::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if (CWnd* pOwner = GetOwner(); pOwner != nullptr && IsWindowVisible())
        UpdateDialogControls(pOwner, TRUE);
    return 0;
}

void CPreviewBar::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    // A line under the bar parts it from the pages.
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
}

/*
 * Builds the frame window that colour tests drive with the mouse. OnCreate makes the view, then
 * the toolbar with its colour buttons, then the separate colour bar, and docks both bars last.
 * Buttons and bar offer the same forty colours with black as the automatic one, and the bar shares
 * the text colour's command id. A test picks a button with ColorButton and turns it into a screen
 * point to click. Colours set by command id are not held in a frame, so ForgetCommandColors goes
 * before Make when a test needs a known start.
 */
#include "tests/uicontrols/ColorTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/BarStyles.h"
#include "platform/afx/CmdUI.h"
#include "platform/base/List.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/GlobalData.h"

namespace colortest {

namespace {

// Registering the same string gives the same number throughout the session, so sender and frame
// agree on the message by its name alone.
const UINT kGetDocumentColors = ::RegisterWindowMessageW(L"QXVTOOLBAR__GETDOCUMENTCOLORS");

// The letter A in the top of a toolbar image, leaving its foot for the colour stripe.
int LetterImage() {
    // The index is kept for the whole process: the first button draws the letter, later buttons
    // and later frames reuse the image. -1 means not drawn yet.
    static int iImage = -1;
    if (iImage >= 0)
        return iImage;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(16, 15, 1, 32, nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(CRect(0, 0, 16, 15), GlobalDataInstance().colorBtnFace);
    CFont* pOldFont = dc.SelectObject(&GlobalDataInstance().fontBold);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    // The rectangle is centred at 4.5 rather than the image's 7.5, which lifts the letter by three
    // pixels and keeps it off the rows from 11 down.
    CRect rectLetter(0, -2, 16, 11);
    dc.DrawText(L"A", rectLetter, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Font and bitmap are selected out before use or destruction: a bitmap still selected into a
    // DC cannot be relied on elsewhere, and the DC must not go while holding them.
    dc.SelectObject(pOldFont);
    dc.SelectObject(pOld);
    iImage = CQXVPToolBar::GetImages()->AddImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    return iImage;
}

std::unique_ptr<CQXVPColorMenuButton> MakeColorButton(UINT nID, const wchar_t* text) {
    auto pButton = std::make_unique<CQXVPColorMenuButton>(nID, text, LetterImage());
    pButton->SetColors(FortyColors());
    pButton->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
    pButton->EnableOtherButton(L"More Colors...");
    return pButton;
}

} // namespace

void ForgetCommandColors() {
    // -1 is no RGB value, so it can stand for "no colour chosen" without clashing with black,
    // which is 0.
    for (const UINT nID : {kTextColor, kFillColor})
        CQXVPColorMenuButton::SetColorByCmdID(nID, static_cast<COLORREF>(-1));
}

const std::vector<COLORREF>& FortyColors() {
    // Built on the first call and alive until the program ends, so the returned reference stays
    // valid for every button and bar.
    static const std::vector<COLORREF> colors = {
        RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(255, 0, 0),
        RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
        RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
        RGB(128, 128, 128), RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),  RGB(51, 204, 204),
        RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),   RGB(255, 204, 0),
        RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),   RGB(153, 51, 102),
        RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153), RGB(204, 255, 204),
        RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255), RGB(0, 51, 102)};
    return colors;
}

BEGIN_MESSAGE_MAP(CColorTestFrame, CQXVPFrameWnd)
ON_WM_CREATE()
ON_COMMAND_RANGE(kTextColor, kFillColor, &CColorTestFrame::OnColorCommand)
ON_UPDATE_COMMAND_UI_RANGE(kTextColor, kFillColor, &CColorTestFrame::OnUpdateColorCommand)
ON_REGISTERED_MESSAGE(kGetDocumentColors, &CColorTestFrame::OnGetDocumentColors)
END_MESSAGE_MAP()

CColorTestFrame* CColorTestFrame::Make(const RECT& rect) {
    return uitest::MakeFrame<CColorTestFrame>(
        rect, uitest::CreateWith(L"Colours", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
}

int CColorTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The base class creates its part first. Any -1 from here on makes the creation of the frame's
    // window fail.
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!uitest::CreateView(m_wndView, this, 0))
        return -1;
    // The frame has to accept docking, and each bar has to allow it, before the DockControlBar
    // calls at the end.
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndColors.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
                              CRect(1, 1, 1, 1), kColorsToolbarId))
        return -1;
    m_wndColors.SetWindowText(L"Colours");
    // Insertion order is what ColorButton counts by: 0 and 1 are the two text colour buttons with
    // one command id, 2 is the fill colour.
    m_wndColors.InsertButton(MakeColorButton(kTextColor, L"Text Colour"));
    m_wndColors.InsertButton(MakeColorButton(kTextColor, L"Text Colour"));
    m_wndColors.InsertSeparator();
    m_wndColors.InsertButton(MakeColorButton(kFillColor, L"Fill Colour"));
    m_wndColors.EnableDocking(CBRS_ALIGN_ANY);

    m_pTextColorBar = std::make_unique<CQXVPColorBar>(FortyColors(), static_cast<COLORREF>(-1), L"Automatic",
                                                      L"More Colors...", nullptr, std::vector<COLORREF>{}, 0,
                                                      0, 0, RGB(0, 0, 0), kTextColor);
    if (!m_pTextColorBar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_GRIPPER,
                                 kTextColorBarId))
        return -1;
    m_pTextColorBar->SetWindowText(L"Text Colour");
    m_pTextColorBar->SetOwner(this);
    m_pTextColorBar->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndColors, AFX_IDW_DOCKBAR_TOP);
    DockControlBar(m_pTextColorBar.get(), AFX_IDW_DOCKBAR_RIGHT);
    return 0;
}

CQXVPColorMenuButton* CColorTestFrame::ColorButton(int iButton) const {
    int nFound = 0;
    for (int i = 0; i < m_wndColors.GetCount(); ++i) {
        auto* pButton = DYNAMIC_DOWNCAST(CQXVPColorMenuButton, m_wndColors.GetButton(i));
        // The count goes up only when the cast succeeds, so the separator is passed over:
        // ColorButton(2) is the item at toolbar position 3. An index below zero or past the last
        // colour button gives null.
        if (pButton != nullptr && nFound++ == iButton)
            return pButton;
    }
    return nullptr;
}

void CColorTestFrame::OnUpdateColorCommand(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

CPoint CentreOnScreen(const CQXVPToolBar& bar, const CQXVPToolbarButton* pButton) {
    // Button rectangles are in the bar's client coordinates, while the simulated mouse works in
    // screen coordinates.
    CPoint point = pButton->Rect().CenterPoint();
    bar.ClientToScreen(&point);
    return point;
}

CPoint ArrowOnScreen(const CQXVPToolBar& bar, const CQXVPToolbarButton* pButton) {
    CPoint point = CQXVPToolbarMenuButton::ArrowPartOf(pButton->Rect(), TRUE).CenterPoint();
    bar.ClientToScreen(&point);
    return point;
}

LRESULT CColorTestFrame::OnGetDocumentColors(WPARAM wParam, LPARAM lParam) {
    // The ask is noted even when there are no document colours to give; the sender's list is then
    // left as it came.
    m_documentColorsAsked.push_back(static_cast<UINT>(wParam));
    auto* pColors = reinterpret_cast<CList<COLORREF, COLORREF>*>(lParam);
    for (const COLORREF color : m_documentColors)
        pColors->AddTail(color);
    return 0;
}

} // namespace colortest

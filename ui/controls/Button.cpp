/*
 * Sets up a button that the platform sees as owner-drawn while its own flags remember whether it
 * is a check box or a radio button. The style bits are translated before creation, or on
 * subclassing for a control that already exists; from then on the check and state messages are
 * answered from m_bChecked and the press flags. The image setters all begin with CleanUp, then
 * fill either a glyph id or an image store and set m_sizeImage, which SizeToContent and the
 * painting read. The look switch is a single value shared by all the buttons.
 */
#include "ui/controls/Button.h"

#include "platform/afx/AfxWin.h"
#include "platform/gdi/Image.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/ThemeApi.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQXVPButton, CButton)

BEGIN_MESSAGE_MAP(CQXVPButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_KILLFOCUS()
ON_WM_ENABLE()
ON_WM_CAPTURECHANGED()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SETFONT, &CQXVPButton::OnSetFont)
ON_MESSAGE(BM_GETCHECK, &CQXVPButton::OnGetCheck)
ON_MESSAGE(BM_SETCHECK, &CQXVPButton::OnSetCheck)
ON_MESSAGE(BM_GETSTATE, &CQXVPButton::OnGetState)
ON_MESSAGE(BM_SETIMAGE, &CQXVPButton::OnSetImage)
END_MESSAGE_MAP()

namespace {
// -1 until a button is made or the switch is set, so that the first button decides only when
// nobody chose before it.
int s_nVisualManagerLook = -1;
} // namespace

CQXVPButton::CQXVPButton() {
    // On if a resource handle is set at this moment, so the default depends on when the first
    // button is built. Later buttons find 0 or 1 here and leave it alone.
    if (s_nVisualManagerLook < 0)
        s_nVisualManagerLook = AfxGetResourceHandle() != nullptr ? TRUE : FALSE;
}

CQXVPButton::~CQXVPButton() = default;

void CQXVPButton::EnableVisualManagerLook(BOOL bEnable) {
    s_nVisualManagerLook = bEnable ? TRUE : FALSE;
}

// The undecided value -1 reads as off: asking before a button exists returns FALSE and does not
// settle the switch.
BOOL CQXVPButton::IsVisualManagerLook() {
    return s_nVisualManagerLook > 0;
}

BOOL CQXVPButton::UsesVisualManagerLook() const {
    return IsVisualManagerLook() && !m_bDontUseVisualManagerLook;
}

// Paints at once instead of waiting for the message queue, so a changed state is on screen before
// the caller goes on. Without a window it does nothing, which lets the setters run before
// creation.
void CQXVPButton::RedrawNow() {
    if (GetSafeHwnd() == nullptr)
        return;
    ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    UpdateWindow();
}

// The type bits hold one number, not separate flags, hence the mask and the switch. The type has
// to be saved in members here because BS_OWNERDRAW overwrites it: a style of 0x50010003
// (BS_AUTOCHECKBOX) becomes 0x5001000B, and only m_bCheckButton and m_bAutoCheck still tell that
// it was a check box. Other types set no flag and behave as push buttons.
DWORD CQXVPButton::TakeButtonStyle(DWORD dwStyle) {
    switch (dwStyle & BS_TYPEMASK) {
    case BS_CHECKBOX:
        m_bCheckButton = TRUE;
        break;
    case BS_AUTOCHECKBOX:
        m_bCheckButton = m_bAutoCheck = TRUE;
        break;
    case BS_RADIOBUTTON:
        m_bRadioButton = TRUE;
        break;
    case BS_AUTORADIOBUTTON:
        m_bRadioButton = m_bAutoCheck = TRUE;
        break;
    default:
        break;
    }
    return (dwStyle & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

BOOL CQXVPButton::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style = static_cast<LONG>(TakeButtonStyle(static_cast<DWORD>(cs.style)));
    return CButton::PreCreateWindow(cs);
}

void CQXVPButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    const DWORD dwStyle = GetStyle();
    // A button that came through PreCreateWindow is owner-drawn already, and its flags stand. One
    // taken over from a dialog template still shows its first type and is converted now.
    if ((dwStyle & BS_TYPEMASK) != BS_OWNERDRAW)
        ::SetWindowLongW(GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(TakeButtonStyle(dwStyle)));
}

void CQXVPButton::OnShowMenu() {}

void CQXVPButton::SetFaceColor(COLORREF clrFace, BOOL bRedraw) {
    m_clrFace = clrFace;
    if (bRedraw)
        RedrawNow();
}

// DrawImage prefers a glyph id of 0 or more to the image stores, so an old id would hide a bitmap
// set later. Both kinds are therefore dropped before either is set, and a size of 0 tells the
// layout that there is no image.
void CQXVPButton::CleanUp() {
    m_nStdImageId = -1;
    m_nStdImageDisabledId = -1;
    m_sizeImage = CSize(0, 0);
    for (CQXVPToolBarImages* pImages : {&m_Image, &m_ImageHot, &m_ImageDisabled, &m_ImageChecked,
                                        &m_ImageCheckedHot, &m_ImageCheckedDisabled})
        pImages->Clear();
}

void CQXVPButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID) {
    CleanUp();
    const auto load = [](CQXVPToolBarImages& images, UINT uiResId) {
        // Id 0 skips the load; for the hot and disabled states the painting then falls back to
        // another image.
        if (uiResId != 0 && images.Load(uiResId))
            images.SetSingleImage();
    };
    load(m_Image, uiBmpResId);
    load(m_ImageHot, uiBmpHotResId);
    load(m_ImageDisabled, uiBmpDsblResID);
    // The normal image's size serves for the layout of every state, so hot and disabled bitmaps
    // are placed as if they had the same size.
    if (m_Image.IsValid())
        m_sizeImage = m_Image.GetImageSize();
    RedrawNow();
}

void CQXVPButton::SetStdImage(int nGlyph, int nState, int nDisabledGlyph) {
    CleanUp();
    m_nStdImageId = nGlyph;
    m_nStdImageDisabledId = nDisabledGlyph;
    m_nStdImageState = nState;
    CQXVPGlyphImages::Load();
    m_sizeImage = CQXVPGlyphImages::GetImageSize();
    RedrawNow();
}

// An lParam of 0, or a type other than bitmap or icon, just removes the present image. The message
// still goes on to the platform button, whose answer is returned to the sender.
LRESULT CQXVPButton::OnSetImage(WPARAM wParam, LPARAM lParam) {
    CleanUp();
    CSize size(0, 0);
    if (wParam == IMAGE_BITMAP && lParam != 0) {
        BITMAP bmp{};
        ::GetObjectW(reinterpret_cast<HBITMAP>(lParam), sizeof(bmp), &bmp);
        size = CSize(bmp.bmWidth, bmp.bmHeight);
        m_Image.SetImageSize(size);
        m_Image.AddImage(reinterpret_cast<HBITMAP>(lParam));
    } else if (wParam == IMAGE_ICON && lParam != 0) {
        ICONINFO info{};
        // GetIconInfo creates both bitmaps for the caller, so they are deleted here once measured;
        // the icon itself stays the sender's.
        if (::GetIconInfo(reinterpret_cast<HICON>(lParam), &info)) {
            BITMAP bmp{};
            ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bmp), &bmp);
            // A monochrome icon has no colour bitmap, and its mask holds two halves one above the
            // other: a mask of 32 x 64 means an icon of 32 x 32.
            size = CSize(bmp.bmWidth, info.hbmColor != nullptr ? bmp.bmHeight : bmp.bmHeight / 2);
            ::DeleteObject(info.hbmColor);
            ::DeleteObject(info.hbmMask);
            m_Image.SetImageSize(size);
            m_Image.AddIcon(reinterpret_cast<HICON>(lParam), TRUE);
        }
    }
    if (m_Image.GetCount() > 0)
        m_sizeImage = size;
    RedrawNow();
    return Default();
}

void CQXVPButton::SetTooltip(LPCTSTR lpszToolTipText) {
    // Null only switches the tip off. The tool and its text stay, so a later call with text
    // updates them and switches the tip on again.
    if (lpszToolTipText == nullptr) {
        if (m_wndToolTip.GetSafeHwnd() != nullptr)
            m_wndToolTip.Activate(FALSE);
        return;
    }
    m_strToolTip = lpszToolTipText;
    if (m_wndToolTip.GetSafeHwnd() == nullptr) {
        if (!m_wndToolTip.Create(this))
            return;
        const int nMaxTipWidth = GlobalDataInstance().maxTipWidth;
        if (nMaxTipWidth != -1)
            m_wndToolTip.SetMaxTipWidth(nMaxTipWidth);
    }
    // The button is the tip's one tool; adding it on each call would register it again, so later
    // calls change only the text.
    if (m_wndToolTip.GetToolCount() == 0)
        m_wndToolTip.AddTool(this, m_strToolTip);
    else
        m_wndToolTip.UpdateTipText(m_strToolTip, this);
    m_wndToolTip.Activate(TRUE);
}

void CQXVPButton::SetAutoRepeatDelay(int nDelay) {
    // Zero means no repeat, and negative delays are stored as zero. BeginPress reads the value, so
    // a change made during a press counts from the next one.
    m_nAutoRepeatTimeDelay = nDelay > 0 ? nDelay : 0;
}

LRESULT CQXVPButton::OnSetFont(WPARAM wParam, LPARAM) {
    m_hFont = reinterpret_cast<HFONT>(wParam);
    return Default();
}

LRESULT CQXVPButton::OnGetCheck(WPARAM, LPARAM) {
    return (m_bCheckButton || m_bRadioButton) && m_bChecked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT CQXVPButton::OnSetCheck(WPARAM wParam, LPARAM) {
    if (!m_bCheckButton && !m_bRadioButton)
        return 0;
    // Whatever is not BST_UNCHECKED counts as checked, BST_INDETERMINATE included; there is no
    // third state.
    const BOOL bCheck = wParam != BST_UNCHECKED;
    if (bCheck && m_bRadioButton)
        CheckRadioInGroup();
    if (bCheck != m_bChecked) {
        m_bChecked = bCheck;
        RedrawNow();
    }
    return 0;
}

// The platform button knows focus and a press of the Space key; the mouse's press, hot and checked
// are this button's.
LRESULT CQXVPButton::OnGetState(WPARAM, LPARAM) {
    UINT uiState = static_cast<UINT>(Default()) & ~(BST_CHECKED | BST_HOT);
    // While the mouse is pressing, the platform's pushed bit gives way to this button's flags:
    // pressed and dragged off, it is not pushed. With m_bPushed clear the platform's bit is kept,
    // since it then comes from the Space key.
    if (m_bPushed && !m_bHighlighted)
        uiState &= ~BST_PUSHED;
    if (IsPressed())
        uiState |= BST_PUSHED;
    if (m_bHighlighted)
        uiState |= BST_HOT;
    if (m_bChecked)
        uiState |= BST_CHECKED;
    return uiState;
}

void CQXVPButton::CheckRadioInGroup() {
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    // The search wraps round within the group, so coming back to this button ends the walk.
    for (CWnd* pWnd = pParent->GetNextDlgGroupItem(this); pWnd != nullptr && pWnd != this;
         pWnd = pParent->GetNextDlgGroupItem(pWnd)) {
        // FromHandlePermanent returns only objects already attached to a window; plain platform
        // controls and other classes give null and are passed over.
        auto* pButton = DYNAMIC_DOWNCAST(CQXVPButton, CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()));
        if (pButton != nullptr && pButton->m_bRadioButton && pButton->m_bChecked) {
            pButton->m_bChecked = FALSE;
            pButton->RedrawNow();
        }
    }
}

CSize CQXVPButton::SizeToContent(BOOL bCalcOnly) {
    CString strText;
    GetWindowText(strText);
    CSize sizeText(0, 0);
    if (!strText.IsEmpty()) {
        CClientDC dc(this);
        CFont* pOldFont = SelectFont(&dc);
        sizeText = dc.GetTextExtent(strText);
        dc.SelectObject(pOldFont);
    }
    const CSize sizeImage = m_sizeImage;
    // Room for the border and the pressed content's offset on every side.
    const int nBorder = 2 * (2 + m_sizePushOffset.cx);
    CSize size;
    // With the default margins and push offset, a 16 x 16 image and a 40 x 13 text side by side
    // need 16 + 10 + 40 + 20 = 86 by 16 + 10 = 26, and with the border's 8 the result is 94 x 34.
    // With the image on top it is 40 + 20 = 60 by 16 + 13 + 15 = 44, so 68 x 52; the third
    // vertical margin lies between image and text.
    if (m_nImagePosition == ImageOnTop) {
        size.cx = std::max(sizeImage.cx, sizeText.cx) + 2 * GetImageHorzMargin();
        size.cy = sizeImage.cy + sizeText.cy + 3 * GetVertMargin();
    } else {
        const int nGap = sizeImage.cx > 0 && sizeText.cx > 0 ? GetImageHorzMargin() : 0;
        size.cx = sizeImage.cx + nGap + sizeText.cx + 2 * GetImageHorzMargin();
        size.cy = std::max(sizeImage.cy, sizeText.cy) + 2 * GetVertMargin();
    }
    size += CSize(nBorder, nBorder);
    if (!bCalcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

/*
 * Holds a command's colour, spreads it to the command's other buttons and colour bars, and builds
 * the popup that offers the choices. SetColor is the central path: it updates the button and the
 * class-wide map, then, when asked to notify, the others. The Enable methods only record flags and
 * labels, which CreatePopupMenu reads when the popup is made. CopyFrom and Serialize carry the
 * same settings, but the colour itself is not stored; a loaded button takes it from its siblings.
 */
#include "ui/controls/ColorMenuButton.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/base/List.h"
#include "ui/controls/ColorBar.h"
#include "ui/controls/ColorPopup.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/frames/OleIPFrameWnd.h"
#include "ui/toolbars/ToolBar.h"

IMPLEMENT_SERIAL(CQXVPColorMenuButton, CQXVPToolbarMenuButton, QXVSerialSchemaOf("CQXVPColorMenuButton"))

std::map<UINT, COLORREF> CQXVPColorMenuButton::s_ColorsByCmd;

namespace {

// No RGB() value equals this, as RGB() leaves the high byte zero. Black is 0 and therefore a real
// colour.
constexpr COLORREF kNoColorSet = static_cast<COLORREF>(-1);

UINT DocumentColorsMessage() {
    // Windows gives the same number for the same string throughout a session, so the answering
    // frame registers this string too. The static keeps the result after the first call.
    static const UINT uiMessage = ::RegisterWindowMessageW(L"QXVTOOLBAR__GETDOCUMENTCOLORS");
    return uiMessage;
}

} // namespace

CQXVPColorMenuButton::CQXVPColorMenuButton() = default;

CQXVPColorMenuButton::CQXVPColorMenuButton(UINT uiCmdID, LPCTSTR lpszText, int iImage)
    : CQXVPToolbarMenuButton(uiCmdID, nullptr, iImage, lpszText), m_Color(GetColorByCmdID(uiCmdID)) {}

CQXVPColorMenuButton::~CQXVPColorMenuButton() = default;

// ---- The colour of the command ----

COLORREF CQXVPColorMenuButton::GetColorByCmdID(UINT uiCmdID) {
    // Uses find because operator[] would add an entry of 0 for an unknown command, which would
    // then read as black.
    const auto found = s_ColorsByCmd.find(uiCmdID);
    return found != s_ColorsByCmd.end() ? found->second : kNoColorSet;
}

void CQXVPColorMenuButton::SetColorByCmdID(UINT uiCmdID, COLORREF color) {
    s_ColorsByCmd[uiCmdID] = color;
}

COLORREF CQXVPColorMenuButton::GetShownColor() const {
    return m_Color == kNoColorSet ? m_colorAutomatic : m_Color;
}

// The map is updated even without bNotify, so buttons made later for the command start with this
// colour.
void CQXVPColorMenuButton::SetColor(COLORREF clr, BOOL bNotify) {
    m_Color = clr;
    SetColorByCmdID(m_nID, clr);
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_pWndParent->GetSafeHwnd(), &m_rect, TRUE);
    if (!bNotify)
        return;
    for (CQXVPColorMenuButton* pOther : CQXVPToolBar::GetCommandButtonsOf<CQXVPColorMenuButton>(m_nID)) {
        // FALSE stops the notified button from notifying in turn, which would bounce between the
        // buttons without end.
        if (pOther != this)
            pOther->SetColor(clr, FALSE);
    }
    const CObList& toolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPColorBar, toolbars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetCommandID() == m_nID)
            pBar->SetColor(clr);
    }
}

void CQXVPColorMenuButton::SetColors(const std::vector<COLORREF>& colors) {
    m_Colors = colors;
    // OnDraw builds the palette only when there is none, so the old one must go for the new
    // colours to be used.
    m_Palette.DeleteObject();
}

void CQXVPColorMenuButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
    m_bIsAutomaticButton = bEnable;
    // An enabled entry with a null label gets an empty text; the flag, not the text, says whether
    // the entry is there.
    m_strAutomaticButtonLabel = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    m_colorAutomatic = colorAutomatic;
}

void CQXVPColorMenuButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable) {
    m_bIsOtherButton = bEnable;
    m_strOtherButtonLabel = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    // The flag is kept inverted: the default bAltColorDlg of TRUE gives m_bStdColorDlg FALSE.
    m_bStdColorDlg = !bAltColorDlg;
}

void CQXVPColorMenuButton::EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable) {
    m_bIsDocumentColors = bEnable;
    m_strDocumentColorsLabel = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
}

BOOL CQXVPColorMenuButton::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes) {
    CWnd* pParent = m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr
                        ? m_pWndParent->GetTopLevelFrame()
                        : nullptr;
    return CQXVPColorBar::RunColorDialog(colorDefault, colorRes, m_bStdColorDlg, pParent);
}

// ---- The popup ----

void CQXVPColorMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    // The arrow is only ever switched on here; moving to another kind of parent leaves it as it
    // was.
    if (pWndParent != nullptr && !m_bMenuMode && pWndParent->IsKindOf(RUNTIME_CLASS(CQXVPToolBar)))
        m_bDrawDownArrow = TRUE;
}

std::vector<COLORREF> CQXVPColorMenuButton::AskDocumentColors() const {
    std::vector<COLORREF> colors;
    if (!m_bIsDocumentColors || m_pWndParent == nullptr || m_pWndParent->GetSafeHwnd() == nullptr)
        return colors;
    // An active in-place frame is asked before the button's own top-level frame.
    CWnd* pFrame = CQXVPOleIPFrameWnd::GetActiveInPlaceFrame();
    if (pFrame == nullptr)
        pFrame = m_pWndParent->GetTopLevelFrame();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return colors;
    CList<COLORREF, COLORREF> lstColors;
    // SendMessage returns after the frame has handled the message, so the list on the stack
    // outlives its use. The frame fills it through the pointer in lParam.
    pFrame->SendMessage(DocumentColorsMessage(), m_nID, reinterpret_cast<LPARAM>(&lstColors));
    for (POSITION pos = lstColors.GetHeadPosition(); pos != nullptr;)
        colors.push_back(lstColors.GetNext(pos));
    return colors;
}

CQXVPPopupMenu* CQXVPColorMenuButton::CreatePopupMenu() {
    const std::vector<COLORREF> documentColors = AskDocumentColors();
    // A disabled entry passes a null label, which keeps it apart from an enabled one with an empty
    // text. Note that the docked rows come before the docked columns here, the reverse of the
    // order in Serialize.
    return new CColorPopup(
        m_Colors, m_Color, m_bIsAutomaticButton ? m_strAutomaticButtonLabel.GetString() : nullptr,
        m_bIsOtherButton ? m_strOtherButtonLabel.GetString() : nullptr,
        m_bIsDocumentColors ? m_strDocumentColorsLabel.GetString() : nullptr, documentColors, m_nColumns,
        m_nHorzDockRows, m_nVertDockColumns, m_colorAutomatic, m_nID, m_bStdColorDlg);
}

// ---- Copies and storage ----

void CQXVPColorMenuButton::CopyFrom(const CQXVPToolbarButton& src) {
    // The base part goes first, as the colour is filed under m_nID below. A source of another
    // class gives only the base part.
    CQXVPToolbarMenuButton::CopyFrom(src);
    const auto* pSource = DYNAMIC_DOWNCAST(const CQXVPColorMenuButton, &src);
    if (pSource == nullptr)
        return;
    m_Color = pSource->m_Color;
    // This replaces the command's colour class-wide, even with -1 when the source has none.
    SetColorByCmdID(m_nID, m_Color);
    SetColors(pSource->m_Colors);
    m_bIsAutomaticButton = pSource->m_bIsAutomaticButton;
    m_bIsOtherButton = pSource->m_bIsOtherButton;
    m_bIsDocumentColors = pSource->m_bIsDocumentColors;
    m_colorAutomatic = pSource->m_colorAutomatic;
    m_strAutomaticButtonLabel = pSource->m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = pSource->m_strOtherButtonLabel;
    m_strDocumentColorsLabel = pSource->m_strDocumentColorsLabel;
    m_nColumns = pSource->m_nColumns;
    m_nVertDockColumns = pSource->m_nVertDockColumns;
    m_nHorzDockRows = pSource->m_nHorzDockRows;
    m_bStdColorDlg = pSource->m_bStdColorDlg;
}

void CQXVPColorMenuButton::Serialize(CArchive& ar) {
    CQXVPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        // The order written here must match the reads below field for field, with the count ahead
        // of the colours.
        ar << static_cast<DWORD>(m_Colors.size());
        for (const COLORREF color : m_Colors)
            ar << color;
        ar << m_nColumns << m_nVertDockColumns << m_nHorzDockRows << m_bIsAutomaticButton << m_bIsOtherButton
           << m_bIsDocumentColors << m_strAutomaticButtonLabel << m_strOtherButtonLabel
           << m_strDocumentColorsLabel << m_colorAutomatic << m_bStdColorDlg;
        return;
    }
    // Read whole before anything changes.
    DWORD dwCount = 0;
    ar >> dwCount;
    // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation:
    // 1024 passes, 1025 throws.
    if (dwCount > kMaxStoredColors)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<COLORREF> colors(dwCount);
    for (COLORREF& color : colors)
        ar >> color;
    int nColumns = 0;
    int nVertDockColumns = 0;
    int nHorzDockRows = 0;
    BOOL bAutomatic = FALSE;
    BOOL bOther = FALSE;
    BOOL bDocument = FALSE;
    CString strAutomatic;
    CString strOther;
    CString strDocument;
    COLORREF colorAutomatic = 0;
    BOOL bStdColorDlg = FALSE;
    ar >> nColumns >> nVertDockColumns >> nHorzDockRows >> bAutomatic >> bOther >> bDocument >>
        strAutomatic >> strOther >> strDocument >> colorAutomatic >> bStdColorDlg;

    // Reached only when every read succeeded; an exception above leaves this class's members
    // untouched, though the base part has been loaded by then.
    SetColors(colors);
    m_nColumns = nColumns;
    m_nVertDockColumns = nVertDockColumns;
    m_nHorzDockRows = nHorzDockRows;
    m_bIsAutomaticButton = bAutomatic;
    m_bIsOtherButton = bOther;
    m_bIsDocumentColors = bDocument;
    m_strAutomaticButtonLabel = strAutomatic;
    m_strOtherButtonLabel = strOther;
    m_strDocumentColorsLabel = strDocument;
    m_colorAutomatic = colorAutomatic;
    m_bStdColorDlg = bStdColorDlg;
    // The colour is the command's: the last button of it that has one gives it.
    for (const CQXVPColorMenuButton* pOther :
         CQXVPToolBar::GetCommandButtonsOf<CQXVPColorMenuButton>(m_nID)) {
        // If no other button has a colour, m_Color stays as it was.
        if (pOther != this && pOther->m_Color != kNoColorSet)
            m_Color = pOther->m_Color;
    }
}

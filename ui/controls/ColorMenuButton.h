#pragma once
// CQXVPColorMenuButton: a menu button whose popup is a colour bar (CColorPopup): a grid of colours
// with, as asked, the automatic entry, the entry that opens a colour dialog for other colours and
// the document's colours. The button shows its image with a stripe of the current colour under it.
// The colour belongs to the command: every button of the command and every open colour bar of it
// show the same colour, and the last colour set for each command is kept class-wide.
//
// Sources: ColorMenuButton.cpp (colours, popup, copies and storage), ColorMenuButtonDraw.cpp (the
// stripe). User-interface thread only.

#include "platform/gdi/Palette.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <map>
#include <vector>

class CQXVPColorMenuButton : public CQXVPToolbarMenuButton {
    DECLARE_SERIAL(CQXVPColorMenuButton)
public:
    CQXVPColorMenuButton();
    // A button of the command showing the image; its colour is the last one set for the command.
    CQXVPColorMenuButton(UINT uiCmdID, LPCTSTR lpszText, int iImage = -1);
    ~CQXVPColorMenuButton() override;

    // After the menu button's form: the colours, the grid's counts, the entries' flags and texts,
    // the automatic colour and the dialog flag. A stored form that cannot be read whole (a count
    // of colours beyond kMaxStoredColors among it) leaves these as they were and throws the
    // archive's exception. A loaded button takes the colour of the other buttons of its command.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQXVPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    // On a toolbar the button is split: its main part sends the command, its arrow drops the colours.
    void OnChangeParentWnd(CWnd* pWndParent) override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    BOOL IsPopupBorderJoined() const override { return TRUE; }

    // Stores the colour (-1: automatic) here and for the command, and repaints the button; with
    // bNotify the other buttons of the command and the colour bars of it show it too.
    virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    // Runs the colour dialog from colorDefault (the platform's with the system-dialog flag); TRUE
    // with the chosen colour on OK.
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);

    COLORREF GetColor() const { return m_Color; }
    COLORREF GetAutomaticColor() const { return m_colorAutomatic; }
    // The colour the button shows: the automatic colour while its colour is -1.
    COLORREF GetShownColor() const;
    void SetColors(const std::vector<COLORREF>& colors);
    const std::vector<COLORREF>& GetColors() const { return m_Colors; }
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable = TRUE);
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }

    // The colour last set for the command, -1 when none was.
    static COLORREF GetColorByCmdID(UINT uiCmdID);
    static void SetColorByCmdID(UINT uiCmdID, COLORREF color);

    // More colours than any grid shows: a stored count above it is refused.
    static constexpr DWORD kMaxStoredColors = 1024;

protected:
    CQXVPPopupMenu* CreatePopupMenu() override;
    // The document's colours, as the top-level frame gives them.
    std::vector<COLORREF> AskDocumentColors() const;
    // The stripe under the image (ColorMenuButtonDraw.cpp).
    CRect StripeRect(const CRect& rect, BOOL bHorz) const;
    void DrawStripe(CDC* pDC, CRect rectStripe, BOOL bHighlight, BOOL bCustomizeMode);

    COLORREF m_Color = static_cast<COLORREF>(-1);
    COLORREF m_colorAutomatic = 0;
    std::vector<COLORREF> m_Colors;
    CPalette m_Palette;
    int m_nColumns = -1;
    int m_nVertDockColumns = -1;
    int m_nHorzDockRows = -1;
    BOOL m_bIsAutomaticButton = FALSE;
    BOOL m_bIsOtherButton = FALSE;
    BOOL m_bIsDocumentColors = FALSE;
    CString m_strAutomaticButtonLabel;
    CString m_strOtherButtonLabel;
    CString m_strDocumentColorsLabel;
    BOOL m_bStdColorDlg = FALSE;

    static std::map<UINT, COLORREF> s_ColorsByCmd;
};

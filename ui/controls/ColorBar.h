#pragma once
// CQXVPColorBar: a bar of colour cells from which the user picks a colour: the automatic button
// above the grid when it has a label, the grid of the palette's colours, the document's colours
// under a title of their own, and the other button that opens the colour dialog with the swatch of
// a colour chosen there beside it. Its cells are toolbar buttons (CColorButton), so hot tracking,
// clicks and tooltips are the toolbar's.
//
// One bar lives in each colour popup (CColorPopup), dropped by a colour menu button; a copy torn
// off that popup stands on the frame as a toolbar of its own. A colour chosen in a popup goes to
// the button that dropped it; one chosen on a toolbar's bar goes to every colour menu button of
// the bar's command, and the command is sent to the owner.
//
// Exactly one item is marked for the selected colour, by one rule (MarkSelection) whether the
// cells are made anew or the colour changes: the automatic button for -1, else the first cell of
// that colour, else the swatch.
//
// Sources: ColorBar.cpp (state, cells, selection, choosing), ColorBarLayout.cpp (sizes, places,
// tooltips), ColorBarControl.cpp (the bar as a dialog's control). User-interface thread only.

#include "platform/gdi/Palette.h"
#include "ui/controls/ColorBarMath.h"
#include "ui/toolbars/PopupMenuBar.h"

#include <map>
#include <vector>

class CColorButton;
class CQXVPColorMenuButton;

class CQXVPColorBar : public CQXVPPopupMenuBar {
    DECLARE_SERIAL(CQXVPColorBar)
public:
    QXVBarFacts GetBarFacts() const override;

    CQXVPColorBar();
    // A bar of the colours (and of the document colours under their title); an empty label leaves
    // its button out. nColumns, nHorzRows and nVertColumns fix the grid (QXVColorGridOf; 0 or -1
    // computes it); uiCommandID is sent when a colour is chosen on a toolbar (-1 for none).
    CQXVPColorBar(const std::vector<COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                  LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, const std::vector<COLORREF>& lstDocColors,
                  int nColumns, int nHorzRows, int nVertColumns, COLORREF colorAutomatic, UINT uiCommandID);
    // A torn-off copy of another bar's colours, labels, counts and selection, for the command.
    CQXVPColorBar(const CQXVPColorBar& src, UINT uiCommandID);
    ~CQXVPColorBar() override;

    // ---- The bar as a control (ColorBarControl.cpp) ----
    // The bar as a child control of a window (a dialog's) in rect, its cells grown or shrunk to fill
    // it, and kept so as its labels and margins change. Its colours are the palette's, the system's
    // default palette without one, in nColumns columns (-1: computed). A colour chosen goes to the
    // parent as WM_COMMAND with nID.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                               CPalette* pPalette = nullptr);

    // ---- Colours and labels (ColorBar.cpp) ----
    // Marks the colour (-1: automatic) by the one rule and repaints what changed; nothing while
    // the colour is the same or the bar has no window.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_ColorSelected; }
    UINT GetCommandID() const { return m_nCommandID; }
    // The other button with the label, or none when disabled; with bAltColorDlg it opens the
    // framework's colour dialog, else the platform's.
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    // The name a cell of the colour shows as its tooltip.
    static void SetColorName(COLORREF color, const CString& strName);
    void SetVertMargin(int nVertMargin);
    void SetHorzMargin(int nHorzMargin);
    // The palette the cells paint with on a screen of 8 bits per pixel; null on deeper screens.
    CPalette* GetPalette();
    // The cells anew from the colours, labels and selection.
    virtual void Rebuild();

    // Runs the colour dialog modally from clrInit: the framework's, or with bSystemDialog the
    // platform's; TRUE with the chosen colour on OK.
    static BOOL RunColorDialog(COLORREF clrInit, COLORREF& clrOut, BOOL bSystemDialog, CWnd* pParent);

    // ---- Items by role, for whoever shows or tests the bar ----
    CColorButton* GetAutomaticButton() const;
    CColorButton* GetOtherButton() const;
    CColorButton* GetSwatch() const;
    // The cells that choose a colour of the palette or the document, in order.
    std::vector<CColorButton*> GetColorCells() const;
    // The items marked for the selected colour.
    std::vector<CColorButton*> GetMarkedButtons() const;
    CSize GetCellSize() const { return m_BoxSize; }

    // ---- Layout (ColorBarLayout.cpp) ----
    CSize CalcSize(BOOL bVertDock) override;
    void AdjustLocations() override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The tip of a cell: its registered name, else Hex={RR,GG,BB}; special buttons their label.
    static CString TipOfColor(COLORREF color);

    // ---- Choosing ----
    BOOL OnSendCommand(const CQXVPToolbarButton* pButton) override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    // A bar with a command (not 0, not -1) asks its owner whether it is enabled.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Enables or disables every item; a disabled cell shows no colour.
    void EnableCells(BOOL bEnable);
    BOOL AreCellsEnabled() const { return m_bIsEnabled; }
    BOOL TakesArchivedTextLabels() const override { return FALSE; }

    // Cells show their colours' names as tooltips.
    BOOL m_bShowTooltips = TRUE;

protected:
    // The colour menu button whose popup holds the bar; null for a toolbar's bar.
    CQXVPColorMenuButton* GetParentColorButton() const;
    BOOL IsInPopup() const;
    // While the bars are customized the mouse moves buttons, not colours; a control in a dialog (the
    // image editor's, open while customizing) still chooses.
    BOOL IgnoresMouse() const { return IsCustomizeMode() && !m_bIsControl; }
    // Marks the items for m_ColorSelected; answers whether the swatch should show.
    BOOL MarkSelection();
    // What each item is for the layout, in order.
    std::vector<QXVColorItem> LayoutKinds() const;
    // Runs the other button: the dialog with the popup hidden meanwhile; FALSE on Cancel.
    BOOL ChooseOtherColor(COLORREF& color);
    // A colour chosen on a toolbar's bar: to every colour button of the command, then the command.
    void SendChosenColor(COLORREF color);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    std::vector<COLORREF> m_colors;
    CPalette m_Palette;
    CSize m_BoxSize{0, 0};
    int m_nRowHeight = 0;
    COLORREF m_ColorSelected = static_cast<COLORREF>(-1);
    COLORREF m_ColorAutomatic = static_cast<COLORREF>(-1);
    CString m_strAutoColor;
    CString m_strOtherColor;
    CString m_strDocColors;
    std::vector<COLORREF> m_lstDocColors;
    int m_nNumColumns = 0;
    int m_nHorzRows = 0;
    int m_nVertColumns = 0;
    BOOL m_bIsTearOff = FALSE;
    BOOL m_bStdColorDlg = FALSE;
    int m_nVertMargin = 4;
    int m_nHorzMargin = 4;
    UINT m_nCommandID = static_cast<UINT>(-1);
    BOOL m_bIsEnabled = TRUE;
    // Made by CreateControl: the cells fill the window, and a colour chosen goes only to the parent.
    BOOL m_bIsControl = FALSE;

    static std::map<COLORREF, CString> s_ColorNames;

    DECLARE_MESSAGE_MAP()
};

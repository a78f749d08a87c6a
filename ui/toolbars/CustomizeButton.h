#pragma once
// CCustomizeButton: the chevron a docked toolbar shows at its end once customization is enabled for
// it (EnableCustomizeButton). It draws the customize arrow when it carries a customize command and
// the "more buttons" mark when the bar's layout had to hide buttons that did not fit. A click opens
// a popup that lists the hidden buttons, so that they stay at hand, and after them the customize
// command or the "Add or Remove Buttons" submenu of the toolbar options.
//
// The toolbar owns the chevron like any other button and keeps it last; the chevron only points at
// the buttons its layout hid, which the toolbar owns. A floating toolbar has no chevron: it measures
// nothing there. User-interface thread only.
//
// Sources: CustomizeButton.cpp (size, drawing, the hidden buttons and running them),
// CustomizeButtonPopup.cpp (the chevron's popup and a floating bar's "Toolbar Options").

#include "ui/toolbars/ToolbarMenuButton.h"

#include <vector>

class CQXVPPopupMenu;
class CQXVPPopupMenuBar;
class CQXVPToolBar;

class CCustomizeButton : public CQXVPToolbarMenuButton {
    DECLARE_SERIAL(CCustomizeButton)
public:
    QXVButtonFacts GetButtonFacts() const override;

    CCustomizeButton();
    CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText);

    // The menu button's copy, then the customize command and text, the no-size flag and the options.
    void CopyFrom(const CQXVPToolbarButton& src) override;
    // The arrow at the bottom (left on a vertical bar) with a customize command, the mark at the top
    // (right) with hidden buttons, over the button's face and border.
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    // Nothing while the no-size flag is set or the bar floats; else one glyph and two margins across
    // the bar by the default size along it.
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnCancelMode() override;
    HWND GetHwnd() override { return nullptr; }
    BOOL IsEditable() const override { return FALSE; }
    BOOL HaveHotBorder() const override { return FALSE; }
    BOOL CanBeStored() const override { return FALSE; }
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    // No popup while the toolbars are customized; otherwise it opens for the toolbar's owner.
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;

    // Runs the hidden button the clicked item of the chevron's popup stands for; FALSE when the item
    // stands for none (it lies past the hidden buttons listed, or is not in the popup's bar).
    virtual BOOL InvokeHiddenButton(CQXVPPopupMenuBar* pMenuBar, const CQXVPToolbarButton* pItem);

    int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
    void SetCustomizeCmdId(int iCmd) { m_iCustomizeCmdId = iCmd; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }
    void SetCustomizeText(const CString& strText) { m_strCustomizeText = strText; }
    CQXVPToolBar* GetParentToolbar() const { return m_pWndParentToolbar; }
    // The buttons the last layout hid, in their order on the bar; the toolbar owns them.
    const std::vector<CQXVPToolbarButton*>& GetInvisibleButtons() const { return m_lstInvisibleButtons; }
    void ClearInvisibleButtons() { m_lstInvisibleButtons.clear(); }
    void AddInvisibleButton(CQXVPToolbarButton* pButton) { m_lstInvisibleButtons.push_back(pButton); }
    // While set the button takes no room: the layout sets it when the chevron has nothing to offer.
    void SetEmpty(BOOL bEmpty) { m_bIsEmpty = bEmpty; }
    BOOL IsEmpty() const { return m_bIsEmpty; }
    CSize GetExtraSize() const { return m_bIsOnRebar ? m_sizeExtra : CSize(0, 0); }
    void SetExtraSize(int cx, int cy) { m_sizeExtra = CSize(cx, cy); }
    void SetMenuRightAlign(BOOL bRightAlign) { m_bMenuRightAlign = bRightAlign; }

    // The items of a toolbar's options popup: each toolbar of the bar's dock row that has a chevron
    // (the bar alone when it is not docked) with its placeholder list, then the customize command,
    // under one "Add or Remove Buttons" item. The popup is marked as toolbar options and shows every
    // item. Shared by the chevron's popup and a floating toolbar's caption.
    static void AddToolbarOptions(CQXVPPopupMenu* pPopup, CQXVPToolBar* pToolBar, int iCustomizeCmdId,
                                  const CString& strCustomizeText);
    // A floating toolbar's "Toolbar Options" popup at the screen point, its commands going to the
    // frame; FALSE when the bar has no chevron or the popup could not be shown.
    static BOOL ShowToolbarOptions(CQXVPToolBar* pToolBar, CWnd* pFrame, CPoint ptScreen);

protected:
    // The hidden buttons as items, then the customize entry or the toolbar options.
    CQXVPPopupMenu* CreatePopupMenu() override;
    // The hidden buttons the popup lists, in order: no separator at the start nor at the end.
    std::vector<CQXVPToolbarButton*> ListedHiddenButtons() const;
    // Those buttons as popup items, one item each.
    void AddHiddenItems(CQXVPPopupMenu* pPopup) const;
    // The button repainted on its bar with its extra size around it.
    void RedrawWithExtraSize() const;

    int m_iCustomizeCmdId = 0;
    CString m_strCustomizeText;
    CQXVPToolBar* m_pWndParentToolbar = nullptr;
    BOOL m_bIsEmpty = FALSE;
    BOOL m_bDefaultDraw = TRUE;
    CSize m_sizeExtra{0, 0};
    // The extra size applies (the bar lies in a rebar), and the popup ends under the button's right edge.
    BOOL m_bIsOnRebar = TRUE;
    BOOL m_bMenuRightAlign = TRUE;
    std::vector<CQXVPToolbarButton*> m_lstInvisibleButtons;
};

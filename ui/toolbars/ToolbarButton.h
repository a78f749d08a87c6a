#pragma once
// CQXVPToolbarButton: one item of a toolbar, of the menu bar or of a popup menu: a command with an
// image, a text, style bits and a rectangle in its bar. Every other button kind derives from it and
// changes its behaviour through the virtual operations below, whose order is fixed.
//
// A button measures itself (OnCalculateSize), paints itself through the current look (OnDraw),
// stores itself in an archive (Serialize: the toolbar's saved state and the drag form of
// customization) and travels between windows in a data object under the toolbar-button clipboard
// format. The bar it sits on creates, copies (CopyFrom on a new object of the same class) and
// deletes it, and tells it when it moves to another bar (OnChangeParentWnd).
//
// The image in use is the user image index for a user button, else the image index; a separator
// keeps its width in the image index. User-interface thread only.

#include "platform/afx/BarStyles.h"
#include "platform/base/List.h"
#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/user/Clipboard.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ButtonDrawState.h"

class CDC;
class CMenu;
class CWnd;
class COleDataObject;
class COleDataSource;
class CQXVPToolBar;
class CQXVPToolBarImages;
class CQXVPToolbarMenuButton;
class CToolTipCtrl;
struct TTTOOLINFOW;

class CQXVPToolbarButton : public CObject, public CQXVPButtonSubject {
    DECLARE_SERIAL(CQXVPToolbarButton)

public:
    // What the looks read of the button: its style and state and the toolbars' modes; each kind of
    // button adds its own facts to its base's.
    QXVButtonFacts GetButtonFacts() const override;

    CQXVPToolbarButton();
    // An absent text is empty. Unless the button is locked, a command's image is taken from the
    // command manager when iImage is -1 and recorded there otherwise.
    CQXVPToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    CQXVPToolbarButton(const CQXVPToolbarButton&) = delete;
    CQXVPToolbarButton& operator=(const CQXVPToolbarButton&) = delete;
    ~CQXVPToolbarButton() override;

    void Serialize(CArchive& ar) override;

    // The virtual operations, in their fixed order.

    // Puts the button's class record and stored form in the data source under the clipboard format,
    // when the button is editable. Always TRUE.
    virtual BOOL PrepareDrag(COleDataSource& srcItem);
    virtual BOOL CanBeDropped(CQXVPToolBar* pToolbar);
    // Command, locked, user and style, the image in use, texts, modes, wrap and visible flags; the
    // drag-from-collection flag is cleared.
    virtual void CopyFrom(const CQXVPToolbarButton& src);
    // Draws the button as the record says; a button that draws unlike the others overrides the
    // eight-parameter form, which this calls.
    void OnDraw(CDC* pDC, const QXVButtonDrawState& state) {
        OnDraw(pDC, state.rect, state.pImages, state.bHorz, state.bCustomizeMode, state.bHighlight,
               state.bDrawBorder, state.bGrayDisabledButtons);
    }
    virtual void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz,
                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons);
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    // TRUE when the button handled the click itself.
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE);
    virtual BOOL OnClickUp();
    virtual void OnChangeParentWnd(CWnd* pWndParent);
    // Gives the menu button the command's menu text (its string resource after the newline) when
    // this button has no text of its own.
    virtual BOOL ExportToMenuButton(CQXVPToolbarMenuButton& menuButton) const;
    virtual void OnMove();
    virtual void OnSize(int iSize);
    // The window the button hosts (a combo box, an edit box), or null.
    virtual HWND GetHwnd();
    virtual BOOL CanBeStretched() const;
    virtual BOOL NotifyCommand(int iNotifyCode);
    virtual void OnAddToCustomizePage();
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor);
    virtual void OnDblClk(CWnd* pWnd);
    virtual BOOL IsEditable() const;
    virtual BOOL HaveHotBorder() const;
    virtual void OnCancelMode();
    virtual void OnGlobalFontsChanged();
    // Whether the button can be kept in a saved layout: not for standard commands (recent files,
    // system commands and the like) nor for commands in the never-stored list.
    virtual BOOL CanBeStored() const;
    virtual BOOL OnContextHelp(CWnd* pWnd);
    virtual BOOL OnCustomizeMenu(CMenu* pMenu);
    // Draws a row of a customization command list; answers the width the row needs.
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected);
    // Whether the button's popup menu is open.
    virtual BOOL IsDroppedDown() const;
    virtual BOOL OnBeforeDrag() const;
    // A toolbar deletes a dropped button that answers FALSE.
    virtual BOOL OnBeforeDrop(CQXVPToolBar* pTarget);
    // The frame's menu-button tooltip hook decides.
    virtual int OnToolHitTest(const CWnd* pWnd, TTTOOLINFOW* pTI);
    virtual void CloseParentPopups();
    virtual void OnShow(BOOL bShow);
    virtual const CRect GetInvalidateRect() const;
    virtual void SetStyle(UINT nStyle);
    // A standard button takes its toolbar's default image for the command again, or shows its text
    // when there is none.
    virtual void ResetImageToDefault();
    virtual BOOL CompareWith(const CQXVPToolbarButton& other) const;
    virtual void EnableWindow(BOOL bEnable = TRUE);
    virtual BOOL IsWindowVisible();
    virtual BOOL IsOwnerOf(HWND hwnd);
    virtual BOOL HasFocus();
    virtual BOOL GetCustomToolTip(CString& strToolTip);
    virtual BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip, CString& str);
    // Sets the image in use (a separator's width). See ToolbarButton.cpp for how the command
    // manager takes part.
    virtual void SetImage(int iImage);
    virtual void SetRadio();
    virtual BOOL IsExtraSize() const;

    // Fills the face through the look, unless the no-fill flag is set.
    void FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight);
    const CRect& Rect() const { return m_rect; }
    // Stores a changed rectangle and tells the button it moved.
    void SetRect(const CRect& rect);
    int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
    // The image is shown: image mode is on and the image in use is not negative.
    BOOL HasImage() const { return m_bImage && GetImage() >= 0; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsHidden() const { return m_bIsHidden; }
    void SetVisible(BOOL bShow = TRUE) { m_bVisible = bShow; }
    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsHorizontal() const { return m_bHorz; }
    const CSize& GetTextSize() const { return m_sizeText; }

    // The toolbar-button clipboard format, registered when first asked for.
    static CLIPFORMAT GetClipboardFormat();
    // A new button of the class stored in the data object's button data, the caller's to delete;
    // null when the data object offers none or it cannot be read.
    static CQXVPToolbarButton* CreateFromOleData(COleDataObject* pDataObject);

    BOOL m_bUserButton = FALSE;
    UINT m_nID = 0;
    UINT m_nStyle = TBBS_BUTTON;
    CString m_strText;
    BOOL m_bText = FALSE;
    BOOL m_bImage = TRUE;
    BOOL m_bWrap = FALSE;
    // FALSE lets a menu item shorten its text with "..." to fit its width.
    BOOL m_bWholeText = TRUE;
    BOOL m_bTextBelow = FALSE;
    // Copied with the button; neither drawn nor stored here.
    CString m_strTextCustom;
    BOOL m_bDragFromCollection = FALSE;
    // Set by the toolbar's layout while the button does not fit in the bar.
    BOOL m_bIsHidden = FALSE;
    // While set the face is not filled; buttons that paint their own face set it around the base
    // drawing.
    BOOL m_bDisableFill = FALSE;
    // The toolbar keeps this button's highlight while the toolbars are customized.
    BOOL m_bKeepCustomizeHighlight = FALSE;

    // The class-wide switches: text under an image wraps at word boundaries; setting a standard
    // button's image records it as the command's default image (the saved-state load turns this off
    // while it runs).
    static BOOL m_bWrapText;
    static BOOL m_bUpdateImages;
    // Commands whose buttons are never stored; nothing adds to it, so it stays empty.
    static CList<UINT, UINT> m_listProtectedCommands;
    // The text with its mnemonic markers removed, "&&" becoming one "&".
    static CString TextWithoutMnemonics(const CString& strText);
    // The command's menu text: its string resource after the first newline; FALSE when the command
    // has no string or the string no newline.
    static BOOL LoadCommandMenuText(UINT uiCmd, CString& strText);

protected:
    CRect m_rect;
    int m_iImage = -1;
    int m_iUserImage = -1;
    BOOL m_bLocked = FALSE;
    CSize m_sizeText;
    BOOL m_bExtraSize = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bVisible = TRUE;

private:
    void Construct();
    // The state the look draws the button in: highlighted, else pressed for a checked or pressed one.
    CQXVPVisualManager::QXVButtonState StateOf(BOOL bHighlight) const;
    // The text in the look's colour for the state: under the image, beside it, or down a vertical bar.
    void DrawButtonText(CDC* pDC, const CRect& rectInternal, const CRect& rectImage, CPoint ptTextOffset,
                        BOOL bHighlight);
};

// Commands the framework keeps for itself (recent files, system commands, OLE verbs and ids from
// 0xFF00 up to the top bit), whose buttons are never stored.
BOOL IsStandardCommand(UINT uiCmd);

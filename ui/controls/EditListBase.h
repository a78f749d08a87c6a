#pragma once
// CQXVPEditListBase: a list of one-line texts that the user edits in place, under a caption strip
// (the control's window text) that carries small image buttons, each with a tooltip and a keyboard
// shortcut of its own: the standard New, Delete, Move Item Up and Move Item Down, and any the
// program adds. This class keeps the caption, the buttons and their keys and the editing protocol;
// the list itself is a derived class's (CQXVPEditListBox), and derived classes hear of the user's
// changes through the OnAfter... and OnBefore... slots.
//
// A button's press reaches the list as its click (OnClickButton with the button's index); an item
// made by New and left empty, or whose edit is cancelled, is removed again.
//
// User-interface thread only.

#include "platform/afx/Static.h"
#include "platform/gdi/Font.h"
#include "ui/controls/Button.h"

#include <map>
#include <memory>
#include <vector>

class CQXVPEditListBase : public CStatic {
    DECLARE_DYNAMIC(CQXVPEditListBase)
public:
    // The standard buttons, bits of SetStandardButtons.
    static constexpr UINT kButtonNew = 0x01;
    static constexpr UINT kButtonDelete = 0x02;
    static constexpr UINT kButtonUp = 0x04;
    static constexpr UINT kButtonDown = 0x08;
    static constexpr UINT kStandardButtons = kButtonNew | kButtonDelete | kButtonUp | kButtonDown;
    // The commands of the standard buttons.
    static constexpr int kCommandNew = -11;
    static constexpr int kCommandDelete = -12;
    static constexpr int kCommandUp = -13;
    static constexpr int kCommandDown = -14;

    CQXVPEditListBase();
    ~CQXVPEditListBase() override;

    // Adds the buttons of the bits, in the order New, Delete, Move Item Up, Move Item Down; FALSE
    // before the control has its window.
    BOOL SetStandardButtons(UINT uiBtns = kStandardButtons);
    // A button showing the bitmap, with the tooltip, the shortcut (a virtual key with FCONTROL,
    // FALT and FSHIFT; 0 for none) named after the tooltip, and the command (0 for none) that
    // OnClickButton looks at.
    BOOL AddButton(UINT uiImageResId, LPCTSTR lpszTooltip = nullptr, WORD wKeyAccelerator = 0, BYTE fVirt = 0,
                   int nButtonCommand = 0);
    int GetButtonCount() const { return static_cast<int>(m_lstButtons.size()); }
    // The button's window, null for an index outside the buttons.
    CQXVPButton* GetButton(int iButton) const;
    // The tooltip the button shows, its shortcut included.
    CString GetButtonTooltip(int iButton) const;
    UINT GetStandardButtons() const { return m_uiStandardBtns; }
    // The in-place editor's browse button, as the modes of CQXVPEdit (0 for none).
    void SetBrowseMode(int nBrowseMode) { m_nBrowseMode = nBrowseMode; }

    // The list's items, which a derived class keeps.
    virtual int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) = 0;
    virtual BOOL RemoveItem(int iIndex) = 0;
    virtual int GetCount() const = 0;
    virtual int GetSelItem() const = 0;
    virtual BOOL SelectItem(int iItem) = 0;
    virtual CString GetItemText(int iIndex) const = 0;
    virtual void SetItemText(int iIndex, const CString& strText) = 0;
    virtual DWORD_PTR GetItemData(int iIndex) const = 0;
    virtual void SetItemData(int iIndex, DWORD_PTR dwData) = 0;
    virtual BOOL EditItem(int iIndex) = 0;

    virtual void OnClickButton(int iButton);
    // A key pressed in the list that is no button's shortcut; fFlags holds FCONTROL, FALT, FSHIFT.
    virtual void OnKey(WORD wKey, BYTE fFlags);
    // The in-place edit ended with the text, null when it was cancelled.
    virtual void OnEndEditLabel(LPCTSTR lpszLabel);
    virtual int GetItemImage(int iIndex) const;
    virtual void OnSelectionChanged() {}
    virtual BOOL OnBeforeRemoveItem(int /*iItem*/) { return TRUE; }
    virtual void OnAfterAddItem(int /*iItem*/) {}
    virtual void OnAfterRenameItem(int /*iItem*/) {}
    virtual void OnAfterMoveItemUp(int /*iItem*/) {}
    virtual void OnAfterMoveItemDown(int /*iItem*/) {}
    // New: an empty item at the end, edited at once.
    virtual void CreateNewItem();
    virtual HWND GetListHwnd() const = 0;

protected:
    virtual BOOL CreateList() = 0;
    virtual void AdjustColumnWidth() = 0;

    // The caption across the top, the buttons in it at its right, the list below.
    void AdjustLayout();
    // The shortcut of a button matches the key with exactly the modifiers held now: its click runs.
    BOOL HandleShortcut(WORD wKey);
    void EnableButtons(BOOL bEnable);
    // FCONTROL, FALT and FSHIFT as they are held now.
    static BYTE ModifiersHeld();
    void MoveSelectedItem(BOOL bUp);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The platform takes a static control over once it exists, made by Create or by a dialog: the
    // list is made and laid out then.
    void PreSubclassWindow() override;
    // The control's own font, else its parent's, else the system's.
    HFONT GetCaptionFont() const;

    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    UINT OnGetDlgCode();
    void OnEnable(BOOL bEnable);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);

    std::vector<std::unique_ptr<CQXVPButton>> m_lstButtons;
    // One per button: the virtual key in the low word, FCONTROL, FALT and FSHIFT in bits 16 to 23.
    std::vector<DWORD> m_lstKeyAccell;
    std::map<int, int> m_mapButtonIDs;
    std::vector<CString> m_lstTooltips;
    CSize m_sizeButton{0, 0};
    CRect m_rectCaption{0, 0, 0, 0};
    UINT m_uiStandardBtns = 0;
    BOOL m_bNewItem = FALSE;
    CFont m_font;
    // Cleared while a move takes an item out and puts it back, which is no change of selection.
    BOOL m_bNotifyOnRemove = TRUE;
    int m_nBrowseMode = 0;

    DECLARE_MESSAGE_MAP()
};

#pragma once
// CQXVPToolBar: the dockable toolbar of the framework, and the base of every bar that shows buttons
// (the menu bar and the popup menus' bars among them). It owns an ordered list of toolbar buttons,
// wraps them into rows for the room it is given, places and paints them through the current look,
// draws its borders and gripper in its non-client area, and reacts to the mouse and the keyboard:
// pressing and clicking buttons, hot tracking, tooltips and the command-UI update of its buttons.
//
// A toolbar is a control bar: it docks into the rows of the frame's dock bars and floats in a
// floating frame through the docking framework, which asks it for its size (CalcFixedLayout,
// CalcSize, StretchBar) and tells it to lay itself out (RecalcLayout).
//
// Class-wide state, held once for the process and shared by every toolbar without locks (all of it
// belongs to the user-interface thread): the settings record (Settings(): the default and large
// button and image sizes, the large-icons and customize-mode switches, the list of all toolbar
// windows, the default image of each command) and the shared image strips. CleanUpImages releases
// what the class holds at exit.
//
// Sources: ToolBar.cpp (class-wide data, creation, the button list), ToolBarLayout.cpp (sizes and
// layout), ToolBarPaint.cpp (painting and system changes), ToolBarInput.cpp (mouse, keyboard, hot
// tracking and focus), ToolBarControls.cpp (the commands of hosted controls), ToolBarTips.cpp (tooltips
// and command-UI updates), ToolBarResources.cpp (building
// the bar from its toolbar and bitmap resources, and the reset to them), ToolBarState.cpp (the bar's
// buttons in the registry), ToolBarParameters.cpp (the class-wide parameters in the registry).
// Customize mode's press, drag, resize and drop are CQXVPToolBarCustomizing's, which the bar holds
// and forwards to; the bar's choices in it are the virtual functions of its customize-mode section.

#include "platform/afx/AfxMsg.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/base/List.h"
#include "platform/base/Map.h"
#include "platform/base/ObList.h"
#include "platform/controls/ToolbarTypes.h"
#include "ui/foundation/PointerView.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/toolbars/BaseToolBar.h"
#include "ui/toolbars/ControlBarImpl.h"
#include "ui/toolbars/ToolBarCustomizing.h"
#include "ui/toolbars/ToolBarParams.h"
#include "ui/toolbars/ToolBarSettings.h"
#include "ui/toolbars/ToolbarDropTarget.h"

#include <memory>
#include <vector>

class CCmdUsageCount;
struct QXVToolBarStoredState;
class CFont;
class CMenu;
class COleDataObject;
class CCustomizeButton;
class CQXVPRegistry;
class CQXVPToolbarButton;

// The layout modes the docking framework asks a bar's size in.
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;
constexpr DWORD LM_MRUWIDTH = 0x04;
constexpr DWORD LM_HORZDOCK = 0x08;
constexpr DWORD LM_VERTDOCK = 0x10;
constexpr DWORD LM_LENGTHY = 0x20;
constexpr DWORD LM_COMMIT = 0x40;

class CQXVPToolBar : public CQXVPBaseToolBar {
    DECLARE_SERIAL(CQXVPToolBar)
    friend class CQXVPToolBarCustomizing;

public:
    QXVBarFacts GetBarFacts() const override;

    CQXVPToolBar();
    ~CQXVPToolBar() override;

    // ---- Creation (ToolBar.cpp) ----
    using CQXVPBaseToolBar::Create;
    using CQXVPBaseToolBar::CreateEx;
    // CreateEx with the flat control style and borders of one pixel.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    // The window of the bar: the gripper bit always on, borders of at least one pixel on the left and
    // top, the bar style the style's control-bar bits; throws the framework's resource exception when
    // the window class cannot be registered, FALSE when the window cannot be made.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                          CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);

    // ---- Class-wide settings (ToolBar.cpp) ----
    static void SetDefaultSizes(SIZE sizeButton, SIZE sizeImage);
    void SetLockedSizes(SIZE sizeButton, SIZE sizeImage);
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    static BOOL IsLargeIcons() { return Settings().bLargeIcons; }
    void EnableLargeIcons(BOOL bEnable) { m_bLargeIconsAllowed = bEnable; }
    void EnableTextLabels(BOOL bEnable = TRUE);
    BOOL AreTextLabels() const { return m_bShowTextLabels; }
    static BOOL IsCustomizeMode() { return Settings().bCustomizeMode; }
    // Set while a button is dragged with Alt held.
    static BOOL IsAltCustomizeMode() { return Settings().bAltCustomization; }
    static void SetHotTextColor(COLORREF clrText) { Settings().clrTextHot = clrText; }
    // The colour set for hot button text, or the global button-text colour while none is set.
    static COLORREF GetHotTextColor();
    static void SetShowTooltips(BOOL bShow) { Settings().bShowTooltips = bShow; }
    static BOOL GetShowTooltips() { return Settings().bShowTooltips; }
    static void SetShowShortcutKeys(BOOL bShow) { Settings().bShowShortcutKeys = bShow; }
    static BOOL GetShowShortcutKeys() { return Settings().bShowShortcutKeys; }
    // Every toolbar window, in the order they were created.
    static const CObList& GetAllToolbars() { return Settings().lstAllToolbars; }
    // Every button of every live toolbar window with the command (none for 0), appended to the list;
    // answers how many.
    static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
    // The same buttons, only those of the class given.
    template <class Button> static std::vector<Button*> GetCommandButtonsOf(UINT uiCmd) {
        CObList listButtons;
        GetCommandButtons(uiCmd, listButtons);
        std::vector<Button*> buttons;
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
            if (auto* pButton = DYNAMIC_DOWNCAST(Button, listButtons.GetNext(pos)))
                buttons.push_back(pButton);
        }
        return buttons;
    }
    static BOOL IsCommandPermitted(UINT uiCmd);
    static BOOL IsBasicCommand(UINT uiCmd);
    static void AddBasicCommand(UINT uiCmd);
    static BOOL HasBasicCommands() { return !Settings().lstBasicCommands.IsEmpty(); }
    // No command counts as rarely used while no basic command is named; beside basic commands, one
    // never run is rarely used, except the basic, standard and tasks-pane navigation commands.
    static BOOL IsCommandRarelyUsed(UINT uiCmd);
    // The command's image in the shared strips, -1 when it has none.
    static int GetDefaultImage(UINT uiID);
    static void SetDefaultImage(UINT uiID, int iImage);
    // Every command's default image, as SetDefaultImage recorded it.
    static const CMap<UINT, UINT, int, int>& GetDefaultImages() { return Settings().defaultImages; }
    // The shared strips of the toolbars that are not locked.
    static CQXVPToolBarImages* GetImages() { return &Strips().images; }
    static CQXVPToolBarImages* GetColdImages() { return &Strips().cold; }
    static CQXVPToolBarImages* GetDisabledImages() { return &Strips().disabled; }
    static CQXVPToolBarImages* GetMenuImages() { return &Strips().menu; }
    static CQXVPToolBarImages* GetDisabledMenuImages() { return &Strips().disabledMenu; }
    static CQXVPToolBarImages* GetLargeImages() { return &Strips().large; }
    static CQXVPToolBarImages* GetLargeColdImages() { return &Strips().largeCold; }
    static CQXVPToolBarImages* GetLargeDisabledImages() { return &Strips().largeDisabled; }
    // The strip of user-drawn images (UserImages.h); null until the workspace makes it.
    static CQXVPToolBarImages* GetUserImages();
    // Frees the shared strips, the default images, the basic commands and the usage counts at exit.
    static void CleanUpImages();
    // The usage counts of the commands the user ran, one for the process.
    static CCmdUsageCount& GetUsageCount();
    static void AddCommandUsage(UINT uiCmd);

    // ---- Sizes (ToolBarLayout.cpp) ----
    CSize GetButtonSize() const;
    CSize GetImageSize() const;
    static CSize GetMenuButtonSize() { return Settings().sizeButton; }
    static CSize GetMenuImageSize() { return Settings().sizeImage; }
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL IsButtonExtraSizeAvailable() const { return TRUE; }
    // The tallest button of a horizontal bar with text labels (0 for other bars).
    virtual int CalcMaxButtonHeight();
    BOOL IsLocked() const { return m_bLocked; }
    // A locked bar's own images, which its buttons' image indexes point into.
    CQXVPToolBarImages* GetLockedImages() { return &m_ImagesLocked; }
    virtual BOOL IsMenuMode() const { return m_bMenuMode; }
    void SetMaxLength(int nLength) { m_nMaxLength = nLength; }

    // ---- The button list (ToolBar.cpp) ----
    // The index the button went to, or -1. The bar takes the button either way: one it refuses is
    // destroyed, so no caller has a failure path of its own to free it on.
    virtual int InsertButton(std::unique_ptr<CQXVPToolbarButton> pButton, int iInsertAt = -1);
    // InsertButton for a caller that goes on to set up the button it made: the button, still the
    // bar's, or null when the bar refused it.
    template <class Button> Button* InsertAndGetButton(std::unique_ptr<Button> pButton, int iInsertAt = -1) {
        return static_cast<Button*>(GetButton(InsertButton(std::move(pButton), iInsertAt)));
    }
    // A new button of the same run-time class, copied from the one given.
    virtual int InsertButtonCopy(const CQXVPToolbarButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    // Destroys the button; FALSE for a bad index.
    virtual BOOL RemoveButton(int iIndex);
    virtual void RemoveAllButtons();
    int ReplaceButton(UINT uiCmd, const CQXVPToolbarButton& button, BOOL bAll = FALSE);
    int CommandToIndex(UINT uiCmd, int iIndexFirst = 0) const;
    int ButtonToIndex(const CQXVPToolbarButton* pButton) const;
    // The bar keeps owning the button it answers.
    CQXVPToolbarButton* GetButton(int iIndex) const;
    int GetCount() const { return static_cast<int>(m_Buttons.size()); }
    UINT GetItemID(int iIndex) const;
    virtual void GetItemRect(int iIndex, LPRECT lpRect) const;
    virtual void GetInvalidateItemRect(int iIndex, LPRECT lpRect, BOOL bHorz) const;
    virtual void GetButtonInfo(int iIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    UINT GetButtonStyle(int iIndex) const;
    virtual void SetButtonStyle(int iIndex, UINT nStyle);
    BOOL SetButtonText(int iIndex, LPCTSTR lpszText);
    CString GetButtonText(int iIndex) const;
    BOOL SetButtonDisplay(int iIndex, LPCTSTR lpszText, BOOL bText, BOOL bImage);
    int GetHighlightedButton() const { return m_iHighlighted; }
    int GetPressedButton() const { return m_iButtonCapture; }
    // ---- The chevron (ToolBarLayoutChevron.cpp) ----
    // With bEnable the bar keeps a chevron (CCustomizeButton) as its last button, carrying the
    // customize command and text, and, with bQuickCustomize, the toolbar options with the "Add or
    // Remove Buttons" lists; without, the chevron goes. The layout puts the chevron back after the
    // buttons are rebuilt (a reset, a loaded state) and hides in it the buttons that do not fit.
    void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                               BOOL bQuickCustomize = TRUE);
    BOOL IsQuickCustomize() const { return m_bQuickMenu; }
    // The chevron, still the bar's; null when the bar has none.
    CCustomizeButton* GetCustomizeButton() const;
    // Nothing ties two toolbars to share a row, so the chevron never offers one or two rows.
    BOOL HasSiblingTie() const { return FALSE; }
    // The buttons of the bar's toolbar resource, in their order there; the bar keeps them.
    const CObList& GetOriginalItems() const { return m_ResourceItems; }
    BOOL OffersToolbarOptions() const override;
    BOOL ShowToolbarOptions(CWnd* pFrame, CPoint ptScreen) override;

protected:
    // Puts the chevron last again, and makes it anew when a rebuild of the buttons took it.
    void KeepChevronAtEnd();
    // The button's place from the layout: its rectangle, and whether the chevron hides it.
    static void SetButtonPlace(CQXVPToolbarButton* pButton, const CRect& rect, BOOL bHidden);
    BOOL m_bCustomizeButton = FALSE;
    UINT m_uiCustomizeCmd = 0;
    CString m_strCustomizeText;

public:
    virtual void OnSetDefaultButtonText(CQXVPToolbarButton* pButton);
    virtual void OnGlobalFontsChanged();
    void RebuildAccelerationKeys();
    // The button of a mnemonic character, upper-cased; null when none.
    CQXVPToolbarButton* FindMnemonic(wchar_t ch) const;

    // ---- Layout (ToolBarLayout.cpp) ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    using CQXVPControlBar::StretchBar;
    CSize StretchBar(int nLength, BOOL bVert) override;
    CSize CalcSize(BOOL bVertDock) override;
    void SizeToolBar(int nLength, BOOL bVert = FALSE);
    // Marks the buttons after which a new row starts; answers the number of rows. A null DC and a
    // negative column width or row height stand for the bar's own.
    int WrapToolBar(int nWidth, int nHeight = 32767, CDC* pDC = nullptr, int nColumnWidth = -1,
                    int nRowHeight = -1);
    virtual void AdjustLocations();
    void RecalcLayout() override;
    virtual void RefreshLayout();
    void OnAfterFloat() override;
    BOOL CanBeClosed() const override { return TRUE; }
    // Whether the customization dialog lists the bar among the toolbars it shows and hides.
    virtual BOOL IsShownInToolbarsList() const { return TRUE; }
    // Whether the user may switch the bar's text labels.
    virtual BOOL AllowShowTextLabels() const { return TRUE; }
    BOOL FloatsAsToolBar() const override { return TRUE; }

    // ---- Painting (ToolBarPaint.cpp) ----
    void DoPaint(CDC* pDC) override;
    // The look's floating toolbar border.
    void OnDrawFloatingBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize) override;
    virtual BOOL DrawButton(CDC* pDC, CQXVPToolbarButton* pButton, CQXVPToolBarImages* pImages,
                            BOOL bHighlighted, BOOL bDrawDisabledImages);
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    // The selected button's frame and the drop marker while the bars are customized.
    void DrawCustomizeMarks(CDC* pDC);
    virtual void OnAfterBackground(CDC*) {}
    void InvalidateButton(int iIndex);
    BOOL IsButtonHighlighted(int iIndex) const;
    // The font measuring and painting use: the vertical font for bars at the sides, else the regular
    // font (the stock GUI font in a dialog).
    CFont* GetBarFont() const;
    const CQXVPControlBarImpl& GetBarImpl() const { return m_BarImpl; }

    // ---- Input (ToolBarInput.cpp) ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The first shown button under the point, -1 over none or over a separator.
    virtual int HitTest(CPoint point);
    virtual BOOL OnChangeHot(int iHot);
    virtual BOOL OnSendCommand(const CQXVPToolbarButton*) { return FALSE; }
    virtual BOOL CanHighlightDisabled() const { return FALSE; }
    virtual BOOL OnClickButton(CQXVPToolbarButton* pButton);
    // Alt with the key of a button's mnemonic: a menu button drops its menu, any other button is
    // clicked. FALSE when no shown, enabled button has the mnemonic, and in customize mode.
    virtual BOOL TranslateChar(UINT nChar);
    // The shown button whose mnemonic is the character the virtual key types; null when none.
    CQXVPToolbarButton* FindMnemonicKey(UINT nKey) const;
    virtual void Deactivate();
    // Left and Right in a menu dropped from this bar: the bar moves to the menu of its previous or
    // next item. A plain toolbar has none to move to and answers FALSE.
    virtual BOOL PrevMenu() { return FALSE; }
    virtual BOOL NextMenu() { return FALSE; }
    virtual BOOL RestoreFocus();
    virtual void ShowCommandMessageString(UINT uiCmdId);
    virtual CWnd* GetCommandTarget() const;
    void SetRouteCommandsViaFrame(BOOL bValue) { m_bRouteToFrame = bValue; }
    // While a menu loop holds the mouse, a thread mouse hook lets every toolbar go on tracking the
    // pointer; removing it resets the hot state of every toolbar.
    static void SetMouseHook(BOOL bSet = TRUE);

    // ---- Hosted controls (ToolBarControls.cpp) ----
    // A control's command goes to the button that hosts the control, which decides whether the
    // frame hears it; Escape (IDCANCEL) gives the focus back and Enter (IDOK) is the command of the
    // button that holds the focus.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Posts the button's command with the notification code and the control's window to the owner,
    // when the button lets the notification through (a key of the frame's always goes through).
    virtual BOOL NotifyControlCommand(CQXVPToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode,
                                      WPARAM wParam, LPARAM lParam);

    // ---- Tooltips and command-UI (ToolBarTips.cpp) ----
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The frame's own tooltip text for the button; FALSE when no frame gives one.
    virtual BOOL OnUserToolTip(CQXVPToolbarButton* pButton, CString& strTTText) const;
    void UpdateTooltips();
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The buttons' command UI against a target that need not be a frame (a pane that takes the
    // commands of a toolbar of its own).
    void UpdateButtonsCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    void UpdateButtonCmdUI(int iIndex);

    // ---- Resources and reset (ToolBarResources.cpp) ----
    virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                            UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    // Adds the bitmaps to the bar's own strips (locked) or the shared ones; FALSE when the images
    // bitmap, or any other bitmap named, cannot be loaded.
    virtual BOOL LoadBitmapEx(const CQXVPToolBarParams& params, BOOL bLocked = FALSE);
    // Builds the bar from the toolbar resource: sizes, images (only for the first resource of the
    // bar) and buttons. FALSE when the resource or a bitmap cannot be loaded.
    virtual BOOL LoadToolBarEx(UINT uiToolbarResID, CQXVPToolBarParams& params, BOOL bLocked = FALSE);
    // Replaces every button with the commands (0 a separator; without an array nIDCount
    // separators), keeps them as the resource items and, once the window exists, tells the owner
    // with the reset-toolbar message and keeps copies of the result for a later reset.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);
    UINT GetResourceID() const { return m_uiResourceId; }
    virtual BOOL CanBeRestored() const { return m_uiResourceId != 0; }
    // Rebuilds the bar from its toolbar resource and fits its dock row or floating frame to it.
    virtual BOOL RestoreOriginalState();
    // Every button goes back to its command's image from the resource; nothing for a locked bar.
    virtual void ResetImagesToDefault();
    // The bar's buttons were rebuilt from its resource.
    virtual void OnButtonsRebuilt() {}

    // ---- Saved state (ToolBarState.cpp) ----
    // Toolbars keep their own sections, written with the toolbars' state, not the dock manager's.
    BOOL IsStateSavedByDockManager() const override { return FALSE; }
    // A stored form that cannot be read whole leaves the bar as it was and throws the archive's
    // exception; one with a missing button resets the bar to its resource.
    void Serialize(CArchive& ar) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    // FALSE, with nothing changed, when the bar's section or its "Buttons" value cannot be read.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    virtual BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                                         UINT uiID = (UINT)-1);
    // ---- Class-wide parameters (ToolBarParameters.cpp) ----
    // The parameters of the toolbars and menus in one section of the profile; FALSE at the first
    // value that cannot be written.
    static BOOL SaveParameters(LPCTSTR lpszProfileName);
    // FALSE, with nothing changed, without the section; otherwise the values read up to the first
    // that cannot be read take effect (FALSE then), the menus' animation and the look's 2000 flag
    // falling back to off when theirs was not read.
    static BOOL LoadParameters(LPCTSTR lpszProfileName);
    // Only the large-icons flag and the sizes that follow it, before any bar is made.
    static BOOL LoadLargeIconsState(LPCTSTR lpszProfileName);
    virtual BOOL SaveOriginalItems(CQXVPRegistry& reg);
    virtual BOOL LoadOriginalItems(CQXVPRegistry& reg);
    virtual BOOL SaveOrigResetItems(CQXVPRegistry& reg);
    virtual BOOL LoadOrigResetItems(CQXVPRegistry& reg);
    // Brings a saved bar in line with a changed resource: commands the resource lost go, commands it
    // gained come in at their resource places. TRUE when the resource items changed.
    virtual BOOL MergeOriginalItems(CObList& lstOrgItems);
    BOOL IsOriginalItemsChanged() const { return m_bResourceChanged; }
    // Whether a loaded state's text-labels flag is taken.
    virtual BOOL TakesArchivedTextLabels() const { return TRUE; }
    // The workspace keeps the resource items beside each bar's buttons while it exists (the program's
    // does), so that a changed resource is merged into a saved bar.
    static void SetKeepResourceItems(BOOL bKeep) { Settings().bKeepResourceItems = bKeep; }
    // Asks before the reset to the resource; answers 0.
    LRESULT OnResetPrompt(WPARAM, LPARAM);

    // ---- Customize mode (ToolBarCustomize.cpp, ToolBarCustomizeDrop.cpp) ----
    // The switch the customization dialog turns on while it is open: every toolbar hears it
    // (OnCustomizeMode) and lays itself out again. FALSE when the mode already had that value.
    static BOOL SetCustomizeMode(BOOL bCustomize = TRUE);
    // The bar as customize mode starts or ends: no pressed, hot or selected button, and hosted
    // windows disabled while it lasts.
    virtual void OnCustomizeMode(BOOL bSet);
    // The toolbar whose selected button shows while customizing; null when none.
    static CQXVPToolBar* GetSelectedToolbar() { return Settings().pSelectedToolbar; }
    int GetSelectedButton() const { return m_iSelected; }
    // Whether the bar is one the user made: its id lies in its frame's range of user toolbars. The
    // frames answer that and install the question as the program starts; without it no bar is.
    BOOL IsUserDefined() const;
    using UserDefinedQuery = BOOL (*)(const CQXVPToolBar* pToolBar);
    // Installs the question (null: none) and answers the one it replaces.
    static UserDefinedQuery SetUserDefinedQuery(UserDefinedQuery query);
    // A dragged button over the bar, as the drop target passes it on. Each answers the effect a drop
    // would have: none on a locked bar, for data that makes no button the bar takes, or where the
    // bar finds no place for it; else copy with Ctrl held, move without.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    // The drag left the bar: the marker goes, and a drop now would take the button off the bars.
    virtual void OnDragLeave();
    // Inserts the dropped button at the place the marker shows; FALSE when nothing was taken.
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Where a button dropped at the point would go, and the marker that shows it (client
    // coordinates); -1 with an empty marker where it cannot go.
    virtual int FindDropIndex(CPoint point, CRect& rectMarker);
    // The button the dropped data makes for this bar, or null when it makes none.
    virtual std::unique_ptr<CQXVPToolbarButton> CreateDroppedButton(COleDataObject* pDataObject);
    // The I-beam of the drop marker at GetDropMarkerRect().
    virtual void DrawDragMarker(CDC* pDC);
    // A button dropped on its own place: a move forwards along the bar starts a group before it, a
    // move backwards ends the group; moves of 5 pixels or less change nothing.
    virtual void AddRemoveSeparator(const CQXVPToolbarButton* pButton, const CPoint& ptStart,
                                    const CPoint& ptDrop);
    // Whether a button dragged off this bar with the effect leaves it.
    virtual BOOL MayRemoveDraggedButton(const CQXVPToolbarButton*, DROPEFFECT) { return TRUE; }
    // Prepares the button's context menu; TRUE when the group item is left to the bar.
    virtual BOOL EnableContextMenuItems(CQXVPToolbarButton* pButton, CMenu* pPopup);
    int GetDropIndex() const { return m_Customizing.GetDropIndex(); }
    const CRect& GetDropMarkerRect() const { return m_Customizing.GetDropMarkerRect(); }

protected:
    // What every toolbar shares: sizes, switches, the lists of bars, images and basic commands,
    // customize mode and the mouse hook.
    static QXVToolBarSettings& Settings();
    // The shared strips, made on first use and kept for the run.
    struct SharedStrips {
        CQXVPToolBarImages images, cold, menu, disabled, disabledMenu, large, largeCold, largeDisabled;
    };
    static SharedStrips& Strips();

    // The button at an index; null for a bad one.
    CQXVPToolbarButton* ButtonAt(int iIndex) const;
    // The buttons in display order, for derived bars to walk and read.
    QXVPointerView<CQXVPToolbarButton> Buttons() const {
        return QXVPointerView<CQXVPToolbarButton>(m_Buttons);
    }
    // Deletes the buttons of a list the bar keeps aside and empties it.
    static void DeleteButtonList(CObList& list);
    // The bar's buttons replaced by those its stored form held (ToolBarState.cpp).
    void ApplyStoredState(QXVToolBarStoredState state);
    // The strip of a kind for this bar: its own while locked, else the shared one; the large one
    // only while large icons are on, outside menu mode, and the large strip holds images.
    CQXVPToolBarImages* ChooseImages(CQXVPToolBarImages& normal, CQXVPToolBarImages& large,
                                     CQXVPToolBarImages& lockedNormal, CQXVPToolBarImages& lockedLarge) const;
    CSize CalcSizeWith(CDC* pDC, BOOL bVertical);
    int WrapWith(CDC* pDC, int nWidth, int nHeight, int nColumnWidth, int nRowHeight);
    void ResizeToLayout();
    BOOL IsFloatingBar() const;
    // The owner, or the parent when there is none.
    CWnd* GetOwnerOrParent() const;
    void ShowIdlePrompt() const;
    // The mouse capture given back to the window that had it before a press.
    void ReturnCapture();
    // The selection moves to the button at the index of this bar (-1: none), repainting the old
    // and the new one; the bar becomes the selected toolbar.
    void SelectButton(int iIndex);
    // Whether the button before the index is a separator (a group starts at the index).
    BOOL IsSeparatorBefore(int iIndex) const;
    // Lays the bar out after its buttons changed in customize mode, fitting a floating frame.
    void RelayoutAfterEdit();
    // The sizing cursor while customizing, the moving cursor over the gripper (ToolBarInput.cpp).
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // The button context menu and its commands (ToolBarCustomizeMenu.cpp).
    void OnContextMenu(CWnd* pWnd, CPoint point);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnToolbarReset();
    void OnCopyImage();
    void OnToolbarDelete();
    void OnToolbarAppearance();
    void OnToolbarImage();
    void OnToolbarText();
    void OnToolbarImageAndText();
    void OnToolbarStartGroup();
    void OnToolbarNewMenu();
    // The selected button, null without one.
    CQXVPToolbarButton* SelectedButton() const { return ButtonAt(m_iSelected); }
    // A changed display of the selected button laid out and the bar fitted to it.
    void AfterDisplayChange();
    // The button's text for showing it, its default text when it has none; without any, a beep and
    // the button back to its image alone (FALSE).
    BOOL ShowButtonText(CQXVPToolbarButton& button);
    // Hot tracking for a move to the point (client coordinates).
    void TrackHot(CPoint point);
    // Posts WM_COMMAND with the id to the owner (or the parent).
    void PostCommand(UINT uiCmd) const;

    // Message handlers.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnCancelMode();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    LRESULT OnButtonCount(WPARAM, LPARAM);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButtonText(WPARAM wParam, LPARAM lParam);
    static LRESULT MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    // The toolbar's own strips, used while it is locked.
    CQXVPToolBarImages m_ImagesLocked;
    CQXVPToolBarImages m_ColdImagesLocked;
    CQXVPToolBarImages m_DisabledImagesLocked;
    CQXVPToolBarImages m_LargeImagesLocked;
    CQXVPToolBarImages m_LargeColdImagesLocked;
    CQXVPToolBarImages m_LargeDisabledImagesLocked;
    CQXVPToolBarImages m_MenuImagesLocked;
    CQXVPToolBarImages m_DisabledMenuImagesLocked;

    BOOL m_bLocked = FALSE;
    BOOL m_bLargeIconsAllowed = TRUE;
    CQXVPControlBarImpl m_BarImpl;
    BOOL m_bShowTextLabels = FALSE;
    BOOL m_bTallerButtons = FALSE;
    int m_nTallestButton = 0;
    CSize m_sizeButtonLocked{23, 22};
    CSize m_sizeImageLocked{16, 15};
    CSize m_sizeCurButtonLocked{23, 22};
    CSize m_sizeCurImageLocked{16, 15};
    // The pressed button while the left mouse button is down, the hot one, the one selected while
    // customizing and the hot index last asked for through OnChangeHot.
    int m_iButtonCapture = -1;
    int m_iHighlighted = -1;
    int m_iSelected = -1;
    int m_iHotRequest = -1;
    CToolTipCtrl m_ToolTip;
    int m_nTooltipsCount = 0;
    BOOL m_bLeaveRequested = FALSE;
    CPoint m_ptLastMouse{-1, -1};
    BOOL m_bMenuMode = FALSE;
    HWND m_hwndLastCapture = nullptr;
    HWND m_hwndLastFocus = nullptr;
    BOOL m_bRememberFocus = TRUE;
    BOOL m_bRouteToFrame = TRUE;
    BOOL m_bDisableControlsIfNoHandler = TRUE;
    CSize m_sizeLast{0, 0};
    CMap<UINT, UINT, CQXVPToolbarButton*, CQXVPToolbarButton*> m_AccelKeys;
    int m_nMaxLength = 0;
    BOOL m_bQuickMenu = FALSE;
    // The toolbar resource the bar was built from (0 none), the index of its first image in the
    // shared strip, the buttons of that resource, copies of the buttons of the last rebuild, and
    // whether a loaded state met a changed resource.
    UINT m_uiResourceId = 0;
    int m_iFirstImage = -1;
    CObList m_ResourceItems;
    CObList m_ResetItems;
    BOOL m_bResourceChanged = FALSE;
    // Customize mode: the drop target of the window, and the press, drag, resize and drop marker.
    CQXVPToolbarDropTarget m_OleDropTarget;
    CQXVPToolBarCustomizing m_Customizing{*this};

    DECLARE_MESSAGE_MAP()

private:
    // The buttons in display order. Only the list operations above add, take or destroy one.
    std::vector<std::unique_ptr<CQXVPToolbarButton>> m_Buttons;
};

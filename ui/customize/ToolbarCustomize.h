#pragma once
// CQXVPToolbarCustomize: the modeless "Customize" property sheet and the program's command
// catalogue. Made for a frame, it collects every command of the frame's menus into named categories
// of toolbar buttons (one category per menu of the menu bar) and into "All Commands", which lists
// each command once, by the first non-empty text met for it. The sheet owns every button of the
// catalogue: each category and "All Commands" hold copies of their own, so no button sits in two
// lists. It owns its pages too.
//
// On the screen (Create) it puts every toolbar into customize mode and disables the frame's other
// windows; its Close button ends both, and the sheet deletes itself as its window goes. One sheet is
// open at a time (GetOpen).
//
// The frames reach the catalogue's names through CQXVPCommandCatalogue, and open the sheet through
// CQXVPCustomizeSheetOpener, whose makers this folder's Install (Install.h) installs.
//
// Sources: ToolbarCustomize.cpp (construction, what the catalogue answers), ToolbarCustomizeCollect.cpp
// (filling it from the menus), ToolbarCustomizePages.cpp (the pages the sheet makes),
// ToolbarCustomizeWindow.cpp (the window, its buttons and customize mode). User-interface thread only.

#include "platform/afx/PropertySheet.h"
#include "platform/base/String.h"
#include "ui/frames/CommandCatalogue.h"

#include <map>
#include <memory>
#include <vector>

class CBitmap;
class CComboBox;
class CFrameWnd;
class CListBox;
class CQXVPCustomizePage;
class CQXVPKeyboardPage;
class CQXVPToolsPage;
class CQXVPMousePage;
class CQXVPOptionsPage;
class CQXVPToolBar;
class CQXVPToolbarButton;
class CQXVPToolbarsPage;
class CQXVPUserTool;
class CObList;
struct CRuntimeClass;
struct ACCEL;

class CQXVPToolbarCustomize : public CPropertySheet, public CQXVPCommandCatalogue {
    DECLARE_DYNAMIC(CQXVPToolbarCustomize)
public:
    // The buttons of one category, in their order.
    using ButtonList = std::vector<std::unique_ptr<CQXVPToolbarButton>>;

    // The option flags.
    enum : UINT {
        kMenuShadows = 0x01,
        kTextLabels = 0x02,
        // Offered only while the current look allows the 2000 look.
        kLook2000 = 0x04,
        kMenuAnimations = 0x08,
        kNoHelp = 0x10,
        kContextHelp = 0x20,
        // Never kept.
        kReserved = 0x40,
        kNoTools = 0x80,
        // Command texts keep their "&" characters.
        kKeepAmpersands = 0x100,
        kNoLargeIcons = 0x200
    };

    // With bAutoSet the catalogue is filled from the frame's menus. Each class of the extra pages is
    // made and shown after the sheet's own pages, before Options.
    CQXVPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSet, UINT uiFlags,
                          const std::vector<CRuntimeClass*>& extraPages = {});
    ~CQXVPToolbarCustomize() override;

    // ---- The window (ToolbarCustomizeWindow.cpp) ----
    // The sheet on the screen over the frame, the frame in customize mode; FALSE when no window
    // could be made. The sheet deletes itself when its window goes.
    virtual BOOL Create();
    // The platform sheet's own form: a window only, without customize mode.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) override {
        return CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle);
    }
    // The sheet on the screen, null when none is.
    static CQXVPToolbarCustomize* GetOpen() { return s_pOpenSheet; }
    // Every toolbar of the frame in (or out of) customize mode, the frame's other windows and the
    // floating frames of other bars disabled (enabled again).
    void SetFrameCustomizeMode(BOOL bCustomize);
    // A toolbar was shown or hidden while customizing: its check on the Toolbars page follows.
    void ShowToolBar(CQXVPToolBar* pToolBar, BOOL bShow);
    // The Toolbars page offers New, Rename and Delete of the frame's user toolbars.
    void EnableUserDefinedToolbars(BOOL bEnable);
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }

    BOOL OnInitDialog() override;

    // ---- What the pages and dialogs ask of the sheet (ToolbarCustomizeWindow.cpp) ----
    // Runs the image editor modally on the bitmap of the image size (nBitsPerPixel -1: the bitmap's
    // own depth); TRUE when it ends with OK, the bitmap then edited.
    virtual BOOL OnEditButtonImage(CBitmap* pBmp, CSize sizeImage, CWnd* pWndParent, int nBitsPerPixel = -1);
    // Hooks for a program's own sheet: the Tools page is being filled; the selected tool is about to
    // change and has changed (either may be null).
    virtual void ToolsPageInitHook() {}
    virtual void BeforeToolSelectionChange(CQXVPUserTool* /*pSelTool*/) {}
    virtual void AfterToolSelectionChange(CQXVPUserTool* /*pSelTool*/) {}
    // Whether the tools may stand as they are; asked before the Tools page is left and before the
    // sheet closes, which FALSE keeps open on the Tools page.
    virtual BOOL ValidateTools(const CObList& /*lstTools*/) { return TRUE; }
    // Whether the Keyboard page may give the command the key; FALSE assigns nothing.
    virtual BOOL ConfirmKeyAssignment(UINT /*uiCmd*/, const ACCEL& /*accel*/) { return TRUE; }

    // Adds a copy of the button to the category, before the button at iInsertBefore (-1 or past the
    // end: at the end), and to "All Commands" unless the command is there already. Nothing is added
    // for a button that cannot be stored, a command that may not be customised, or a command without
    // a text of its own or in its string resource.
    void AddToCategory(LPCTSTR lpszCategory, const CQXVPToolbarButton& button, int iInsertBefore = -1);
    // A button of each of the user's tools, under its menu text, in the category.
    void AddUserToolButtons(LPCTSTR lpszCategory);
    // Fills the catalogue from the shared menu of every multi-document template of the application,
    // then from the frame's default menu, or its menu bar's when the frame has none.
    void CollectFrameMenus();
    // One level of a menu: each command goes to the category (to "All Commands" without one), each
    // submenu is walked; with bAutoSet a submenu's commands go to the category named after it and
    // carry the menu path in their second text ("FileSaveAs..."), and with bPopupButtons the
    // submenu itself is added as a menu button.
    void CollectMenuCommands(HMENU hMenu, BOOL bPopupButtons, LPCTSTR lpszCategory = nullptr,
                             LPCTSTR lpszMenuPath = nullptr);

    // Every category in the order first met and "All Commands" last, each with its ButtonList as item
    // data; without bIncludeEmpty a category without a real command (only separators and menu
    // buttons, ids 0 and -1) is left out.
    void FillCategoryCombo(CComboBox& wndCategory, BOOL bIncludeEmpty = TRUE) const;
    void FillCategoryList(CListBox& wndCategory, BOOL bIncludeEmpty = TRUE) const;
    // Empties the list and lists "All Commands": each by its second text when it has one, else its
    // text, with the command id as item data.
    virtual void FillAllCommandsList(CListBox& wndListOfCommands) const;
    // The text of the command's first button in "All Commands", or null.
    LPCTSTR FindCommandText(UINT uiCmd) const override;
    // How many buttons of the list have exactly the text.
    static int CountButtonsWithText(const CString& strText, const ButtonList& buttons);

    // The buttons of the category, or null for a category the catalogue does not have.
    const ButtonList* GetCategoryButtons(const CString& strCategory) const;
    // The categories in the order first met, "All Commands" not among them.
    const std::vector<CString>& GetCategories() const { return m_strCategoriesList; }
    const CString& GetAllCommandsName() const { return m_strAllCommands; }
    UINT GetFlags() const { return m_uiFlags; }
    // The controls' help ids, as pairs of control id and help id ended by two zeros
    // (ToolbarCustomizeHelp.cpp).
    static const DWORD* GetHelpIds();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Makes the pages and adds those the frame and the program's managers call for, in their order
    // (ToolbarCustomizePages.cpp).
    void CreatePages(const std::vector<CRuntimeClass*>& extraPages);
    // The Close and Help buttons below the pages.
    void PlaceSheetButtons();
    // Whether the tools may stand (ValidateTools); when not, the Tools page comes to the front.
    BOOL ToolsAccepted();
    // The registered help message to the frame, for the active page.
    void SendHelpMessage();
    // The text a button is catalogued by; empty when it is not catalogued.
    CString CatalogueText(const CQXVPToolbarButton& button) const;
    // Adds a copy of the button under the text, as AddToCategory once the text is known.
    void AddCatalogued(const CString& strCategory, const CQXVPToolbarButton& button, const CString& strText,
                       int iInsertBefore);
    // The category's button of the command (or, for id -1, of the text); null when it has none.
    static CQXVPToolbarButton* FindInCategory(const ButtonList& buttons, UINT uiCmd, const CString& strText);
    // Adds every category (or those with a real command) and "All Commands" through the callback.
    template <class Add> void ForEachListedCategory(BOOL bIncludeEmpty, Add&& add) const;

    std::map<CString, ButtonList> m_ButtonsByCategory;
    std::vector<CString> m_strCategoriesList;
    CString m_strAllCommands;
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSet;
    UINT m_uiFlags;
    BOOL m_bSaveMenuAmps;

    // The pages, in the order the sheet shows them; null where a page is not made.
    std::unique_ptr<CQXVPCustomizePage> m_pCustomizePage;
    std::unique_ptr<CQXVPToolbarsPage> m_pToolbarsPage;
    std::unique_ptr<CQXVPToolsPage> m_pToolsPage;
    std::unique_ptr<CQXVPKeyboardPage> m_pKeyboardPage;
    // The Menu page is owned through its platform class, so that this header needs no more of it.
    std::unique_ptr<CPropertyPage> m_pMenuPage;
    std::unique_ptr<CQXVPMousePage> m_pMousePage;
    std::vector<std::unique_ptr<CPropertyPage>> m_ExtraPages;
    std::unique_ptr<CQXVPOptionsPage> m_pOptionsPage;
    // The Help button's picture while the sheet is on the screen.
    HBITMAP m_hHelpBitmap = nullptr;

    static CQXVPToolbarCustomize* s_pOpenSheet;
};

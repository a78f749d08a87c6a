#pragma once
// What the looks read of the bars, buttons and panes they draw, gathered into small records so
// that a look's drawing is a function of plain values.
//
// The classes these records describe live above the looks (bars, toolbar buttons, caption buttons,
// tab windows, tasks panes, controls). Each kind of subject declares below the one question the
// looks ask of it, and the classes answer it for themselves; the looks are handed the subjects,
// never the classes. A null subject, and a class that answers nothing more, give the record's
// defaults: a plain docked bar, an enabled button in no special state.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CImageList;
class CWnd;
class CQXVPSlider;
class CQXVPToolBoxButton;

struct QXVBarFacts {
    // ToolBar is a toolbar other than the menu bar; ToolBox stands for every kind of toolbox pane.
    enum class Kind {
        Plain,
        OutlookPane,
        CaptionBar,
        ToolBar,
        MenuBar,
        PopupMenuBar,
        DockingPane,
        StatusBar,
        ColorBar,
        Calculator,
        CalendarBar,
        AutoHideDockBar,
        ToolBox
    };
    Kind kind = Kind::Plain;
    DWORD barStyle = 0;
    BOOL isFloating = FALSE;
    BOOL canFloat = TRUE;
    BOOL inDialog = FALSE;
    // A caption bar's own background; -1 when it has none.
    COLORREF background = static_cast<COLORREF>(-1);
    // The bar is a rebar or lies in one; the flat looks leave such bars to the base drawing.
    BOOL inReBar = FALSE;
    // A colour bar filled with the toolbar background rather than the menu background.
    BOOL colorBarUsesBarBackground = TRUE;
    // A popup menu bar: whether it shows an image column, the kind of the popup holding it (0 lists a
    // toolbar's buttons beside a check column) and whether that popup shows two image columns.
    BOOL hasImageColumn = TRUE;
    int popupMenuKind = 2;
    BOOL twoImageColumns = FALSE;
    // A toolbar's button and image sizes (row height and column width while large icons are on);
    // empty sizes shorten nothing.
    CSize buttonSize{};
    CSize imageSize{};
    // The bar's window text (a docking pane's title in its gripper) and client rectangle.
    CString text{};
    CRect clientRect{};
    // The bar's rectangle on the screen; a dock site's gradient runs to the right edge of the work
    // area of the monitor nearest to it. Empty when unknown.
    CRect screenRect{};
    // A toolbar's customize button (its chevron): its rectangle in the bar (empty when it has none),
    // its state (0 normal, 1 pressed or checked, 2 highlighted or dropped), whether it offers the
    // customize command and whether the toolbar hides buttons behind it.
    CRect customizeButtonRect{};
    int customizeButtonState = 0;
    BOOL customizeArrow = FALSE;
    BOOL customizeChevron = FALSE;
    // The floating frame holding the bar draws as a toolbar's or as a tasks pane's.
    BOOL isToolBar = FALSE;
    BOOL isTasksPane = FALSE;
};

// A bar of any kind: a control bar, a toolbar, a menu, a status bar, a docking pane.
class CQXVPBarSubject {
public:
    virtual ~CQXVPBarSubject() = default;
    virtual QXVBarFacts GetBarFacts() const = 0;
};

struct QXVButtonFacts {
    // CustomizeButton is a toolbar's chevron; the outlook bar's own customize button is Plain.
    enum class Kind { Plain, ShowAll, MenuButton, Outlook, Calendar, CustomizeButton };
    Kind kind = Kind::Plain;
    UINT style = 0;
    BOOL onPopupMenuBar = FALSE;
    BOOL isDroppedDown = FALSE;
    BOOL canBeStored = TRUE;
    BOOL customizeMode = FALSE;
    // A calendar day's own text colour (-1: none) and whether it lies in the month shown.
    COLORREF ownTextColor = static_cast<COLORREF>(-1);
    BOOL inCurrentMonth = TRUE;
    // The toolbars' colour for hot button text; -1 keeps the bar text colour.
    COLORREF hotTextColor = static_cast<COLORREF>(-1);
    // In customize mode only the buttons the toolbar marks keep their highlight.
    BOOL keepsCustomizeHighlight = FALSE;
    // The bar the button lies on runs horizontally.
    BOOL isHorizontal = TRUE;
    // A menu button's open popup: whether it has a window, which way it dropped (1 below, 2 above,
    // 3 right, 4 left), whether it is narrower than the button along their common edge, whether it
    // lays out right to left and whether it asks for no shadow under the button.
    BOOL popupHasWindow = FALSE;
    int dropDirection = 0;
    BOOL popupNarrower = FALSE;
    BOOL popupRTL = FALSE;
    BOOL popupSuppressesShadow = FALSE;
    // A toolbar's customize button: its command id (above 0 offers the customize arrow), whether
    // the toolbar hides buttons behind it and the toolbar's client rectangle.
    int customizeCmdId = 0;
    BOOL hasHiddenButtons = FALSE;
    CRect barClientRect{};
};

// A button on a toolbar or a menu.
class CQXVPButtonSubject {
public:
    virtual ~CQXVPButtonSubject() = default;
    virtual QXVButtonFacts GetButtonFacts() const = 0;
};

struct QXVCaptionButtonFacts {
    CRect rect{};
    BOOL isPushed = FALSE;
    BOOL isFocused = FALSE;
    BOOL isDroppedDown = FALSE;
    // The glyph the button shows for the horizontal and maximised flags.
    int iconId = 5;
    // The button's own glyph colour; -1 when it has none.
    COLORREF foreground = static_cast<COLORREF>(-1);
    BOOL isHidden = FALSE;
};

// A button on a pane's or a floating frame's caption; its glyph depends on whether its bar lies
// horizontally and is maximised.
class CQXVPCaptionButtonSubject {
public:
    virtual ~CQXVPCaptionButtonSubject() = default;
    virtual QXVCaptionButtonFacts GetCaptionButtonFacts(BOOL bHorz, BOOL bMaximized) const = 0;
};

struct QXVMiniFrameFacts {
    BOOL holdsToolBar = FALSE;
    BOOL holdsTasksPane = FALSE;
    // 1 and 2 while the frame is dragged over a place it would dock, else 0.
    int dragState = 0;
};

// A floating frame.
class CQXVPMiniFrameSubject {
public:
    virtual ~CQXVPMiniFrameSubject() = default;
    virtual QXVMiniFrameFacts GetMiniFrameFacts() const = 0;
};

struct QXVTabFacts {
    enum class Shape { ThreeD, Flat, Style4, Style5, Style6 };
    Shape shape = Shape::ThreeD;
    BOOL atBottom = FALSE;
    BOOL hidePrefixes = FALSE;
    CRect tabsRect{};
    // Background of this tab and of the active tab; -1 when they have none.
    COLORREF tabBackground = static_cast<COLORREF>(-1);
    COLORREF activeTabBackground = static_cast<COLORREF>(-1);
    CString label{};
    // The tab's own icon, else its image in the tab window's image list (-1: none).
    HICON icon = nullptr;
    CImageList* images = nullptr;
    int image = -1;
    CSize iconSize{};
    // The tab asked about, the active and the hot tab (-1: none), and the tab's own text colour.
    int tab = -1;
    int activeTab = -1;
    int hotTab = -1;
    COLORREF tabTextColor = static_cast<COLORREF>(-1);
    // The tab window gives its tabs colours of their own; it is a dialog's tab control; it is a
    // tab window proper rather than another tabbed bar; its client rectangle.
    BOOL hasColoredTabs = FALSE;
    BOOL isDialogTab = FALSE;
    BOOL isTabWnd = TRUE;
    CRect clientRect{};
};

// A window of tabs, asked about one of its tabs (-1: about the strip only).
class CQXVPTabsSubject {
public:
    virtual ~CQXVPTabsSubject() = default;
    virtual QXVTabFacts GetTabFacts(int iTab) const = 0;
};

struct QXVTasksGroupFacts {
    CRect captionRect{};
    CString caption{};
    HICON icon = nullptr;
    CSize iconSize{};
    BOOL isToolBox = FALSE;
    BOOL isSpecial = FALSE;
    BOOL isCollapsed = FALSE;
    COLORREF textColor = static_cast<COLORREF>(-1);
    COLORREF hotTextColor = static_cast<COLORREF>(-1);
    int captionTextIndent = 13;
};

// A group of a tasks pane.
class CQXVPTasksGroupSubject {
public:
    virtual ~CQXVPTasksGroupSubject() = default;
    virtual QXVTasksGroupFacts GetTasksGroupFacts() const = 0;
};

struct QXVTaskFacts {
    CRect rect{};
    CString name{};
    int icon = -1;
    BOOL isSeparator = FALSE;
    BOOL hasCommand = FALSE;
    BOOL isBold = FALSE;
    BOOL isEnabled = TRUE;
    BOOL wrapText = FALSE;
    COLORREF textColor = static_cast<COLORREF>(-1);
    COLORREF hotTextColor = static_cast<COLORREF>(-1);
    // The pane's icon offset; -1 takes the look's.
    int iconHorzOffset = -1;
};

// A task of a tasks pane.
class CQXVPTaskSubject {
public:
    virtual ~CQXVPTaskSubject() = default;
    virtual QXVTaskFacts GetTaskFacts() const = 0;
};

struct QXVPopupMenuFacts {
    // The menu's window on the screen.
    CRect windowRect{};
    // The popup menu that opened this one as a submenu (none for a menu dropped from a bar), its
    // window, and whether it carries the show-all-items mark of the toolbar options menus.
    BOOL hasParentPopup = FALSE;
    CRect parentWindowRect{};
    BOOL parentShowsAllItems = FALSE;
    // The item that opened this menu opens a submenu; the bottom of this menu's first item.
    BOOL openedBySubmenuItem = FALSE;
    int firstItemBottom = 0;
    // The menu button that dropped this menu: whether one did, whether it agrees to be joined to its
    // menu, whether it is a toolbar's customize button, its rectangle in the menu's coordinates and
    // the direction the menu dropped (1 below, 2 above, 3 right, 4 left).
    BOOL openedByMenuButton = FALSE;
    BOOL buttonCanConnect = TRUE;
    BOOL openedByCustomizeButton = FALSE;
    CRect buttonRect{};
    int dropDirection = 0;
    // The toolbars are being customized.
    BOOL customizeMode = FALSE;
};

// A popup menu.
class CQXVPPopupMenuSubject {
public:
    virtual ~CQXVPPopupMenuSubject() = default;
    virtual QXVPopupMenuFacts GetPopupMenuFacts() const = 0;
};

struct QXVAutoHideButtonFacts {
    // The button lies on a top or bottom strip; its pane holds the focus.
    BOOL isHorizontal = TRUE;
    BOOL isPaneActive = FALSE;
};

// A button of an auto-hide strip.
class CQXVPAutoHideButtonSubject {
public:
    virtual ~CQXVPAutoHideButtonSubject() = default;
    virtual QXVAutoHideButtonFacts GetAutoHideButtonFacts() const = 0;
};

struct QXVToolBoxButtonFacts {
    BOOL isHighlighted = FALSE;
    // The button's window, asked whether it is checked; null when it has none.
    CWnd* window = nullptr;
};

// A list's header control: whether it draws with the button colours instead of the bar colours.
class CQXVPHeaderSubject {
public:
    virtual ~CQXVPHeaderSubject() = default;
    virtual BOOL UsesButtonColors() const = 0;
};

// The records of the subjects handed to the looks; null gives the defaults.
QXVBarFacts BarFactsOf(const CQXVPBarSubject* pBar);
QXVButtonFacts ButtonFactsOf(const CQXVPButtonSubject* pButton);
// A menu button's: null is still a menu button.
QXVButtonFacts MenuButtonFactsOf(const CQXVPButtonSubject* pButton);
QXVCaptionButtonFacts CaptionButtonFactsOf(const CQXVPCaptionButtonSubject* pButton, BOOL bHorz,
                                           BOOL bMaximized);
QXVPopupMenuFacts PopupMenuFactsOf(const CQXVPPopupMenuSubject* pMenu);
QXVMiniFrameFacts MiniFrameFactsOf(const CQXVPMiniFrameSubject* pFrame);
QXVTabFacts TabFactsOf(const CQXVPTabsSubject* pTabWnd, int iTab);
QXVTasksGroupFacts TasksGroupFactsOf(const CQXVPTasksGroupSubject* pGroup);
QXVTaskFacts TaskFactsOf(const CQXVPTaskSubject* pTask);
QXVAutoHideButtonFacts AutoHideButtonFactsOf(const CQXVPAutoHideButtonSubject* pButton);
// The slider's current alignment bits (CBRS_ALIGN_...); 0 when it has none.
DWORD SliderAlignmentOf(const CQXVPSlider* pSlider);
// A toolbox button's, asked through the query the controls' Install registers; a button in no
// special state while none is registered.
QXVToolBoxButtonFacts ToolBoxButtonFactsOf(CQXVPToolBoxButton* pButton);
using QXVToolBoxButtonFactsQuery = QXVToolBoxButtonFacts (*)(CQXVPToolBoxButton* pButton);
void SetToolBoxButtonFactsQuery(QXVToolBoxButtonFactsQuery query);
BOOL HeaderUsesButtonColors(const CQXVPHeaderSubject* pCtrl);

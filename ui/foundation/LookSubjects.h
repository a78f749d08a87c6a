#pragma once
// What the looks read of the bars, buttons and panes they draw, gathered into small records so
// that a look's drawing is a function of plain values.
//
// The classes these records describe are built beside the looks (bars, toolbar buttons, caption
// buttons, tab windows, tasks panes). Each ...Of function below is where such a class answers for
// itself; a null object, and a class that does not answer yet, give the record's defaults: a
// plain docked bar, an enabled button in no special state.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CImageList;
class CQXVPBaseControlBar;
class CQXVPBaseTabWnd;
class CQXVPCaptionButton;
class CQXVPHeaderCtrl;
class CQXVPMiniFrameWnd;
class CQXVPSlider;
class CQXVPTask;
class CQXVPTasksGroup;
class CQXVPToolbarButton;
class CQXVPToolbarMenuButton;

struct QXVBarFacts {
    enum class Kind { Plain, OutlookPane, CaptionBar };
    Kind kind = Kind::Plain;
    DWORD barStyle = 0;
    BOOL isFloating = FALSE;
    BOOL canFloat = TRUE;
    BOOL inDialog = FALSE;
    // A caption bar's own background; -1 when it has none.
    COLORREF background = static_cast<COLORREF>(-1);
};

struct QXVButtonFacts {
    enum class Kind { Plain, ShowAll, MenuButton, Outlook, Calendar };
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
};

struct QXVCaptionButtonFacts {
    CRect rect;
    BOOL isPushed = FALSE;
    BOOL isFocused = FALSE;
    BOOL isDroppedDown = FALSE;
    // The glyph the button shows for the horizontal and maximised flags.
    int iconId = 5;
    // The button's own glyph colour; -1 when it has none.
    COLORREF foreground = static_cast<COLORREF>(-1);
};

struct QXVMiniFrameFacts {
    BOOL holdsToolBar = FALSE;
    // 1 and 2 while the frame is dragged over a place it would dock, else 0.
    int dragState = 0;
};

struct QXVTabFacts {
    enum class Shape { ThreeD, Flat, Style4, Style5, Style6 };
    Shape shape = Shape::ThreeD;
    BOOL atBottom = FALSE;
    BOOL hidePrefixes = FALSE;
    CRect tabsRect;
    // Background of this tab and of the active tab; -1 when they have none.
    COLORREF tabBackground = static_cast<COLORREF>(-1);
    COLORREF activeTabBackground = static_cast<COLORREF>(-1);
    CString label;
    // The tab's own icon, else its image in the tab window's image list (-1: none).
    HICON icon = nullptr;
    CImageList* images = nullptr;
    int image = -1;
    CSize iconSize;
};

struct QXVTasksGroupFacts {
    CRect captionRect;
    CString caption;
    HICON icon = nullptr;
    CSize iconSize;
    BOOL isToolBox = FALSE;
    BOOL isSpecial = FALSE;
    BOOL isCollapsed = FALSE;
    COLORREF textColor = static_cast<COLORREF>(-1);
    COLORREF hotTextColor = static_cast<COLORREF>(-1);
    int captionTextIndent = 13;
};

struct QXVTaskFacts {
    CRect rect;
    CString name;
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

QXVBarFacts BarFactsOf(const CQXVPBaseControlBar* pBar);
QXVButtonFacts ButtonFactsOf(const CQXVPToolbarButton* pButton);
QXVButtonFacts ButtonFactsOf(const CQXVPToolbarMenuButton* pButton);
// The glyph a caption button shows depends on whether its bar lies horizontally and is maximised.
QXVCaptionButtonFacts CaptionButtonFactsOf(const CQXVPCaptionButton* pButton, BOOL bHorz, BOOL bMaximized);
QXVMiniFrameFacts MiniFrameFactsOf(const CQXVPMiniFrameWnd* pFrame);
QXVTabFacts TabFactsOf(const CQXVPBaseTabWnd* pTabWnd, int iTab);
QXVTasksGroupFacts TasksGroupFactsOf(const CQXVPTasksGroup* pGroup);
QXVTaskFacts TaskFactsOf(const CQXVPTask* pTask);
// The slider's current alignment bits (CBRS_ALIGN_...); 0 when it has none.
DWORD SliderAlignmentOf(const CQXVPSlider* pSlider);
// Whether a header draws with the button colours instead of the bar colours.
BOOL HeaderUsesButtonColors(const CQXVPHeaderCtrl* pCtrl);

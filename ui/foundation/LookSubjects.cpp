#include "ui/foundation/LookSubjects.h"

#include "ui/controls/Calculator.h"
#include "ui/controls/CalendarBar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/HeaderCtrl.h"
#include "ui/docking/AutoHideButton.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/TabWnd.h"
#include "ui/frames/StatusBar.h"
#include "ui/frames/Task.h"
#include "ui/frames/TasksGroup.h"
#include "ui/frames/TasksPane.h"
#include "ui/frames/TasksPanePage.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ShowAllButton.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

// A described class that does not answer for itself yet reads as the defaults.

QXVBarFacts BarFactsOf(const CQXVPBaseControlBar* pBar) {
    QXVBarFacts facts;
    if (pBar == nullptr)
        return facts;
    // Outlook panes and caption bars come later; every bar there is now is a plain one.
    facts.barStyle = pBar->GetBarStyle();
    facts.canFloat = pBar->CanFloat();
    facts.inDialog = pBar->IsDialogControl();
    if (DYNAMIC_DOWNCAST(CQXVPCalculator, const_cast<CQXVPBaseControlBar*>(pBar)) != nullptr) {
        facts.kind = QXVBarFacts::Kind::Calculator;
    } else if (pBar->IsKindOf(RUNTIME_CLASS(CQXVPStatusBar))) {
        facts.kind = QXVBarFacts::Kind::StatusBar;
    } else if (DYNAMIC_DOWNCAST(CQXVPCalendarBar, const_cast<CQXVPBaseControlBar*>(pBar)) != nullptr) {
        facts.kind = QXVBarFacts::Kind::CalendarBar;
    } else if (const auto* pMenuBar =
                   DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, const_cast<CQXVPBaseControlBar*>(pBar))) {
        facts.kind = QXVBarFacts::Kind::PopupMenuBar;
        facts.hasImageColumn = !pMenuBar->m_bDisableSideBarInXPMode;
        if (const auto* pPopup = DYNAMIC_DOWNCAST(CQXVPPopupMenu, pMenuBar->GetParent())) {
            facts.popupMenuKind = pPopup->m_iMenuKind;
            const CQXVPPopupMenu* pParent = pPopup->GetParentPopupMenu();
            facts.twoImageColumns = pParent != nullptr && pParent->m_iMenuKind == CQXVPPopupMenu::kButtonList;
        }
    } else if (const auto* pToolBar =
                   DYNAMIC_DOWNCAST(CQXVPToolBar, const_cast<CQXVPBaseControlBar*>(pBar))) {
        // The menu bar draws as a dock site rather than as a toolbar.
        facts.kind = pToolBar->IsKindOf(RUNTIME_CLASS(CQXVPMenuBar)) ? QXVBarFacts::Kind::MenuBar
                                                                     : QXVBarFacts::Kind::ToolBar;
        facts.buttonSize = CQXVPToolBar::IsLargeIcons()
                               ? CSize(pToolBar->GetColumnWidth(), pToolBar->GetRowHeight())
                               : pToolBar->GetButtonSize();
        facts.imageSize = pToolBar->GetImageSize();
    }
    if (pBar->GetSafeHwnd() == nullptr)
        return facts;
    facts.isFloating = pBar->IsFloating();
    pBar->GetWindowText(facts.text);
    pBar->GetClientRect(facts.clientRect);
    pBar->GetWindowRect(facts.screenRect);
    return facts;
}
namespace {

QXVButtonFacts ToolbarButtonFacts(const CQXVPToolbarButton& button, QXVButtonFacts::Kind kind) {
    QXVButtonFacts facts;
    facts.kind = kind;
    facts.style = button.m_nStyle;
    facts.isDroppedDown = button.IsDroppedDown();
    facts.canBeStored = button.CanBeStored();
    facts.customizeMode = CQXVPToolBar::IsCustomizeMode();
    facts.hotTextColor = CQXVPToolBar::GetHotTextColor();
    facts.keepsCustomizeHighlight = button.m_bKeepCustomizeHighlight;
    facts.isHorizontal = button.IsHorizontal();
    return facts;
}

} // namespace

QXVButtonFacts ButtonFactsOf(const CQXVPToolbarButton* pButton) {
    if (pButton == nullptr)
        return {};
    // The looks hand every toolbar button in here, menu buttons too.
    if (pButton->IsKindOf(RUNTIME_CLASS(CQXVPToolbarMenuButton)))
        return ButtonFactsOf(static_cast<const CQXVPToolbarMenuButton*>(pButton));
    if (const auto* pCalendar =
            DYNAMIC_DOWNCAST(CQXVPCalendarButton, const_cast<CQXVPToolbarButton*>(pButton))) {
        QXVButtonFacts facts = ToolbarButtonFacts(*pButton, QXVButtonFacts::Kind::Calendar);
        facts.ownTextColor = pCalendar->GetOwnTextColor();
        facts.inCurrentMonth = pCalendar->IsInCurrentMonth();
        return facts;
    }
    return ToolbarButtonFacts(*pButton, QXVButtonFacts::Kind::Plain);
}
QXVButtonFacts ButtonFactsOf(const CQXVPToolbarMenuButton* pButton) {
    if (pButton == nullptr) {
        QXVButtonFacts facts;
        facts.kind = QXVButtonFacts::Kind::MenuButton;
        return facts;
    }
    const QXVButtonFacts::Kind kind = pButton->IsKindOf(RUNTIME_CLASS(CQXVPShowAllButton))
                                          ? QXVButtonFacts::Kind::ShowAll
                                          : QXVButtonFacts::Kind::MenuButton;
    QXVButtonFacts facts = ToolbarButtonFacts(*pButton, kind);
    facts.onPopupMenuBar = DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, pButton->GetParentWnd()) != nullptr;
    if (const CQXVPPopupMenu* pPopup = pButton->GetPopupMenu()) {
        facts.popupHasWindow = pPopup->GetSafeHwnd() != nullptr;
        facts.dropDirection = pPopup->m_DropDirection;
        facts.popupSuppressesShadow = pPopup->m_bNoShadowUnderButton;
        if (facts.popupHasWindow) {
            facts.popupRTL = (pPopup->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
            CRect rectPopup;
            pPopup->GetWindowRect(rectPopup);
            const BOOL bAlongWidth = facts.dropDirection == 1 || facts.dropDirection == 2;
            facts.popupNarrower = bAlongWidth ? rectPopup.Width() < pButton->Rect().Width()
                                              : rectPopup.Height() < pButton->Rect().Height();
        }
    }
    return facts;
}
QXVCaptionButtonFacts CaptionButtonFactsOf(const CQXVPCaptionButton* pButton, BOOL bHorz, BOOL bMaximized) {
    QXVCaptionButtonFacts facts;
    if (pButton == nullptr)
        return facts;
    facts.rect = pButton->GetRect();
    facts.isPushed = pButton->m_bPushed;
    facts.isFocused = pButton->m_bFocused;
    facts.isDroppedDown = pButton->m_bDroppedDown;
    facts.iconId = pButton->GetIconID(bHorz, bMaximized);
    facts.foreground = pButton->m_clrForeground;
    return facts;
}
QXVMiniFrameFacts MiniFrameFactsOf(const CQXVPMiniFrameWnd* pFrame) {
    QXVMiniFrameFacts facts;
    if (pFrame == nullptr)
        return facts;
    facts.holdsToolBar = DYNAMIC_DOWNCAST(CQXVPBaseToolBar, pFrame->GetControlBar()) != nullptr;
    facts.holdsTasksPane = DYNAMIC_DOWNCAST(CQXVPTasksPane, pFrame->GetControlBar()) != nullptr;
    facts.dragState = pFrame->GetDockStatus();
    return facts;
}
QXVTabFacts TabFactsOf(const CQXVPBaseTabWnd* pTabWnd, int iTab) {
    QXVTabFacts facts;
    if (pTabWnd == nullptr)
        return facts;
    using Shape = QXVTabFacts::Shape;
    facts.shape = pTabWnd->IsFlatStyle()   ? Shape::Flat
                  : pTabWnd->IsTabStyle4() ? Shape::Style4
                  : pTabWnd->IsTabStyle5() ? Shape::Style5
                  : pTabWnd->IsTabStyle6() ? Shape::Style6
                                           : Shape::ThreeD;
    facts.atBottom = pTabWnd->GetLocation() == 0;
    facts.hidePrefixes = pTabWnd->IsDrawNoPrefix();
    pTabWnd->GetTabsRect(facts.tabsRect);
    facts.activeTab = pTabWnd->GetActiveTab();
    facts.hotTab = pTabWnd->GetHighlightedTab();
    facts.activeTabBackground = pTabWnd->GetTabBkColor(facts.activeTab);
    facts.hasColoredTabs = pTabWnd->HasColoredTabs();
    if (pTabWnd->GetSafeHwnd() != nullptr)
        pTabWnd->GetClientRect(facts.clientRect);
    const CQXVPTabInfo* pTab = pTabWnd->GetTabInfo(iTab);
    if (pTab == nullptr)
        return facts;
    facts.tab = iTab;
    pTabWnd->GetTabLabel(iTab, facts.label);
    facts.tabBackground = pTabWnd->GetTabBkColor(iTab);
    facts.tabTextColor = pTab->m_clrText;
    facts.icon = pTab->m_hIcon;
    facts.images = pTabWnd->GetImageList();
    facts.image = static_cast<int>(pTab->m_uiIcon);
    facts.iconSize = pTabWnd->GetImageSize();
    return facts;
}
QXVTasksGroupFacts TasksGroupFactsOf(const CQXVPTasksGroup* pGroup) {
    QXVTasksGroupFacts facts;
    if (pGroup == nullptr)
        return facts;
    facts.captionRect = pGroup->m_rect;
    facts.caption = pGroup->m_strName;
    facts.icon = pGroup->m_hIcon;
    facts.iconSize = pGroup->m_sizeIcon;
    facts.isSpecial = pGroup->m_bIsSpecial;
    facts.isCollapsed = pGroup->m_bIsCollapsed;
    facts.textColor = pGroup->m_clrText;
    facts.hotTextColor = pGroup->m_clrTextHot;
    if (const CQXVPTasksPane* pPane = pGroup->m_pPage != nullptr ? pGroup->m_pPage->m_pTaskPane : nullptr) {
        facts.isToolBox = pPane->IsToolBox();
        facts.captionTextIndent = pPane->GetGroupCaptionHorzOffset();
    }
    return facts;
}
QXVTaskFacts TaskFactsOf(const CQXVPTask* pTask) {
    QXVTaskFacts facts;
    if (pTask == nullptr)
        return facts;
    facts.rect = pTask->m_rect;
    facts.name = pTask->m_strName;
    facts.icon = pTask->m_nIcon;
    facts.isSeparator = pTask->m_bIsSeparator;
    facts.hasCommand = pTask->m_uiCommandID != 0;
    facts.isBold = pTask->m_bIsBold;
    facts.isEnabled = pTask->m_bEnabled;
    facts.textColor = pTask->m_clrText;
    facts.hotTextColor = pTask->m_clrTextHot;
    const CQXVPTasksGroup* pGroup = pTask->m_pGroup;
    if (const CQXVPTasksPane* pPane =
            pGroup != nullptr && pGroup->m_pPage != nullptr ? pGroup->m_pPage->m_pTaskPane : nullptr) {
        facts.wrapText = facts.hasCommand ? pPane->IsWrapTaskText() : pPane->IsWrapLabelText();
        facts.iconHorzOffset = pPane->GetTasksIconHorzOffset();
    }
    return facts;
}
QXVAutoHideButtonFacts AutoHideButtonFactsOf(const CQXVPAutoHideButton* pButton) {
    QXVAutoHideButtonFacts facts;
    if (pButton == nullptr)
        return facts;
    facts.isHorizontal = pButton->IsHorizontal();
    const CQXVPDockingControlBar* pPane = pButton->GetAutoHideWindow();
    facts.isPaneActive = pPane != nullptr && pPane->IsActive();
    return facts;
}
DWORD SliderAlignmentOf(const CQXVPSlider*) {
    return 0;
}
BOOL HeaderUsesButtonColors(const CQXVPHeaderCtrl* pCtrl) {
    return pCtrl != nullptr && pCtrl->IsDialogControl();
}

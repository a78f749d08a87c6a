/*
 * Gives the visual manager's drawing hooks bodies that do nothing. The device contexts are never
 * touched and arguments passed by reference keep the values the caller put in them. Hooks that
 * return a value give a fixed one: 0 for colours and heights, TRUE for the BOOL results. No state
 * is read or kept, so the hooks can be called in any order and do not affect one another.
 */
#include "platform/gdi/DC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

void CQXVPVisualManager::OnFillBarBackground(CDC*, CQXVPBaseControlBar*, CRect, CRect, BOOL) {}
// The rectangle is passed by reference but is not reduced by a border width, so a caller that goes
// on to fill it works with the full area.
void CQXVPVisualManager::OnDrawBarBorder(CDC*, CQXVPBaseControlBar*, CRect&) {}
void CQXVPVisualManager::OnDrawMenuBorder(CDC*, CQXVPPopupMenu*, CRect) {}
void CQXVPVisualManager::OnDrawMenuShadow(CDC*, const CRect&, const CRect&, int, int, int, CBitmap*, CBitmap*,
                                          BOOL) {}
void CQXVPVisualManager::OnDrawBarGripper(CDC*, CRect, BOOL, CQXVPBaseControlBar*) {}
void CQXVPVisualManager::OnDrawSeparator(CDC*, CQXVPBaseControlBar*, CRect, BOOL) {}
// The fixed 0 is a real colour, black, since a COLORREF of 0 has red, green and blue all at zero.
// It is not the -1 that the status bar and tasks pane code compares against to mean that no colour
// is set.
COLORREF CQXVPVisualManager::OnFillBarCaption(CDC*, CQXVPDockingControlBar*, BOOL, CRect, CRect) {
    return 0;
}
void CQXVPVisualManager::OnDrawCaptionButton(CDC*, CQXVPCaptionButton*, BOOL, BOOL, BOOL, BOOL, int) {}
void CQXVPVisualManager::OnDrawMenuSystemButton(CDC*, CRect, UINT, UINT, BOOL) {}
void CQXVPVisualManager::OnDrawStatusBarPaneBorder(CDC*, CQXVPStatusBar*, CRect, UINT, UINT) {}
void CQXVPVisualManager::OnDrawStatusBarProgress(CDC*, CQXVPStatusBar*, CRect, int, int, COLORREF, COLORREF,
                                                 COLORREF, BOOL) {}
void CQXVPVisualManager::OnDrawStatusBarSizeBox(CDC*, CQXVPStatusBar*, CRect) {}
void CQXVPVisualManager::OnDrawComboDropButton(CDC*, CRect, BOOL, BOOL, BOOL, CQXVPToolbarButton*) {}
void CQXVPVisualManager::OnDrawComboBorder(CDC*, CRect, BOOL, BOOL, BOOL, CQXVPToolbarButton*) {}
void CQXVPVisualManager::OnDrawEditBorder(CDC*, CRect, BOOL, BOOL, CQXVPToolbarButton*) {}
void CQXVPVisualManager::OnDrawTearOffCaption(CDC*, CRect, BOOL) {}
void CQXVPVisualManager::OnFillButtonInterior(CDC*, CQXVPToolbarButton*, CRect,
                                              CQXVPVisualManager::QXVButtonState) {}
// No border is drawn and the rectangle is not shrunk, so a button's content area stays as large as
// the button.
void CQXVPVisualManager::OnDrawButtonBorder(CDC*, CQXVPToolbarButton*, CRect&,
                                            CQXVPVisualManager::QXVButtonState) {}
void CQXVPVisualManager::OnDrawMenuButtonBorder(CDC*, CQXVPToolbarMenuButton*, CRect,
                                                CQXVPVisualManager::QXVButtonState) {}
// The text colour is left alone, so the caller must have given it a value before the call.
void CQXVPVisualManager::OnHighlightMenuItem(CDC*, CQXVPToolbarMenuButton*, CRect, COLORREF&) {}
void CQXVPVisualManager::OnHighlightRarelyUsedMenuItems(CDC*, CRect&) {}
// Answers black for every button and every state, so a disabled button cannot be told from an
// enabled one by this colour.
COLORREF CQXVPVisualManager::GetToolbarButtonTextColor(CQXVPToolbarButton*,
                                                       CQXVPVisualManager::QXVButtonState) {
    return 0;
}
COLORREF CQXVPVisualManager::GetCaptionBarTextColor(CQXVPCaptionBar*) {
    return 0;
}
void CQXVPVisualManager::OnDrawCaptionBarBorder(CDC*, CQXVPCaptionBar*, CRect, COLORREF, BOOL) {}
// Neither the rectangle nor the text colour is written. A caller that reads the colour afterwards
// gets back its own starting value.
void CQXVPVisualManager::OnFillOutlookScrollButton(CDC*, CRect&, BOOL, BOOL, COLORREF&) {}
void CQXVPVisualManager::OnDrawOutlookScrollButtonBorder(CDC*, CRect&, BOOL, BOOL) {}
void CQXVPVisualManager::OnDrawOutlookBarSplitter(CDC*, CRect) {}
// With the caption neither filled nor given a text colour, the caller's own colour has to be
// readable on whatever is already there.
void CQXVPVisualManager::OnFillOutlookBarCaption(CDC*, CRect, COLORREF&) {}
void CQXVPVisualManager::OnFillTabArea(CDC*, CQXVPBaseTabWnd*, CRect) {}
void CQXVPVisualManager::OnDrawTab(CDC*, CRect, int, BOOL, const CQXVPBaseTabWnd*) {}
void CQXVPVisualManager::OnFillTab(CDC*, CRect, CBrush*, int, BOOL, const CQXVPBaseTabWnd*) {}
void CQXVPVisualManager::OnDrawTabContent(CDC*, CRect, int, BOOL, const CQXVPBaseTabWnd*, COLORREF) {}
void CQXVPVisualManager::OnEraseTabsButton(CDC*, CRect, CQXVPButton*, CQXVPBaseTabWnd*) {}
void CQXVPVisualManager::OnDrawTabsButtonBorder(CDC*, CRect&, CQXVPButton*, UINT, CQXVPBaseTabWnd*) {}
// None of the six colours or the two brush pointers is assigned. Callers must set them first, the
// pointers above all, because using an uninitialised brush pointer is undefined behaviour.
void CQXVPVisualManager::GetTabFrameColors(const CQXVPBaseTabWnd*, COLORREF&, COLORREF&, COLORREF&, COLORREF&,
                                           COLORREF&, COLORREF&, CBrush*&, CBrush*&) {}
// Answers TRUE although nothing was erased, so the result does not show whether the frame area was
// painted.
BOOL CQXVPVisualManager::OnEraseTabsFrame(CDC*, CRect, const CQXVPBaseTabWnd*) {
    return TRUE;
}
COLORREF CQXVPVisualManager::OnFillCommandsListBackground(CDC*, CRect, BOOL) {
    return 0;
}
void CQXVPVisualManager::OnDrawMenuButtonArrow(CDC*, CRect, BOOL) {}
// The area is not filled, and the black returned does not depend on whether the caption is active.
COLORREF CQXVPVisualManager::OnFillMiniFrameCaption(CDC*, CRect, CQXVPMiniFrameWnd*, BOOL) {
    return 0;
}
void CQXVPVisualManager::OnDrawMiniFrameBorder(CDC*, CQXVPMiniFrameWnd*, CRect, CRect) {}
void CQXVPVisualManager::OnDrawFloatingToolbarBorder(CDC*, CQXVPBaseToolBar*, CRect, CRect) {}
void CQXVPVisualManager::OnFillHeaderCtrlBackground(CQXVPHeaderCtrl*, CDC*, CRect) {}
void CQXVPVisualManager::OnDrawHeaderCtrlBorder(CQXVPHeaderCtrl*, CDC*, CRect&, BOOL, BOOL) {}
// The arrow rectangle also comes back as it went in, so it says nothing about where an arrow might
// have been placed.
void CQXVPVisualManager::OnDrawHeaderCtrlSortArrow(CQXVPHeaderCtrl*, CDC*, CRect&, BOOL) {}
void CQXVPVisualManager::OnFillTasksPaneBackground(CDC*, CRect) {}
void CQXVPVisualManager::OnDrawTasksGroupCaption(CDC*, CQXVPTasksGroup*, BOOL, BOOL, BOOL) {}
void CQXVPVisualManager::OnFillTasksGroupInterior(CDC*, CRect, BOOL) {}
void CQXVPVisualManager::OnDrawTasksGroupAreaBorder(CDC*, CRect, BOOL, BOOL) {}
void CQXVPVisualManager::OnDrawTask(CDC*, CQXVPTask*, CImageList*, BOOL, BOOL) {}
void CQXVPVisualManager::OnDrawTasksPaneScrollButton(CDC*, CRect&, int, int, BOOL) {}
void CQXVPVisualManager::OnDrawSlider(CDC*, CQXVPSlider*, CRect, BOOL) {}
void CQXVPVisualManager::OnDrawExpandingBox(CDC*, CRect, BOOL, COLORREF) {}
void CQXVPVisualManager::OnDrawSplitterBorder(CDC*, CSplitterWnd*, CRect) {}
void CQXVPVisualManager::OnDrawSplitterBox(CDC*, CSplitterWnd*, CRect&) {}
void CQXVPVisualManager::OnFillSplitterBackground(CDC*, CSplitterWnd*, CRect) {}
void CQXVPVisualManager::OnFillCalendarBarWeekColumn(CDC*, const CRect&, COLORREF&, COLORREF&) {}
COLORREF CQXVPVisualManager::OnFillCalendarBarCaption(CDC*, const CRect&) {
    return 0;
}
void CQXVPVisualManager::OnDrawCheckBox(CDC*, CRect, BOOL, BOOL, BOOL) {}
void CQXVPVisualManager::OnDrawControlBorder(CWnd*) {}
void CQXVPVisualManager::OnFillAutoHideButtonBackground(CDC*, CRect, CQXVPAutoHideButton*) {}
void CQXVPVisualManager::OnDrawAutoHideButtonBorder(CDC*, CRect, CRect, CQXVPAutoHideButton*) {}
COLORREF CQXVPVisualManager::GetAutoHideButtonTextColor(CQXVPAutoHideButton*) {
    return 0;
}
// The result is TRUE whatever the state, with no pixels changed. The image list and the command
// number are ignored as well.
BOOL CQXVPVisualManager::OnDrawCalculatorButton(CDC*, CRect, CQXVPToolBarImages*, int, UINT) {
    return TRUE;
}
BOOL CQXVPVisualManager::OnDrawCalculatorDisplay(CDC*, CRect, const CString&, BOOL, CQXVPCalculator*) {
    return TRUE;
}
// The colour reference stays as the caller set it, and TRUE is returned for each state.
BOOL CQXVPVisualManager::OnDrawBrowseButton(CDC*, CRect, CQXVPEdit*, int, COLORREF&) {
    return TRUE;
}
void CQXVPVisualManager::OnDrawSpinButton(CDC*, CRect, int, BOOL, CQXVPSpinButtonCtrl*) {}
void CQXVPVisualManager::OnDrawAppBarBorder(CDC*, CQXVPAppBarWnd*, CRect, CRect) {}
void CQXVPVisualManager::OnDrawAppBarCaption(CDC*, CQXVPAppBarWnd*, CRect, const CString&) {}
// Both marker colours are outputs that are not written here, so they need starting values in the
// caller.
void CQXVPVisualManager::GetSmartDockingMarkerColors(COLORREF&, COLORREF&) {}
COLORREF CQXVPVisualManager::GetSmartDockingHighlightColor() {
    return 0;
}
// A height of 0 means the row takes up no room, which agrees with OnDrawShowAllMenuItems below
// painting nothing.
int CQXVPVisualManager::GetShowAllMenuItemsHeight(CDC*, const CSize&) {
    return 0;
}
void CQXVPVisualManager::OnDrawShowAllMenuItems(CDC*, CRect, CQXVPVisualManager::QXVButtonState) {}

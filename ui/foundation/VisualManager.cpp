/*
 * Keeps the one current look of the framework and the class from which the next one is made, and
 * gives the plain answers of the base look. The look is made lazily: VisualManagerInstance()
 * creates it when there is none, and SetDefaultManager() deletes it and leaves the next request to
 * build its successor. Both the constructor and VisualManagerInstance() can set the shared
 * pointer, since a temporary look does not install itself. Changes of look are then passed on
 * through CQXVPFrameworkSteps and window redraws.
 */
#include "ui/foundation/VisualManager.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/PaintApi.h"
#include "ui/foundation/FrameworkSteps.h"
#include "ui/foundation/GlobalData.h"

IMPLEMENT_DYNCREATE(CQXVPVisualManager, CObject)

namespace {

// SetDefaultManager() deletes the object behind this pointer, so the current look must have been
// made with new.
CQXVPVisualManager* currentManager = nullptr;
// Null selects the base look.
CRuntimeClass* defaultManagerClass = nullptr;

// Does nothing without a window or before its handle exists, so a look can be chosen before the
// main window is created.
void RedrawFrameWindow(CWnd* pWnd, UINT flags) {
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr, flags);
}

} // namespace

// The first look that is not temporary makes itself current. A later one leaves the existing look
// in place.
CQXVPVisualManager::CQXVPVisualManager(BOOL bIsTemporary) : isTemporary(bIsTemporary) {
    if (isTemporary || currentManager != nullptr)
        return;
    currentManager = this;
    smartDockingStale = TRUE;
    GlobalDataInstance().UpdateSysColors();
}

CQXVPVisualManager::~CQXVPVisualManager() {
    // Only the current look clears the pointer: a second look that never became current must not
    // leave the framework without its look.
    if (currentManager == this)
        currentManager = nullptr;
}

void CQXVPVisualManager::SetTasksPaneMetrics(const QXVTasksPaneMetrics& metrics) {
    tasksPaneVertMargin = metrics.vertMargin;
    tasksPaneHorzMargin = metrics.horzMargin;
    tasksGroupSpacing = metrics.groupSpacing;
    tasksGroupCaptionHeight = metrics.groupCaptionHeight;
    tasksGroupCaptionHorzOffset = metrics.groupCaptionHorzOffset;
    tasksGroupCaptionVertOffset = metrics.groupCaptionVertOffset;
    tasksHorzOffset = metrics.horzOffset;
    tasksIconHorzOffset = metrics.iconHorzOffset;
    tasksSpacing = metrics.spacing;
}

// The pointer is set before OnUpdateSystemColors() runs, so code called from there that asks for
// the current look gets this object instead of making another.
CQXVPVisualManager* VisualManagerInstance() {
    if (currentManager != nullptr)
        return currentManager;
    CQXVPVisualManager* pManager = nullptr;
    if (defaultManagerClass == nullptr)
        pManager = new CQXVPVisualManager(FALSE);
    else
        pManager = static_cast<CQXVPVisualManager*>(defaultManagerClass->CreateObject());
    // A look made from its class becomes current in its constructor; one that did not (it was
    // made temporary) is still the one the framework draws with.
    currentManager = pManager;
    pManager->autoCreated = TRUE;
    // Called from here and not from the constructor, where a virtual call would reach only the
    // version of the class being built, not a derived look's override.
    pManager->OnUpdateSystemColors();
    return pManager;
}

CQXVPVisualManager* CQXVPVisualManager::GetCurrent() {
    return currentManager;
}

CRuntimeClass* CQXVPVisualManager::GetDefaultManager() {
    return defaultManagerClass;
}

// A class that does not derive from CQXVPVisualManager is ignored and the current look stays.
// Choosing the same class again still deletes the current object.
void CQXVPVisualManager::SetDefaultManager(CRuntimeClass* pRTI) {
    if (pRTI != nullptr && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CQXVPVisualManager)))
        return;
    defaultManagerClass = pRTI;
    if (currentManager != nullptr) {
        CQXVPVisualManager* pOld = currentManager;
        // The pointer is cleared before the delete, so nothing can reach the dying look through
        // it, and the destructor finds nothing to clear.
        currentManager = nullptr;
        delete pOld;
    }
    // Colours come first, then the steps that react to the new look, then the toolbar borders, and
    // the redraw last, so that painting sees the finished state.
    GlobalDataInstance().UpdateSysColors();
    CQXVPFrameworkSteps::Run(QXVStepRun::LookChanged);
    AdjustToolbars();
    RedrawAll();
}

void CQXVPVisualManager::RedrawAll() {
    RedrawFrameWindow(AfxGetMainWnd(), kRedrawAllFlags);
    // The toolbars, then the floating frames.
    CQXVPFrameworkSteps::Run(QXVStepRun::RedrawAll);
}

void CQXVPVisualManager::AdjustToolbars() {
    // A new look may bring a new extra border around buttons.
    CQXVPFrameworkSteps::Run(QXVStepRun::AdjustToolbars);
}

void CQXVPVisualManager::SetLook2000(BOOL bLook2000) {
    look2000 = bLook2000;
    // RDW_UPDATENOW paints the main window before this call returns. The flags of RedrawAll() lack
    // it, so what that call invalidates waits for its paint messages.
    RedrawFrameWindow(AfxGetMainWnd(),
                      RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    RedrawAll();
}

BOOL CQXVPVisualManager::IsThemeActive() const {
    return FALSE;
}
void CQXVPVisualManager::OnUpdateSystemColors() {}
BOOL CQXVPVisualManager::IsHighlightTabsAllowed() const {
    return FALSE;
}
BOOL CQXVPVisualManager::IsHighlightTabsForced() const {
    return FALSE;
}
// The base answer is -1, which is no real width.
int CQXVPVisualManager::GetMDITabsBordersSize() const {
    return -1;
}
int CQXVPVisualManager::GetDockingTabsBordersSize() const {
    return -1;
}
CSize CQXVPVisualManager::GetButtonExtraBorder() const {
    return CSize(0, 0);
}
CSize CQXVPVisualManager::GetCaptionButtonExtraBorder() const {
    return CSize(0, 0);
}
BOOL CQXVPVisualManager::HasAltAutoHideButtonLayout() const {
    return FALSE;
}
// Like the other BOOL drawing operations below it, the base version touches nothing and answers
// FALSE.
BOOL CQXVPVisualManager::OnDrawPushButton(CDC*, CRect, CButton*, UINT) {
    return FALSE;
}
BOOL CQXVPVisualManager::OnDrawThemedComboDropButton(CDC*, CRect, BOOL, BOOL, BOOL, CWnd*) {
    return FALSE;
}
BOOL CQXVPVisualManager::OnDrawThemedControlBorder(CDC*, CRect, CWnd*, BOOL, BOOL, BOOL) {
    return FALSE;
}
BOOL CQXVPVisualManager::OnFillToolBoxButton(CDC* pDC, CRect rect, CQXVPToolBoxButton* pButton,
                                             UINT uiState) {
    // The button is read into a plain record first, and the call is virtual, so a look that
    // overrides just FillToolBoxButton() takes effect here too.
    return FillToolBoxButton(pDC, rect, ToolBoxButtonFactsOf(pButton), uiState);
}
BOOL CQXVPVisualManager::FillToolBoxButton(CDC*, CRect, const QXVToolBoxButtonFacts&, UINT) {
    return FALSE;
}
BOOL CQXVPVisualManager::OnDrawToolBoxFrame(CDC*, CRect&) {
    return FALSE;
}
int CQXVPVisualManager::GetMenuButtonPadding() const {
    return 2;
}
BOOL CQXVPVisualManager::IsLook2000Allowed() const {
    return TRUE;
}
int CQXVPVisualManager::GetCustomizeButtonMargin() const {
    return 2;
}
BOOL CQXVPVisualManager::IsOffsetPressedImage() const {
    return TRUE;
}
BOOL CQXVPVisualManager::IsPopupMenuJoinedToButton() const {
    // This answer and the menu glyph margin come from fields, so a look can change them by
    // assignment instead of an override.
    return joinMenuToButton;
}
int CQXVPVisualManager::GetMenuGlyphMargin() const {
    return menuGlyphMargin;
}

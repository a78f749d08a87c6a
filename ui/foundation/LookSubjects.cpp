/*
 * Turns a subject pointer, which may be null, into a plain record of values. With a subject the
 * call goes to its virtual method; without one the record's default member values come back, so
 * callers need no null check of their own. Toolbox buttons differ: they are asked through one
 * function pointer, shared by the whole program, which has to be set before their real state can
 * show.
 */
#include "ui/foundation/LookSubjects.h"

QXVBarFacts BarFactsOf(const CQXVPBarSubject* pBar) {
    return pBar != nullptr ? pBar->GetBarFacts() : QXVBarFacts{};
}
QXVButtonFacts ButtonFactsOf(const CQXVPButtonSubject* pButton) {
    return pButton != nullptr ? pButton->GetButtonFacts() : QXVButtonFacts{};
}
// Cannot share the null case of ButtonFactsOf: the default kind there is Plain, while a menu
// button without a subject must still read as MenuButton.
QXVButtonFacts MenuButtonFactsOf(const CQXVPButtonSubject* pButton) {
    if (pButton != nullptr)
        return pButton->GetButtonFacts();
    QXVButtonFacts facts;
    facts.kind = QXVButtonFacts::Kind::MenuButton;
    return facts;
}
QXVCaptionButtonFacts CaptionButtonFactsOf(const CQXVPCaptionButtonSubject* pButton, BOOL bHorz,
                                           BOOL bMaximized) {
    return pButton != nullptr ? pButton->GetCaptionButtonFacts(bHorz, bMaximized) : QXVCaptionButtonFacts{};
}
QXVPopupMenuFacts PopupMenuFactsOf(const CQXVPPopupMenuSubject* pMenu) {
    return pMenu != nullptr ? pMenu->GetPopupMenuFacts() : QXVPopupMenuFacts{};
}
QXVMiniFrameFacts MiniFrameFactsOf(const CQXVPMiniFrameSubject* pFrame) {
    return pFrame != nullptr ? pFrame->GetMiniFrameFacts() : QXVMiniFrameFacts{};
}
QXVTabFacts TabFactsOf(const CQXVPTabsSubject* pTabWnd, int iTab) {
    return pTabWnd != nullptr ? pTabWnd->GetTabFacts(iTab) : QXVTabFacts{};
}
QXVTasksGroupFacts TasksGroupFactsOf(const CQXVPTasksGroupSubject* pGroup) {
    return pGroup != nullptr ? pGroup->GetTasksGroupFacts() : QXVTasksGroupFacts{};
}
QXVTaskFacts TaskFactsOf(const CQXVPTaskSubject* pTask) {
    return pTask != nullptr ? pTask->GetTaskFacts() : QXVTaskFacts{};
}
QXVAutoHideButtonFacts AutoHideButtonFactsOf(const CQXVPAutoHideButtonSubject* pButton) {
    return pButton != nullptr ? pButton->GetAutoHideButtonFacts() : QXVAutoHideButtonFacts{};
}
DWORD SliderAlignmentOf(const CQXVPSlider*) {
    return 0;
}
namespace {
// A static inside the function is built on first use, so a registration made while other statics
// are still being built finds it ready.
QXVToolBoxButtonFactsQuery& ToolBoxButtonFactsQuery() {
    static QXVToolBoxButtonFactsQuery query = nullptr;
    return query;
}
} // namespace
// The last registration wins, and null goes back to the default record.
void SetToolBoxButtonFactsQuery(QXVToolBoxButtonFactsQuery query) {
    ToolBoxButtonFactsQuery() = query;
}
QXVToolBoxButtonFacts ToolBoxButtonFactsOf(CQXVPToolBoxButton* pButton) {
    const QXVToolBoxButtonFactsQuery query = ToolBoxButtonFactsQuery();
    return query != nullptr ? query(pButton) : QXVToolBoxButtonFacts{};
}
// FALSE for null, which selects the bar colours.
BOOL HeaderUsesButtonColors(const CQXVPHeaderSubject* pCtrl) {
    return pCtrl != nullptr && pCtrl->UsesButtonColors();
}

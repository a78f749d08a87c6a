#include "ui/foundation/LookSubjects.h"

// None of the described classes answers for itself yet: every object reads as the defaults.

QXVBarFacts BarFactsOf(const CQXVPBaseControlBar*) {
    return {};
}
QXVButtonFacts ButtonFactsOf(const CQXVPToolbarButton*) {
    return {};
}
QXVButtonFacts ButtonFactsOf(const CQXVPToolbarMenuButton*) {
    QXVButtonFacts facts;
    facts.kind = QXVButtonFacts::Kind::MenuButton;
    return facts;
}
QXVCaptionButtonFacts CaptionButtonFactsOf(const CQXVPCaptionButton*, BOOL, BOOL) {
    return {};
}
QXVMiniFrameFacts MiniFrameFactsOf(const CQXVPMiniFrameWnd*) {
    return {};
}
QXVTabFacts TabFactsOf(const CQXVPBaseTabWnd*, int) {
    return {};
}
QXVTasksGroupFacts TasksGroupFactsOf(const CQXVPTasksGroup*) {
    return {};
}
QXVTaskFacts TaskFactsOf(const CQXVPTask*) {
    return {};
}
DWORD SliderAlignmentOf(const CQXVPSlider*) {
    return 0;
}
BOOL HeaderUsesButtonColors(const CQXVPHeaderCtrl*) {
    return FALSE;
}

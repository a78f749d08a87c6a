#include "ui/controls/Button.h"
#include "ui/foundation/LookSubjects.h"

// The controls' answers: the toolbox button does not answer for itself yet, so it reads as a
// button in no special state.

CWnd* ButtonWindowOf(CQXVPButton* pButton) {
    return pButton;
}

QXVToolBoxButtonFacts ToolBoxButtonFactsOf(CQXVPToolBoxButton*) {
    return {};
}

#include "ui/foundation/LookSubjects.h"

// The controls' answers: the owner-drawn push button and the toolbox button do not answer for
// themselves yet, so they read as buttons without a window.

CWnd* ButtonWindowOf(CQXVPButton*) {
    return nullptr;
}

QXVToolBoxButtonFacts ToolBoxButtonFactsOf(CQXVPToolBoxButton*) {
    return {};
}

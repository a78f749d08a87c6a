#include "ui/controls/Install.h"

#include "ui/controls/ToolBoxButton.h"
#include "ui/foundation/LookSubjects.h"

#include <utility>

namespace {

// What the looks read of a tool: whether the mouse is over it, and its window for its check.
QXVToolBoxButtonFacts FactsOfTool(CQXVPToolBoxButton* pButton) {
    QXVToolBoxButtonFacts facts;
    if (pButton != nullptr) {
        facts.isHighlighted = pButton->IsHighlighted();
        facts.window = pButton;
    }
    return facts;
}

} // namespace

void QXVInstallControls() {
    static bool bInstalled = false;
    if (std::exchange(bInstalled, true))
        return;
    SetToolBoxButtonFactsQuery(&FactsOfTool);
}

#include "ui/frames/Install.h"

#include "ui/frames/FrameHandlers.h"
#include "ui/toolbars/ToolBar.h"

#include <utility>

namespace {

// A toolbar is the user's when its frame made it for the user.
BOOL IsFramesUserToolbar(const CQXVPToolBar* pToolBar) {
    auto* pHandlers = dynamic_cast<CQXVPFrameHandlers*>(pToolBar->GetTopLevelFrame());
    return pHandlers != nullptr && pHandlers->GetFrameImpl().IsUserDefinedToolbar(pToolBar);
}

} // namespace

void QXVInstallFrames() {
    static bool bInstalled = false;
    if (std::exchange(bInstalled, true))
        return;
    CQXVPToolBar::SetUserDefinedQuery(&IsFramesUserToolbar);
}

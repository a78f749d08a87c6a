#pragma once
// The three looks the docking pictures are taken in, and how a test puts one in place.

#include "platform/user/InputDriver.h"
#include "platform/user/PaintApi.h"
#include "ui/foundation/VisualManager.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/foundation/VisualManagerXP.h"

#include <array>

namespace dockingtest {

struct DockingLook {
    const char* name; // as the pictures' file names end
    CRuntimeClass* (*runtimeClass)();
};

// The base, XP and 2003 looks.
inline const std::array<DockingLook, 3>& DockingLooks() {
    static const std::array<DockingLook, 3> looks = {
        DockingLook{"base", [] { return RUNTIME_CLASS(CQXVPVisualManager); }},
        DockingLook{"xp", [] { return RUNTIME_CLASS(CQXVPVisualManagerXP); }},
        DockingLook{"2003", [] { return RUNTIME_CLASS(CQXVPVisualManager2003); }}};
    return looks;
}

// Makes the look current and repaints the whole window, its frame and children included.
inline void UseLook(const DockingLook& look, HWND hWnd) {
    CQXVPVisualManager::SetDefaultManager(look.runtimeClass());
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    platform::user::input::PumpUntilIdle();
}

} // namespace dockingtest

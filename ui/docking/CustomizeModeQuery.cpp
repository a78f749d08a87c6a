#include "ui/docking/CustomizeModeQuery.h"

namespace {

using IsCustomizeModeFn = BOOL (*)();

// Constant-initialised: asked before the toolbars install it, it answers no.
constinit IsCustomizeModeFn s_pfnIsCustomizeMode = nullptr;

} // namespace

BOOL CQXVPCustomizeModeQuery::IsCustomizeMode() {
    return s_pfnIsCustomizeMode != nullptr && s_pfnIsCustomizeMode();
}

void CQXVPCustomizeModeQuery::Install(BOOL (*pfnIsCustomizeMode)()) {
    s_pfnIsCustomizeMode = pfnIsCustomizeMode;
}

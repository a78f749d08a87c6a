/*
 * Holds the process's single set of marker settings, built on first request, and maps marker
 * images to built-in bitmap ids.
 */
#include "ui/docking/SmartDockingParams.h"

UINT CQXVPSmartDockingParams::BuiltInBitmap(int nIndex) {
    static constexpr UINT kBuiltIn[kMarkerImages] = {17035, 17037, 17033, 17034, 17036};
    return nIndex >= 0 && nIndex < kMarkerImages ? kBuiltIn[nIndex] : 0;
}

CQXVPSmartDockingParams& SmartDockingParamsInstance() {
    static CQXVPSmartDockingParams params;
    return params;
}

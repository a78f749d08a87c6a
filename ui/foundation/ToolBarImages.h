#pragma once
// CQXVPToolBarImages: one strip of equal-size images side by side.

#include "platform/gdi/DC.h"

class CQXVPToolBarImages : public CObject {
public:
    // Fills with the light brush of the global data: a checkerboard on palette screens, else a
    // tone halfway between button face and highlight.
    static void FillDitheredRect(CDC* pDC, LPCRECT lpRect);
};

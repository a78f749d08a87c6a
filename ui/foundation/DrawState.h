#pragma once
// CQXVPDrawState: what one drawing pass of an image strip changed in the shared DCs, so that the
// pass can put it back. The caller owns it for the length of the pass, usually on the stack.

#include "platform/gdi/GdiTypes.h"

struct CQXVPDrawState {
    HBITMAP hbmMono = nullptr;
    HBITMAP hbmMonoOld = nullptr;
    HBITMAP hbmOldGlyphs = nullptr;
};

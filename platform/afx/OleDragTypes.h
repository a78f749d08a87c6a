#pragma once
// The values a drag and drop passes between its source, its targets and the loop that runs it.

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

using SCODE = HRESULT;
using DROPEFFECT = DWORD;

// What a drop would do; a target answers one of them, the loop keeps only those the source allows.
// DROPEFFECT_SCROLL rides along with the others while the target scrolls under the cursor.
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// The source's answers: drop now, give up, or let the loop show its own cursor for the effect.
constexpr SCODE DRAGDROP_S_DROP = 0x00040100;
constexpr SCODE DRAGDROP_S_CANCEL = 0x00040101;
constexpr SCODE DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;

// Alt in a drag's key state, beside the MK_ flags of the mouse messages.
constexpr DWORD MK_ALT = 0x0020;

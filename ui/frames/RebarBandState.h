#pragma once
// CQXVPRebarBandState: the band layout of every framework rebar of a frame (the order of its bands,
// each band's sizes and style), saved below the workspace's section in a key per rebar,
// "QXVRebar-<control id>", and loaded back by the ids of the bands' child windows.
//
// A rebar whose layout was never saved, or is damaged, or whose bands were added or removed since,
// keeps its bands as they are; the other rebars of the frame still load. A load that takes a layout
// moves every band to its saved place first and only then gives it its saved fields. A fixed-size
// band comes back exactly as wide as it was saved. User-interface thread only.

#include "platform/base/String.h"

class CFrameWnd;

class CQXVPRebarBandState {
public:
    // Every rebar below the frame, or below every top-level window when it is null.
    static void LoadState(const CString& strRegKey, CFrameWnd* pFrame);
    static void SaveState(const CString& strRegKey, CFrameWnd* pFrame);
};

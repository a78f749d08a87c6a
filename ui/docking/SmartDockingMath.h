#pragma once
// Where the smart-docking markers go, as plain functions of rectangles: the four side markers near
// the edges of the dock site, the five arms inside the central group's box, the group centred on a
// pane, and the diamond the group paints behind its arms. Screen or window coordinates alike;
// nothing here touches a window.
//
// Marker codes: 0 left, 1 right, 2 top, 3 bottom side of the dock site; 4 left, 5 right, 6 top,
// 7 bottom of the pane under the cursor; 8 its centre (a new tab).

#include "platform/base/Rect.h"

#include <array>

namespace docking {

inline constexpr int kMarkerNone = -1;
inline constexpr int kSideMarkerFirst = 0;
inline constexpr int kSideMarkerLast = 3;
inline constexpr int kArmFirst = 4;
inline constexpr int kArmCentre = 8;
// Side markers keep this distance from the dock site's edges.
inline constexpr int kSideMarkerInset = 16;

// The image a marker shows: 0 left, 1 right, 2 top, 3 bottom, 4 centre; -1 for no marker.
int MarkerImageIndex(int nCode);

// The side a marker docks at (CBRS_ALIGN_LEFT, _RIGHT, _TOP or _BOTTOM); 0 for the centre and for
// codes that are no marker.
DWORD MarkerAlignment(int nCode);

// The top-left corner of side marker nCode (0 to 3) of the given size over the dock site rectangle:
// kSideMarkerInset from its edge and centred along it, halving toward minus infinity.
CPoint SideMarkerPos(int nCode, const CRect& rectSite, CSize sizeMarker);

// The offset of arm nCode (4 to 8) with an image of sizeImage inside the central group's box.
CPoint CentralArmOffset(int nCode, CSize sizeBox, CSize sizeImage);

// The top-left corner of a window of sizeWindow centred on the rectangle (halving toward minus
// infinity).
CPoint CentredPos(const CRect& rect, CSize sizeWindow);

// The diamond of the central group: the bounds shrunk by nMargin on every side, joined through the
// middles of its sides (left, top, right, bottom).
std::array<POINT, 4> DiamondPoints(const CRect& rectBounds, int nMargin);

} // namespace docking

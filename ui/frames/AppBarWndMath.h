#pragma once
// The application bar's arithmetic as plain functions of rectangles: where a drag puts it, the
// strip it docks in and the one it hides as, its border and caption, what a point hits, where a
// slide has got to, and its stored rectangles made sensible for the screen.

#include "platform/base/Rect.h"
#include "platform/user/WinUser.h"

namespace qxvappbar {

// The side a caption dragged to the point asks for (ABE_LEFT .. ABE_BOTTOM), or -2 to float:
// inside the work area shrunk by `margin`, or with Ctrl, or with no edge allowed, it floats
// (when floating is allowed); otherwise the nearer edge wins, the screen's proportions weighed.
int DraggedSide(CPoint pt, const CRect& screen, const CRect& work, CSize margin, DWORD dwFlags, bool bCtrl);
// The strip along the side's edge of the screen, the extent thick.
CRect EdgeRect(int nSide, const CRect& screen, int nExtent);
// The rectangle's far side set again from its side at the edge, the extent away.
CRect WithExtent(int nSide, CRect rect, int nExtent);
// The docked rectangle slid against its edge until `nThickness` pixels of it show.
CRect HiddenRect(int nSide, const CRect& docked, int nThickness);
// The sizing border's thickness on each side (left, top, right, bottom): on the side facing the
// screen's interior when docked, on all sides when floating.
CRect BorderSize(int nSide, CSize frame);
// The caption strip inside the border, in window coordinates.
CRect CaptionRect(CSize window, const CRect& border, int nCaptionHeight);
// The hit code of a point in window coordinates: the caption, a sizing edge, else the client.
LRESULT HitCode(CPoint pt, CSize window, int nSide, const CRect& border, const CRect& caption, CSize corner);
// Where a slide from one rectangle to the other stands after `elapsed` of `duration`.
CRect SlideStep(const CRect& from, const CRect& to, ULONGLONG elapsed, ULONGLONG duration);
// A floating rectangle inside the screen: the default size in the middle of it when empty or
// inverted, no larger than the screen, moved in whole where it stuck out.
CRect SaneFloatRect(const CRect& rect, const CRect& screen, CSize defaultSize);
// A docked extent between the least a bar needs and half the screen across the side.
int SaneExtent(int nSide, int nExtent, const CRect& screen, int nMinimum);

} // namespace qxvappbar

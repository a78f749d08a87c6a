/*
 * Lays out the bars of one dock row as plain spans, without touching windows. A drag goes through
 * MoveBarAlongRow, which limits the step, lets PushOrHopBars move the neighbours and ends in
 * ExpandStretchedBars; a changed row goes through RepositionBars, which squeezes, grows or shifts
 * the same spans. The functions change the caller's list in place, and a hop during a user's drag
 * also reorders it, so an index kept from before such a move may name another bar. Walks skip
 * hidden bars and end at kNoBar.
 */
#include "ui/docking/DockRowMath.h"

#include "platform/user/WinUser.h"

#include <algorithm>
#include <cstdlib>

namespace docking {

namespace {

// Index of the next visible bar from i (inclusive) in the direction, or kNoBar.
std::size_t NextVisible(std::span<const RowBarSpan> bars, std::size_t i, bool forwards) {
    // Going backwards from 0 wraps to the largest size_t, which is not below bars.size(), so one
    // test ends the walk at either end. It also makes kNoBar or bars.size() as the start answer
    // kNoBar.
    while (i < bars.size()) {
        if (bars[i].visible)
            return i;
        i = forwards ? i + 1 : i - 1;
    }
    return kNoBar;
}

std::size_t Step(std::size_t i, bool forwards) {
    return forwards ? i + 1 : i - 1;
}

std::size_t FirstVisible(std::span<const RowBarSpan> bars, bool fromHead) {
    if (bars.empty())
        return kNoBar;
    return NextVisible(bars, fromHead ? 0 : bars.size() - 1, fromHead);
}

std::size_t CountVisible(std::span<const RowBarSpan> bars) {
    return static_cast<std::size_t>(
        std::count_if(bars.begin(), bars.end(), [](auto& b) { return b.visible; }));
}

void OffsetBar(RowBarSpan& bar, int amount, bool forwards) {
    // A negative amount moves the bar against the direction.
    bar.start += forwards ? amount : -amount;
}

int Sign(int v) {
    return v < 0 ? -1 : 1;
}

bool IsSide(int side, WPARAM edge) {
    // The side may be -1 for no edge, so the edge constant is cast to int to keep the comparison
    // signed.
    return side == static_cast<int>(edge);
}

// Squeezes the visible bars from the tail by a negative remainder; a bar that cannot give all of it
// also moves back by what it kept, so the bars before it get the rest.
void ShrinkFromTail(std::span<RowBarSpan> bars, int remaining, bool forwards) {
    for (std::size_t i = NextVisible(bars, bars.size() - 1, false); i != kNoBar;
         i = NextVisible(bars, i - 1, false)) {
        // For a remainder of -30 and a bar of 50 with a minimum of 40, applied is -10: the bar
        // moves by the other 20 and -20 goes on to the bar before it. The far edge has then come
        // back by the full 30 when forwards is false.
        int applied = StretchBarSpan(bars[i], remaining);
        OffsetBar(bars[i], std::abs(remaining) - std::abs(applied), forwards);
        if (applied == remaining)
            return;
        remaining -= applied;
    }
}

// Bars behind the dragged one (against the moving direction) that were pushed away from their
// remembered places follow it back, never past those places.
void FollowDraggedBar(std::span<RowBarSpan> bars, std::size_t dragged, int step, bool forwards) {
    for (std::size_t i = NextVisible(bars, Step(dragged, !forwards), !forwards); i != kNoBar;
         i = NextVisible(bars, Step(i, !forwards), !forwards)) {
        RowBarSpan& bar = bars[i];
        if (bar.start == bar.rememberedStart)
            continue;
        int distance = std::abs(step);
        int toRemembered = bar.rememberedStart - bar.start;
        // Only a remembered place that lies in the moving direction limits the distance: 8 away
        // with a step of 20 gives a move of 8.
        if ((toRemembered > 0) == forwards)
            distance = std::min(distance, std::abs(toRemembered));
        OffsetBar(bar, distance, forwards);
        ResolveOverlaps(bars, i, !forwards);
    }
}

// Moves the bar at `from` to `to` in the list, keeping the others in order.
void MoveInList(std::span<RowBarSpan> bars, std::size_t from, std::size_t to) {
    // Rotating just the stretch between the two places shifts the bars there by one. With A B C D,
    // moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D.
    if (from < to)
        std::rotate(bars.begin() + from, bars.begin() + from + 1, bars.begin() + to + 1);
    else
        std::rotate(bars.begin() + to, bars.begin() + from, bars.begin() + from + 1);
}

// Moves the neighbours of a bar dragged to newStart; answers the dragged bar's index afterwards.
std::size_t PushOrHopBars(std::span<RowBarSpan> bars, std::size_t dragged, int newStart, int step,
                          bool byUser) {
    // The dragged bar's span still holds its old start all through this function; the tests below
    // need it, and MoveBarAlongRow writes the new one afterwards.
    bool forwards = step >= 0;
    if (bars.size() < 2 || CountVisible(bars) < 2)
        return dragged;
    int newEnd = newStart + bars[dragged].length;
    std::size_t met = kNoBar;
    // Finds the first visible bar, in list order, that shares some length with the dragged bar's
    // new place; spans that merely touch do not count.
    for (std::size_t i = 0; i < bars.size() && met == kNoBar; ++i)
        if (i != dragged && bars[i].visible && bars[i].start < newEnd && newStart < bars[i].End())
            met = i;
    if (met != kNoBar) {
        RowBarSpan& other = bars[met];
        int rememberedEnd = other.rememberedStart + other.rememberedLength;
        bool metRemembered = other.rememberedStart < newEnd && newStart < rememberedEnd;
        bool rememberedBehind = forwards ? other.rememberedStart < bars[dragged].start
                                         : other.rememberedStart >= bars[dragged].start;
        // A neighbour hops only when its remembered place overlaps the new place and, seen in the
        // moving direction, starts behind the dragged bar's old start. Moves made by the layout
        // itself pass byUser false and so never reorder the list.
        if (byUser && metRemembered && rememberedBehind) {
            other.start = forwards ? newStart - other.length : newEnd;
            int hopLength = other.length;
            // Taking the neighbour out shifts the dragged index down by one if the neighbour stood
            // before it. Forwards with dragged 0 and met 1, target is 0 and the dragged bar ends
            // at 1; backwards with dragged 1 and met 0, target is 1 and the dragged bar ends at 0.
            std::size_t draggedAfterRemoval = met < dragged ? dragged - 1 : dragged;
            std::size_t target = forwards ? draggedAfterRemoval : draggedAfterRemoval + 1;
            MoveInList(bars, met, target);
            dragged = forwards ? target + 1 : target - 1;
            ResolveOverlaps(bars, target, !forwards);
            // Displaced bars ahead close up by the length that hopped away less the step: a hop of
            // 40 with a step of 5 moves them back by 35. Bars already at their remembered start
            // stay.
            for (std::size_t i = NextVisible(bars, Step(dragged, forwards), forwards); i != kNoBar;
                 i = NextVisible(bars, Step(i, forwards), forwards))
                if (bars[i].start != bars[i].rememberedStart)
                    OffsetBar(bars[i], hopLength - std::abs(step), !forwards);
            return dragged;
        }
        // The neighbour gives way by just the shared length. A new place of 60 to 110 against a
        // neighbour at 100 to 150 overlaps by 10, so the neighbour goes to 110 and then pushes the
        // bars after it.
        int overlap = std::min(newEnd, other.End()) - std::max(newStart, other.start);
        OffsetBar(other, overlap, forwards);
        ResolveOverlaps(bars, met, forwards);
    }
    FollowDraggedBar(bars, dragged, step, forwards);
    return dragged;
}

} // namespace

RowSpan SpanAlong(const CRect& rect, bool horizontal) {
    return horizontal ? RowSpan{rect.left, rect.right} : RowSpan{rect.top, rect.bottom};
}

void SetSpanAlong(CRect& rect, bool horizontal, int start, int length) {
    if (horizontal) {
        rect.left = start;
        rect.right = start + length;
    } else {
        rect.top = start;
        rect.bottom = start + length;
    }
}

int StretchBarSpan(RowBarSpan& bar, int delta) {
    int applied = 0;
    // The inner max keeps a bar already longer than its remembered length from being cut by a
    // growth, and likewise one below its minimum from growing by a squeeze. With length 80,
    // remembered 100 and minimum 60, a delta of 50 applies 20 and a delta of -50 applies -20.
    if (delta > 0)
        applied = std::min(delta, std::max(0, bar.rememberedLength - bar.length));
    else if (delta < 0)
        applied = std::max(delta, -std::max(0, bar.length - bar.minLength));
    bar.length += applied;
    return applied;
}

int GetAvailableLength(const RowSpan& row, std::span<const RowBarSpan> bars, bool useRemembered) {
    int free = row.Length();
    for (const RowBarSpan& bar : bars)
        if (bar.visible)
            free -= useRemembered ? bar.rememberedLength : bar.length;
    return free;
}

std::size_t FindInsertIndex(std::span<const RowBarSpan> bars, int nearEdge) {
    // Hidden bars count as well, because the answer is an index into the whole list; it is
    // bars.size() when no bar starts later.
    auto after = std::find_if(bars.begin(), bars.end(), [&](auto& b) { return b.start > nearEdge; });
    return static_cast<std::size_t>(after - bars.begin());
}

int CalcDockAlongPosition(const RowSpan& row, std::span<const RowBarSpan> bars, bool append, int spacing) {
    if (append && !bars.empty() && bars.back().End() > row.start)
        return bars.back().End() + spacing;
    return row.start;
}

int CalcSpaceBeside(const RowSpan& row, std::span<const RowBarSpan> bars, std::size_t bar, bool forwards) {
    const RowBarSpan& self = bars[bar];
    int space = forwards ? row.end - self.End() : row.start - self.start;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (i == bar || !bars[i].visible)
            continue;
        bool before = bars[i].start < self.start;
        // Gaps between bars count as room, since only lengths are taken off. In a row of 0 to 300,
        // a bar at 50 to 100 with another at 120 to 160 has 200 - 40 = 160 forwards and -50
        // backwards. A bar with the same start counts as lying ahead.
        if (before != forwards)
            space += forwards ? -bars[i].length : bars[i].length;
    }
    return space;
}

void ShiftBars(std::span<RowBarSpan> bars, std::size_t from, int amount, bool forwards) {
    if (amount == 0 || bars.empty())
        return;
    std::size_t i = from != kNoBar ? from : (forwards ? 0 : bars.size() - 1);
    bool havePrevious = false;
    int previousNear = 0;
    int previousFar = 0;
    for (i = NextVisible(bars, i, forwards); i != kNoBar;
         i = NextVisible(bars, Step(i, forwards), forwards)) {
        RowBarSpan& bar = bars[i];
        // previousNear and previousFar hold the edges the last bar had before it moved, so the old
        // gap is what reduces the amount. Moving 0 to 50 and 60 to 100 forwards by 30 puts the
        // first at 30; the gap of 10 leaves 20, so the second goes to 80.
        if (havePrevious)
            amount += forwards ? previousFar - bar.start : previousNear - bar.End();
        // The amount must carry the sign of the direction, positive forwards and negative
        // backwards; with the other sign nothing moves.
        if (forwards ? amount < 1 : amount >= 0)
            return;
        previousNear = bar.start;
        previousFar = bar.End();
        havePrevious = true;
        bar.start += amount;
    }
}

void ResolveOverlaps(std::span<RowBarSpan> bars, std::size_t from, bool forwards) {
    if (from >= bars.size())
        return;
    std::size_t current = NextVisible(bars, from, forwards);
    if (current == kNoBar)
        return;
    for (std::size_t next = NextVisible(bars, Step(current, forwards), forwards); next != kNoBar;
         current = next, next = NextVisible(bars, Step(next, forwards), forwards)) {
        RowBarSpan& a = bars[current];
        RowBarSpan& b = bars[next];
        // The later bar is set edge to edge with the one before it. Gaps stay as they are, so a
        // bar beyond a wide enough gap does not move.
        if (forwards && b.start <= a.End())
            b.start += a.End() - b.start;
        else if (!forwards && b.End() >= a.start)
            b.start -= b.End() - a.start;
    }
}

void ExpandStretchedBars(const RowSpan& row, std::span<RowBarSpan> bars, std::size_t changed) {
    if (bars.empty() || row.Length() <= 0)
        return;
    int free = GetAvailableLength(row, bars, false);
    if (bars.size() == 1 && free < 0) {
        StretchBarSpan(bars[0], free);
        bars[0].start = row.start;
        return;
    }
    // Resolving backwards first and then forwards from the changed bar keeps that bar in place and
    // makes its neighbours give way on both sides.
    if (changed != kNoBar)
        ResolveOverlaps(bars, changed, false);
    ResolveOverlaps(bars, changed != kNoBar ? changed : 0, true);
    std::size_t first = FirstVisible(bars, true);
    if (first == kNoBar)
        return;
    if (bars[first].start < row.start)
        ShiftBars(bars, first, row.start - bars[first].start, true);
    std::size_t last = FirstVisible(bars, false);
    int overhang = bars[last].End() - row.end;
    if (overhang <= 0)
        return;
    // Enough length is free in total, so moving the tail back by the overhang is absorbed by the
    // gaps and no bar is shortened.
    if (free >= 1) {
        ShiftBars(bars, last, -overhang, false);
        return;
    }
    // Closes the gaps first and leaves an overhang equal to the missing length for the squeeze. In
    // a row of 0 to 100 with bars at 10 to 70 and 75 to 125, free is -10 and the overhang 25: the
    // shift of -15 gives 0 to 60 and 60 to 110, and the last bar then loses 10.
    ShiftBars(bars, last, std::abs(free) - overhang, false);
    if (free < 0)
        ShrinkFromTail(bars, free, false);
}

void DistributeFreeLength(const RowSpan& row, std::span<RowBarSpan> bars) {
    if (bars.empty())
        return;
    int remaining = GetAvailableLength(row, bars, false);
    for (std::size_t i = FirstVisible(bars, true); i != kNoBar; i = NextVisible(bars, i + 1, true)) {
        // Earlier bars are served first: with 30 free and bars that can grow by 20 and 25, they
        // get 20 and 10.
        remaining -= StretchBarSpan(bars[i], remaining);
        if (remaining < 1)
            break;
    }
    ExpandStretchedBars(row, bars, kNoBar);
}

std::size_t MoveBarAlongRow(const RowSpan& row, std::span<RowBarSpan> bars, std::size_t bar, int step,
                            bool byUser) {
    bool forwards = step >= 0;
    // The space has the sign of the direction, so it can replace a longer step as it stands.
    int space = CalcSpaceBeside(row, bars, bar, forwards);
    if (forwards ? space <= 0 : space >= 0)
        return bar;
    if (std::abs(space) < std::abs(step))
        step = space;
    int newStart = bars[bar].start + step;
    bar = PushOrHopBars(bars, bar, newStart, step, byUser);
    bars[bar].start = newStart;
    ExpandStretchedBars(row, bars, bar);
    return bar;
}

void KeepBarInside(const RowSpan& row, std::span<RowBarSpan> bars, std::size_t bar) {
    // Both tests use the place the bar had on entry, so the second one does not see the result of
    // the first move.
    RowBarSpan before = bars[bar];
    if (before.start < row.start)
        bar = MoveBarAlongRow(row, bars, bar, row.start - before.start, false);
    if (before.End() > row.end)
        MoveBarAlongRow(row, bars, bar, row.end - before.End(), false);
}

void RepositionBars(const RowResize& resize, std::span<RowBarSpan> bars) {
    if (bars.empty() || CountVisible(bars) == 0 || resize.resized.Length() <= 0)
        return;
    int d = resize.resized.Length() - resize.present.Length();
    if (resize.exclusive) {
        bars[0].length = resize.resized.Length();
        return;
    }
    // Measured with remembered lengths against the old band: negative means that the bars could
    // not all have their full length there.
    int free = GetAvailableLength(resize.present, bars, true);
    if (free < 0 && resize.grow) {
        int remaining = d;
        for (std::size_t i = FirstVisible(bars, true); i != kNoBar && remaining >= 1;
             i = NextVisible(bars, i + 1, true)) {
            int applied = StretchBarSpan(bars[i], remaining);
            // Every later visible bar moves by what this one gained, so growth causes no overlap.
            // If the row gains 30 and the first bar takes 20, its followers move by 20 and the
            // next bar is offered 10.
            for (std::size_t j = NextVisible(bars, i + 1, true); j != kNoBar;
                 j = NextVisible(bars, j + 1, true))
                OffsetBar(bars[j], applied, true);
            remaining -= applied;
        }
    } else if (!(free >= 0 && (resize.grow || free >= std::abs(d)))) {
        bool startSide = IsSide(resize.side, WMSZ_LEFT) || IsSide(resize.side, WMSZ_TOP);
        if (free >= 0) {
            std::size_t end = FirstVisible(bars, startSide);
            int overhang =
                startSide ? resize.present.start - bars[end].start : bars[end].End() - resize.present.end;
            ShiftBars(bars, kNoBar, (free - std::abs(overhang)) * Sign(d), startSide);
            // Only the part of the shrinkage that free length cannot cover is squeezed out of the
            // bars: 20 free and a change of -50 leave -30.
            d = (std::abs(d) - free) * Sign(d);
        }
        ShrinkFromTail(bars, d, startSide);
        return;
    }
    std::size_t first = FirstVisible(bars, true);
    KeepBarInside(resize.resized, bars, first);
    std::size_t last = FirstVisible(bars, false);
    // A single visible bar is both first and last and has been handled already.
    if (last != first)
        KeepBarInside(resize.resized, bars, last);
    if (resize.side == -1 || !resize.grow)
        return;
    // Bars go back towards their remembered places only if their remembered lengths leave some
    // room in the new band.
    if (GetAvailableLength(resize.present, bars, true) + d < 1)
        return;
    bool sideAlong = resize.horizontal ? IsSide(resize.side, WMSZ_LEFT) || IsSide(resize.side, WMSZ_RIGHT)
                                       : IsSide(resize.side, WMSZ_TOP) || IsSide(resize.side, WMSZ_BOTTOM);
    for (std::size_t i = FirstVisible(bars, true); i != kNoBar; i = NextVisible(bars, i + 1, true)) {
        RowBarSpan& bar = bars[i];
        if (bar.IsAtRememberedPlace())
            continue;
        bool forwards = bar.start <= bar.rememberedStart;
        // A change across the row gives a distance of 0; one along it moves the bar by no more
        // than the edge moved, so the bar cannot overshoot its remembered start.
        int distance =
            sideAlong ? std::min(std::abs(resize.amount), std::abs(bar.start - bar.rememberedStart)) : 0;
        int space = CalcSpaceBeside(resize.resized, bars, i, forwards);
        if (forwards ? space > 0 : space < 0)
            OffsetBar(bar, distance, forwards);
    }
}

std::vector<RowResize> CalcRowResizes(const CRect& present, const CRect& resized, DWORD align) {
    bool horizontal = (align & CBRS_ORIENT_HORZ) != 0;
    RowSpan before = SpanAlong(present, horizontal);
    RowSpan after = SpanAlong(resized, horizontal);
    std::vector<RowResize> resizes;
    // Each entry carries the full old and new band along the row, while grow and amount describe
    // its own edge. A width going from 800 to 900 gives WMSZ_RIGHT, grow and an amount of 100.
    auto add = [&](int oldSize, int newSize, WPARAM side) {
        if (oldSize != newSize)
            resizes.push_back({before, after, static_cast<int>(side), newSize > oldSize,
                               std::abs(newSize - oldSize), horizontal, false});
    };
    add(present.Width(), resized.Width(), WMSZ_RIGHT);
    add(present.Height(), resized.Height(), WMSZ_BOTTOM);
    return resizes;
}

} // namespace docking

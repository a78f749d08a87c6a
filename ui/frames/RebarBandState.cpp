/*
 * Finds the framework rebars among the windows of a frame and saves or loads the bands of each in
 * the registry. Both directions share one enumeration callback, and a small struct carries the key
 * and the direction to it. A save writes two values in the same band order, the band records and
 * the child window ids. A load has the pair checked as a whole, sorts the live bands into the
 * saved order and then sets their fields.
 */
#include "ui/frames/RebarBandState.h"

#include "platform/afx/FrameWnd.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/frames/RebarBandStateForm.h"
#include "ui/toolbars/ReBar.h"

namespace {

// The permanent map holds just windows that already have a CWnd object, so other windows give null
// here and no temporary wrapper is made.
CQXVPReBar* FrameworkReBar(HWND hwnd) {
    return DYNAMIC_DOWNCAST(CQXVPReBar, CWnd::FromHandlePermanent(hwnd));
}

// The key is told apart only by the control id, so rebars saved under the same strRegKey need
// different ids.
CString RebarKey(const CString& strRegKey, const CQXVPReBar& reBar) {
    CString strKey;
    strKey.Format(QXVRegRebar, static_cast<long>(::GetWindowLongW(reBar.GetSafeHwnd(), GWL_ID)));
    return strRegKey + strKey;
}

// Saves one rebar; FALSE only when its key could not be made, which ends the walk.
BOOL SaveReBar(const CString& strRegKey, CQXVPReBar& reBar) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(RebarKey(strRegKey, reBar)))
        return FALSE;
    const UINT nCount = reBar.GetBandCount();
    // With no bands the values are not written, and an earlier layout may stay in the key. A load
    // passes it over while the band counts differ.
    if (nCount == 0)
        return TRUE;
    std::vector<REBARBANDINFO> bands(nCount);
    std::vector<UINT> ids(nCount);
    for (UINT i = 0; i < nCount; ++i) {
        // Size and mask must be set before the call: they tell the control which structure it gets
        // and which fields to fill.
        bands[i].cbSize = sizeof(REBARBANDINFO);
        bands[i].fMask = rebarbandstate::kReadMask;
        reBar.GetBandInfo(i, &bands[i]);
        ids[i] = static_cast<UINT>(::GetWindowLongW(bands[i].hwndChild, GWL_ID));
    }
    std::vector<BYTE> rbi = rebarbandstate::StoreBands(bands);
    std::vector<BYTE> idBytes = rebarbandstate::StoreIds(ids);
    reg.Write(QXVRegRebarBands, rbi.data(), static_cast<UINT>(rbi.size()));
    reg.Write(QXVRegRebarIDs, idBytes.data(), static_cast<UINT>(idBytes.size()));
    return TRUE;
}

HWND BandChild(CQXVPReBar& reBar, UINT nBand) {
    REBARBANDINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_CHILD;
    return reBar.GetBandInfo(nBand, &info) ? info.hwndChild : nullptr;
}

// Puts the saved layout on the rebar when it is whole and still fits the rebar's bands.
void LoadReBar(const CString& strRegKey, CQXVPReBar& reBar) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(RebarKey(strRegKey, reBar)))
        return;
    const std::optional<std::vector<BYTE>> rbi = reg.Read(QXVRegRebarBands);
    const std::optional<std::vector<BYTE>> ids = reg.Read(QXVRegRebarIDs);
    if (!rbi || !ids)
        return;
    std::optional<rebarbandstate::SavedBands> saved = rebarbandstate::LoadBands(*rbi, *ids);
    const UINT nCount = reBar.GetBandCount();
    // One band more or fewer than was saved rejects the layout before a band is moved.
    if (!saved || saved->ids.size() != nCount)
        return;
    // Slots before i are settled, so the search starts at i. With ids 3, 1, 2 and a saved order of
    // 1, 2, 3, the first pass moves 1 to the front, giving 1, 3, 2, and the second moves 2 up,
    // giving 1, 2, 3.
    for (UINT i = 0; i < nCount; ++i) {
        for (UINT j = i; j < nCount; ++j) {
            if (static_cast<UINT>(::GetWindowLongW(BandChild(reBar, j), GWL_ID)) != saved->ids[i])
                continue;
            if (j != i)
                reBar.MoveBand(j, i);
            break;
        }
    }
    for (UINT i = 0; i < nCount; ++i) {
        // A saved id that no band has leaves some other band in its slot. The ids are compared
        // again so that this band doesn't take fields saved for another.
        if (static_cast<UINT>(::GetWindowLongW(BandChild(reBar, i), GWL_ID)) == saved->ids[i])
            reBar.SetBandInfo(i, &saved->bands[i]);
    }
}

// Holds a reference to the caller's key, which is sound because the enumeration ends before
// WalkReBars returns.
struct Walk {
    const CString& strRegKey;
    BOOL bSave;
};

BOOL RebarStateProc(HWND hwnd, LPARAM lParam) {
    const Walk& walk = *reinterpret_cast<const Walk*>(lParam);
    CQXVPReBar* pReBar = FrameworkReBar(hwnd);
    if (pReBar == nullptr)
        return TRUE;
    // The result steers the enumeration: FALSE stops it at the first key that can't be made. A
    // failed load doesn't stop it.
    if (walk.bSave)
        return SaveReBar(walk.strRegKey, *pReBar);
    LoadReBar(walk.strRegKey, *pReBar);
    return TRUE;
}

void WalkReBars(const CString& strRegKey, CFrameWnd* pFrame, BOOL bSave) {
    Walk walk{strRegKey, bSave};
    const LPARAM lParam = reinterpret_cast<LPARAM>(&walk);
    // EnumChildWindows goes down through all levels, so a rebar nested inside another child window
    // is found too.
    if (pFrame != nullptr)
        ::EnumChildWindows(pFrame->GetSafeHwnd(), RebarStateProc, lParam);
    else
        ::EnumWindows(RebarStateProc, lParam);
}

} // namespace

void CQXVPRebarBandState::LoadState(const CString& strRegKey, CFrameWnd* pFrame) {
    WalkReBars(strRegKey, pFrame, FALSE);
}

void CQXVPRebarBandState::SaveState(const CString& strRegKey, CFrameWnd* pFrame) {
    WalkReBars(strRegKey, pFrame, TRUE);
}

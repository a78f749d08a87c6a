#pragma once
// CQXVPSDCentralGroup: the diamond of five markers that smart docking shows over the pane under the
// cursor: dock to its left, right, top or bottom (codes 4 to 7) or into it as a tab (8, the centre,
// offered only where a tab is possible). One top-most window shows the diamond and every arm.

#include "platform/base/Object.h"
#include "platform/gdi/Rgn.h"
#include "ui/docking/CentralGroupWnd.h"
#include "ui/docking/SDCentralGroupMarker.h"

#include <array>

class CQXVPSDCentralGroup : public CObject {
    DECLARE_DYNCREATE(CQXVPSDCentralGroup)
public:
    static constexpr int kArms = 5;

    CQXVPSDCentralGroup();
    ~CQXVPSDCentralGroup() override;

    virtual void Create(CWnd* pParent);
    virtual void Destroy();
    virtual void Show(BOOL bShow);
    // Centres the group on the rectangle (screen coordinates); nCentre 0 or 1 turns the centre marker
    // off or on, any other value leaves it. FALSE when the group was there already or has no window.
    virtual BOOL AdjustPos(const CRect& rect, int nCentre);
    // The arm of code 4 to 8; NULL for any other code.
    virtual CQXVPSDCentralGroupMarker* GetMarker(int nCode);

    void ShowMarker(int nCode, BOOL bVisible, BOOL bRedraw);
    // The diamond and the visible arms, at the window's own coordinates.
    void Draw(CDC& dc);

    BOOL IsCentreEnabled() const { return m_bCentreEnabled; }
    BOOL IsCreated() const { return m_bCreated; }
    const CQXVPCentralGroupWnd& GetWindow() const { return m_wnd; }
    CQXVPCentralGroupWnd& GetWindow() { return m_wnd; }

private:
    CQXVPCentralGroupWnd m_wnd;
    std::array<CQXVPSDCentralGroupMarker, kArms> m_arms;
    CRgn m_rgnDiamond;
    BOOL m_bCreated = FALSE;
    BOOL m_bCentreEnabled = TRUE;
    BOOL m_bLayered = FALSE;
};

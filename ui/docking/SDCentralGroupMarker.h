#pragma once
// CQXVPSDCentralGroupMarker: one arm of the central group (codes 4 to 8). An arm has no window of
// its own: the group's window draws it at its offset and asks it whether a point hits it.

#include "ui/docking/SmartDockingMarker.h"

class CQXVPSDCentralGroup;

class CQXVPSDCentralGroupMarker : public CQXVPSmartDockingMarker {
public:
    void Create(int, CWnd*) override {}
    void Destroy() override {}
    void Show(BOOL) override {}
    void AdjustPos(const CRect&) override {}
    void Highlight(BOOL bHighlight) override;
    BOOL IsPtIn(CPoint ptScreen) const override;

    virtual void Create(int nCode, CQXVPSDCentralGroup* pGroup);
    virtual void DestroyImages();
    virtual void Draw(CDC& dc);

    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    const CRgn& GetRegion() const { return m_Rgn; }
    CPoint GetOffset() const { return CPoint(m_nOffsetX, m_nOffsetY); }

private:
    CQXVPSDCentralGroup* m_pGroup = nullptr;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    BOOL m_bVisible = TRUE;
};

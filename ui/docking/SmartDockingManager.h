#pragma once
// CQXVPSmartDockingManager: the markers of smart docking for one dock site. While a floating pane
// is dragged (Start ... Stop) it shows four side markers near the edges of the dock site and, over
// the pane under the cursor, the central group; it lights the marker under the cursor and records
// its code, which the dock manager's hit tests read to decide where a drop docks; and it lays the
// translucent place highlight over where the bar would go. It owns the marker windows. The dock
// manager makes one when first asked and drops it when the look or the system colours change.
// User-interface thread only.

#include "platform/afx/ControlBarStyles.h"
#include "platform/base/Object.h"
#include "ui/docking/SDPlaceMarkerWnd.h"

#include <array>
#include <memory>

class CQXVPSDCentralGroup;
class CQXVPSDCentralGroupMarker;
class CQXVPSmartDockingMarker;

class CQXVPSmartDockingManager : public CObject {
public:
    static constexpr int kSideMarkers = 4;
    static constexpr int kArms = 5;

    CQXVPSmartDockingManager();
    ~CQXVPSmartDockingManager() override;
    CQXVPSmartDockingManager(const CQXVPSmartDockingManager&) = delete;
    CQXVPSmartDockingManager& operator=(const CQXVPSmartDockingManager&) = delete;

    // NULL classes mean the framework's own marker and central group.
    void Create(CWnd* pDockSite, CRuntimeClass* pMarkerClass = nullptr, CRuntimeClass* pGroupClass = nullptr);
    void Destroy();

    // The dock site's client rectangle (its client coordinates) that the side markers keep to.
    void OnPosChange(const CRect& rectClient);
    void Start(CWnd* pDraggedWnd);
    void Stop();
    BOOL IsStarted() const { return m_bCreated && m_bStarted; }

    void ShowMarkers(BOOL bShow);
    void ShowCentralGroup(BOOL bShow, DWORD dwAllowedSides = CBRS_ALIGN_ANY);
    void MoveCentralGroup(const CRect& rectPane, BOOL bCentre, DWORD dwAllowedSides);
    // Lights the marker under the cursor (screen coordinates) and records its code.
    void OnMouseMove(CPoint ptScreen);

    void ShowPlaceAtRect(const CRect& rect);
    void ShowPlaceAt(const CRect& rectBody, int nTabOffset, int nTabWidth, int nTabHeight);
    void HidePlace();
    void CancelDockSiteMode();

    // The code of the lit marker (0 to 8), -1 for none.
    int GetHighlightedCode() const { return m_nHighlighted; }
    BOOL AreMarkersShown() const { return m_bShown; }
    BOOL IsCentralGroupShown() const { return m_bCentralGroupShown; }
    DWORD GetAllowedSides() const { return m_dwAllowedSides; }
    const CRect& GetDockSiteRect() const { return m_rectDockSiteInScreen; }
    CQXVPSmartDockingMarker* GetSideMarker(int nCode) const;
    CQXVPSDCentralGroup* GetCentralGroup() const { return m_pCentralGroup.get(); }
    const CQXVPSDPlaceMarkerWnd& GetPlaceMarker() const { return m_wndPlaceMarker; }

private:
    // Shows or hides each side marker as its side is allowed.
    void ShowSideMarkers(BOOL bShow);
    void ShowArmsByAllowedSides(DWORD dwAllowedSides);

    BOOL m_bStarted = FALSE;
    BOOL m_bCreated = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bCentralGroupShown = FALSE;
    int m_nHighlighted = -1;
    CWnd* m_pwndOwner = nullptr;
    CWnd* m_pDraggedWnd = nullptr;
    DWORD m_dwAllowedSides = CBRS_ALIGN_ANY;
    CRect m_rectDockSiteInScreen;
    CQXVPSDPlaceMarkerWnd m_wndPlaceMarker;
    std::array<std::unique_ptr<CQXVPSmartDockingMarker>, kSideMarkers> m_arMarkers;
    std::array<CQXVPSDCentralGroupMarker*, kArms> m_arArms{};
    std::unique_ptr<CQXVPSDCentralGroup> m_pCentralGroup;
};

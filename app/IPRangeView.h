#pragma once
// The "IP Range" page of the search area: the computers of an IP search named by address, as one
// range (from, to) or one address, plus a list of additional ranges and a list of excluded ranges
// whose rows point into the engine's two range arrays (COrvane::additionalRanges and
// COrvane::excludedRanges). The switches (which of range or address, which lists are open) live in
// the profile's "Settings" between runs. User-interface thread only.
//
// Sources: IPRangeView.cpp (creation, layout, the user's clicks), IPRangeViewArchive.cpp (the
// search's ranges and the parameter file's part).

#include "app/IPRangeList.h"
#include "platform/afx/Button.h"
#include "platform/afx/IPAddressCtrl.h"
#include "platform/afx/Static.h"
#include "platform/afx/Wnd.h"
#include "platform/gdi/Font.h"

class CArchive;

class CIPRangeView : public CWnd {
    DECLARE_DYNAMIC(CIPRangeView)
public:
    // Control ids.
    static constexpr UINT kSingleAddressId = 1106;
    static constexpr UINT kFromAddressId = 111;
    static constexpr UINT kToAddressId = 1096;
    static constexpr UINT kRangeRadioId = 1108;
    static constexpr UINT kAddressRadioId = 1107;
    static constexpr UINT kExcludedCheckId = 1101;
    static constexpr UINT kAdditionalCheckId = 1100;
    static constexpr UINT kExcludedListId = 1103;
    static constexpr UINT kAdditionalListId = 1102;
    static constexpr UINT kAddAdditionalId = 112;
    static constexpr UINT kDeleteAdditionalId = 113;
    static constexpr UINT kAddExcludedId = 114;
    static constexpr UINT kDeleteExcludedId = 115;

    CIPRangeView();
    ~CIPRangeView() override;

    // Makes the engine's two arrays exactly the lists' rows (deleted rows leave them, each row's
    // index names its own range again) and appends the typed range for this search alone, unless a
    // row of the additional list holds it: COrvane::nSearchRangeIndex names that entry (else -1),
    // which the engine's start takes back out, so the next search does not inherit it.
    void CollectIpRange();
    // The range typed: from and to in range mode, the single address at both ends otherwise; no
    // order of the bounds is enforced. Blank fields read as 0.
    CIPRange GetTypedRange() const;
    BOOL IsRangeMode() const;

    // The switches, both lists and the three addresses. Loading reads the whole part before it
    // changes anything, so a file that ends early leaves the view as it was.
    void Serialize(CArchive& ar) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    void OnRadioClicked();
    void OnListSwitchClicked();
    void OnAddAdditional();
    void OnDeleteAdditional();
    void OnAddExcluded();
    void OnDeleteExcluded();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateControls();
    void SetRangeMode(BOOL bRange);
    void ProposeOwnAddresses();
    void MeasureFont();
    void LayOut();

    CFont m_font;
    int m_nLineHeight = 0;
    int m_nCharWidth = 0;
    CIPAddressCtrl m_wndSingle;
    CIPAddressCtrl m_wndFrom;
    CIPAddressCtrl m_wndTo;
    CButton m_wndRangeRadio;
    CButton m_wndAddressRadio;
    CStatic m_wndFromLabel;
    CStatic m_wndToLabel;
    CStatic m_wndIpLabel;
    CIPRangeList m_excluded;
    CIPRangeList m_additional;
};

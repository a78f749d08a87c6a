#pragma once
// CProcessPage: the options sheet's "Threads" page, the number of worker threads a search uses (1
// to 200), chosen with a slider or one at a time with "-" and "+", its count shown beside it. The
// count lives only in the registry ("thread" / "count", 40 when absent), where the engine reads
// it at each search's start; OK and Apply write it.
//
// User-interface thread only.

#include "platform/afx/SliderCtrl.h"
#include "platform/afx/Static.h"
#include "ui/controls/Button.h"
#include "ui/controls/PropertyPage.h"

class CProcessPage : public CQXVPPropertyPage {
public:
    CProcessPage();

    static constexpr const wchar_t* kSection = L"thread";
    static constexpr const wchar_t* kEntry = L"count";
    static constexpr int kMinThreads = 1;
    static constexpr int kMaxThreads = 200;
    static constexpr int kDefaultThreads = 40;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnMore();
    void OnLess();
    void OnSliderReleased(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // Moves the slider by the steps (it keeps itself in range), shows its position and marks
    // the page changed.
    void StepBy(int nSteps);
    void ShowCount();

    CQXVPButton m_btnMore;
    CQXVPButton m_btnLess;
    CSliderCtrl m_wndSlider;
    CStatic m_wndCount;
};

#pragma once
// The test application's property sheet "Settings": a "General" page of two tray switches, the
// second only open while the first is on, and a "Threads" page with a slider of 1 to 200 and a
// button on each side. OK and Apply put the pages' values into the document.

#include "platform/afx/SliderCtrl.h"
#include "tests/afx/app/JobDoc.h"

class CGeneralPage : public CPropertyPage {
public:
    explicit CGeneralPage(CJobDoc& doc);
    BOOL OnApply() override;

protected:
    BOOL OnInitDialog() override;
    void OnShowIcon();
    void OnMinimize();
    DECLARE_MESSAGE_MAP()

private:
    CJobDoc& m_doc;
};

class CThreadsPage : public CPropertyPage {
public:
    explicit CThreadsPage(CJobDoc& doc);
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPlus();
    void OnMinus();
    void OnReleasedCapture(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Moves the slider (which keeps to its range) and shows where it is.
    void Step(int nDelta);

    CJobDoc& m_doc;
    CSliderCtrl m_slider;
};

class CSettingsSheet : public CPropertySheet {
public:
    explicit CSettingsSheet(CJobDoc& doc);

private:
    CGeneralPage m_general;
    CThreadsPage m_threads;
};

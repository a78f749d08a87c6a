#pragma once
// The MDI document tabs' tests' fixture: an application with a registry of its own, the tests'
// MDI frame on a clock that stands still, and the hand's ways of reaching a tab on the screen.

#include "platform/afx/WinApp.h"
#include "tests/docking/FrameTest.h"
#include "tests/docking/MouseGestures.h"
#include "tests/frames/MDITabsTestFrame.h"
#include "tests/toolbars/RegistryScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mditabstest {

const CRect kFrameRect(60, 40, 880, 640);

template <typename Base = ::testing::Test>
class MDITabsFixture : public dockingtest::FrameTest<CMDITabsTestFrame, Base> {
protected:
    MDITabsFixture() : dockingtest::FrameTest<CMDITabsTestFrame, Base>(21'000'000) {}

    void SetUp() override {
        dockingtest::FrameTest<CMDITabsTestFrame, Base>::SetUp();
        m_pApp = std::make_unique<CWinApp>(L"Documents");
        m_pApp->SetRegistryKey(L"Orvane");
        dockingtest::MoveTo(CPoint(5, 5));
        this->Adopt(CMDITabsTestFrame::Make(kFrameRect));
        ASSERT_NE(this->m_pFrame, nullptr);
    }

    void TearDown() override {
        dockingtest::FrameTest<CMDITabsTestFrame, Base>::TearDown();
        m_pApp.reset();
    }

    CMDITabsTestFrame& Frame() { return *this->m_pFrame; }
    CQXVPMainClientAreaWnd& Area() { return this->m_pFrame->ClientArea(); }

    // Documents of these paths, each in a window of its own; the last one is active.
    std::vector<HWND> Open(std::initializer_list<LPCWSTR> paths) {
        std::vector<HWND> windows;
        for (LPCWSTR path : paths) {
            CQXVPMDIChildWnd* pDoc = Frame().Open(path);
            EXPECT_NE(pDoc, nullptr) << "opening " << CString(path).GetString();
            if (pDoc != nullptr)
                windows.push_back(pDoc->GetSafeHwnd());
        }
        Pump();
        return windows;
    }

    // The tabs' labels in order, "*" before the active one's.
    static std::vector<std::wstring> Labels(CQXVPTabWnd& tabs) {
        std::vector<std::wstring> labels;
        for (int i = 0; i < tabs.GetTabsNum(); ++i) {
            CString label;
            tabs.GetTabLabel(i, label);
            labels.push_back((i == tabs.GetActiveTab() ? L"*" : L"") + std::wstring(label.GetString()));
        }
        return labels;
    }

    static CRect TabOnScreen(CQXVPTabWnd& tabs, int iTab) {
        CRect rect;
        tabs.GetTabRect(iTab, rect);
        tabs.ClientToScreen(rect);
        return rect;
    }

    static CRect OnScreen(HWND hWnd) {
        CRect rect;
        ::GetWindowRect(hWnd, rect);
        return rect;
    }

    CRect ClientOnScreen() {
        CRect rect;
        Area().GetClientRect(rect);
        Area().ClientToScreen(rect);
        return rect;
    }

    toolbarstest::RegistryScope m_registry;
    std::unique_ptr<CWinApp> m_pApp;
};

} // namespace mditabstest

#pragma once
// The MDI document tabs' tests' fixture: the MDI fixture with the tabs tests' frame, and the hand's
// ways of reaching a tab on the screen.

#include "tests/frames/MDIFixture.h"
#include "tests/frames/MDITabsTestFrame.h"
#include "tests/support/ui/MouseGestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mditabstest {

const CRect kFrameRect(60, 40, 880, 640);

template <typename Base = ::testing::Test>
class MDITabsFixture : public framestest::MDIFixture<CMDITabsTestFrame, Base> {
protected:
    MDITabsFixture() : framestest::MDIFixture<CMDITabsTestFrame, Base>(21'000'000, kFrameRect) {}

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
};

} // namespace mditabstest

// The ui tests' frame making: a frame whose window was made is shown and kept until its window goes;
// one whose window was refused, before the window existed or as it was being made, has deleted
// itself once and is answered as null, never deleted or read again.

#include "platform/afx/AfxWin.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/TestFrame.h"

#include <gtest/gtest.h>

namespace {

using dockingtest::CTestDockFrame;

enum class Refusal { kNone, kBeforeTheWindow, kInOnCreate };

// A docking test frame that counts its deletions and refuses its window as it is told.
class CRefusingFrame : public CTestDockFrame {
public:
    ~CRefusingFrame() override { ++*m_pDeleted; }

    int* m_pDeleted = nullptr;
    Refusal m_refusal = Refusal::kNone;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        return m_refusal != Refusal::kBeforeTheWindow && CTestDockFrame::PreCreateWindow(cs);
    }
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        return m_refusal == Refusal::kInOnCreate ? -1 : CTestDockFrame::OnCreate(lpCreateStruct);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefusingFrame, CTestDockFrame)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(MakeFrameTest, AFrameIsDeletedOnceWhetherItsWindowWasMadeOrRefused) {
    const struct {
        const char* what;
        Refusal refusal;
    } cases[] = {{"made", Refusal::kNone},
                 {"refused before the window existed", Refusal::kBeforeTheWindow},
                 {"refused in OnCreate", Refusal::kInOnCreate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int nDeleted = 0;
        CRefusingFrame* pFrame = uitest::MakeFrame<CRefusingFrame>(
            CRect(100, 80, 500, 380), [&](CRefusingFrame& frame, const RECT& rect) {
                frame.m_pDeleted = &nDeleted;
                frame.m_refusal = c.refusal;
                return frame.CreateDocking(rect, CBRS_ALIGN_ANY);
            });
        if (c.refusal != Refusal::kNone) {
            EXPECT_EQ(pFrame, nullptr);
            EXPECT_EQ(nDeleted, 1);
            continue;
        }
        ASSERT_NE(pFrame, nullptr);
        EXPECT_TRUE(pFrame->IsWindowVisible());
        EXPECT_EQ(nDeleted, 0);
        pFrame->DestroyWindow();
        platform::user::input::PumpUntilIdle();
        EXPECT_EQ(nDeleted, 1);
    }
}

} // namespace

// The progress bar: its range, position and steps, and what each message answers.

#include "tests/controls/ListViewFixture.h"

namespace controlstest {
namespace {

// Drives one progress bar through a table of messages and checks two things after each: what the
// message returned and where the position then stands. The rows share the bar, so each starts from
// the state the row before left and their order matters. The range and colour checks at the end
// also rely on that final state.
class ProgressTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        m_bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 18, m_parent,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(m_bar, nullptr);
    }
    LRESULT Bar(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_bar, message, wParam, lParam);
    }
    HWND m_bar = nullptr;
};

TEST_F(ProgressTest, MessagesMoveThePositionWithinTheRange) {
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        int pos;
    };
    // Stepping by 30 from 100 passes the end and lands on 30; the new range 50 to 60 then lifts
    // that to 50. Range messages answer the old limits as two 16-bit words, so 100000 comes back
    // as 34464. The empty range 5 to 5 is refused, and the step from -1000 to -970 still works in
    // the old one.
    const Step steps[] = {
        {PBM_GETPOS, 0, 0, 0, 0},
        {PBM_SETPOS, 40, 0, 0, 40},
        {PBM_DELTAPOS, 25, 0, 40, 65},
        {PBM_SETPOS, 500, 0, 65, 100}, // clamped to the top
        {PBM_SETSTEP, 30, 0, 10, 100}, // answers the old step
        {PBM_STEPIT, 0, 0, 100, 30},   // past the end starts again
        {PBM_SETRANGE, 0, MAKELPARAM(50, 60), MAKELONG(0, 100), 50},
        {PBM_SETRANGE32, static_cast<WPARAM>(-1000), 100000, MAKELONG(50, 60), 50},
        {PBM_SETPOS, static_cast<WPARAM>(-5000), 0, 50, -1000},
        {PBM_SETRANGE32, 5, 5, MAKELONG(static_cast<WORD>(-1000), static_cast<WORD>(100000)), -1000},
        {PBM_STEPIT, 0, 0, -1000, -970},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Bar(s.message, s.wParam, s.lParam), s.answer) << std::hex << s.message;
        EXPECT_EQ(Bar(PBM_GETPOS), s.pos) << std::hex << s.message;
    }
    PBRANGE range{};
    // TRUE asks for the low limit and FALSE for the high one; the structure is optional and gets
    // both.
    EXPECT_EQ(Bar(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), -1000);
    EXPECT_EQ(Bar(PBM_GETRANGE, FALSE, 0), 100000);
    EXPECT_EQ(range.iHigh, 100000);
    // The answer is the colour before the change, so the second call proves that the first took
    // effect.
    EXPECT_EQ(Bar(PBM_SETBARCOLOR, 0, RGB(1, 2, 3)), static_cast<LRESULT>(CLR_DEFAULT));
    EXPECT_EQ(Bar(PBM_SETBARCOLOR, 0, CLR_DEFAULT), static_cast<LRESULT>(RGB(1, 2, 3)));
}

} // namespace
} // namespace controlstest

// The search status pane as a search thread meets it: reports sent with WM_COPYDATA from threads of
// their own give one row per thread, numbered in the order the threads first report, each with the
// thread's last action; the report's text is read only as far as its stated length. The pane lays
// its list inside a one-pixel frame and hands the focus to it. The picture of a pane with three
// rows goes to build/app-status-pane.png.

#include "app/SearchStatusPanel.h"

#include "platform/base/TextCodec.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Thread.h"
#include "platform/kernel/Wait.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MessageApi.h"
#include "tests/app/PaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/toolbars/RegistryScope.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace statuspanetest {

constexpr UINT kPaneId = 111;

class CStatusTestFrame : public apptest::CPaneTestFrame {
public:
    static CStatusTestFrame* Make(const RECT& rect) { return CPaneTestFrame::Make<CStatusTestFrame>(rect); }

    CSearchStatusPanel m_wndStatus;

protected:
    CQXVPDockingControlBar* MakePane() override {
        return CreatePane(m_wndStatus, L"Search Status", kPaneId) ? &m_wndStatus : nullptr;
    }
};

// A thread that reports to the pane when the test asks it to, with its own id, and waits for the
// answer as a search thread does. The test's thread handles the report meanwhile.
class ReportingThread {
public:
    ReportingThread() : m_thread([this] { Run(); }) {}
    ~ReportingThread() {
        {
            std::lock_guard lock(m_mutex);
            m_bQuit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    ReportingThread(const ReportingThread&) = delete;
    ReportingThread& operator=(const ReportingThread&) = delete;

    DWORD Id() {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_nId != 0; });
        return m_nId;
    }

    // The thread's answer from the pane; none when it did not come within the bound.
    std::optional<LRESULT> Report(HWND hPane, const std::wstring& strAction) {
        {
            std::lock_guard lock(m_mutex);
            m_hPane = hPane;
            m_text = platform::text::WideToUtf16(strAction);
            m_answer.reset();
        }
        m_wake.notify_all();
        // The wait ends once this thread has handled the message sent to it; the bound only keeps a
        // broken SendMessage from hanging the test.
        for (int i = 0; i < 100 && !Answered(); ++i)
            if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_SENDMESSAGE) == WAIT_OBJECT_0)
                break;
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_answer.has_value(); });
        return m_answer;
    }

private:
    bool Answered() {
        std::lock_guard lock(m_mutex);
        return m_answer.has_value();
    }

    void Run() {
        std::unique_lock lock(m_mutex);
        m_nId = ::GetCurrentThreadId();
        m_wake.notify_all();
        for (;;) {
            m_wake.wait(lock, [this] { return m_bQuit || m_hPane != nullptr; });
            if (m_bQuit)
                return;
            const HWND hPane = m_hPane;
            m_hPane = nullptr;
            const std::u16string text = m_text;
            lock.unlock();
            COPYDATASTRUCT report{m_nId, static_cast<DWORD>(text.size() * sizeof(char16_t)),
                                  const_cast<char16_t*>(text.data())};
            const LRESULT answer = ::SendMessageW(hPane, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&report));
            lock.lock();
            m_answer = answer;
            m_wake.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    DWORD m_nId = 0;
    HWND m_hPane = nullptr;
    std::u16string m_text;
    std::optional<LRESULT> m_answer;
    bool m_bQuit = false;
    std::thread m_thread;
};

struct Row {
    std::wstring thread;
    std::wstring action;
    DWORD_PTR data = 0;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << "{" << platform::text::WideToUtf8(row.thread) << ", " << platform::text::WideToUtf8(row.action)
        << ", " << row.data << "}";
}

class SearchStatusPanelTest : public dockingtest::FrameTest<CStatusTestFrame> {
protected:
    SearchStatusPanelTest() : FrameTest(43'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        m_pRegistry = std::make_unique<toolbarstest::RegistryScope>();
        Adopt(CStatusTestFrame::Make(CRect(60, 40, 860, 540)));
        ASSERT_NE(m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
    }
    void TearDown() override {
        FrameTest::TearDown();
        m_pRegistry.reset();
    }

    CSearchStatusPanel& Pane() { return m_pFrame->m_wndStatus; }
    CSearchStatusPanel::CSearchStatusListCtrl& List() { return Pane().GetList(); }

    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (int i = 0; i < List().GetItemCount(); ++i)
            rows.push_back({List().GetItemText(i, CSearchStatusPanel::kThreadColumn).Str(),
                            List().GetItemText(i, CSearchStatusPanel::kActionColumn).Str(),
                            List().GetItemData(i)});
        return rows;
    }

    // Sends the record to the pane from this thread; the pane's answer.
    LRESULT Send(const COPYDATASTRUCT* pReport) {
        return ::SendMessageW(Pane().m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(pReport));
    }

    std::unique_ptr<toolbarstest::RegistryScope> m_pRegistry;
};

TEST_F(SearchStatusPanelTest, EachThreadHasOneRowNumberedInTheOrderItFirstReported) {
    ReportingThread first, second, third;
    const HWND hPane = Pane().m_hWnd;
    EXPECT_EQ(second.Report(hPane, L"Searching /srv/music"), TRUE);
    EXPECT_EQ(first.Report(hPane, L"Listing shares of \\\\nas"), TRUE);
    EXPECT_EQ(second.Report(hPane, L"Searching /srv/photos"), TRUE);
    EXPECT_EQ(third.Report(hPane, L"Reading \\\\nas\\public"), TRUE);
    EXPECT_EQ(first.Report(hPane, L"Idle"), TRUE);

    EXPECT_EQ(Rows(), (std::vector<Row>{{L"Thread 1", L"Searching /srv/photos", second.Id()},
                                        {L"Thread 2", L"Idle", first.Id()},
                                        {L"Thread 3", L"Reading \\\\nas\\public", third.Id()}}));

    List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    platform::user::input::PumpUntilIdle();
    CRect area;
    Pane().GetWindowRect(area);
    area.InflateRect(4, 4);
    EXPECT_TRUE(uitest::SavePicture("app-status-pane.png", area));
}

TEST_F(SearchStatusPanelTest, AReportIsReadOnlyAsFarAsItsStatedLength) {
    // The report's bytes lie at an odd address inside a buffer that goes on past them with more
    // text and no terminator, as a sender's buffer may.
    const std::u16string buffer = u"report\U0001F50Dfollowing";
    std::vector<unsigned char> bytes(1 + buffer.size() * sizeof(char16_t));
    std::memcpy(bytes.data() + 1, buffer.data(), buffer.size() * sizeof(char16_t));
    unsigned char* const pText = bytes.data() + 1;
    const std::u16string terminated = u"done\0tail";

    struct Case {
        const char* what;
        const void* data;
        DWORD bytes;
        LRESULT answer;
        std::optional<std::wstring> action; // none: no row made
    };
    const std::vector<Case> cases = {
        {"the stated characters, no terminator", pText, 6 * 2, TRUE, L"report"},
        {"an odd count drops the half character", pText, 6 * 2 + 1, TRUE, L"report"},
        {"a character beyond 16 bits whole", pText, 8 * 2, TRUE, L"report\U0001F50D"},
        {"a terminator inside ends the text", terminated.data(), static_cast<DWORD>(terminated.size() * 2),
         TRUE, L"done"},
        {"no bytes", nullptr, 0, TRUE, L""},
        {"no bytes behind a length", nullptr, 8, FALSE, std::nullopt},
        {"a length beyond any action", pText, CSearchStatusPanel::kMaxReportBytes + 2, FALSE, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        List().DeleteAllItems();
        const COPYDATASTRUCT report{100 + i, c.bytes, const_cast<void*>(c.data)};
        EXPECT_EQ(Send(&report), c.answer);
        if (c.action)
            EXPECT_EQ(Rows(), (std::vector<Row>{{L"Thread 1", *c.action, 100 + i}}));
        else
            EXPECT_EQ(Rows(), std::vector<Row>{});
    }

    List().DeleteAllItems();
    EXPECT_EQ(Send(nullptr), FALSE) << "a message without a record";
    EXPECT_EQ(Rows(), std::vector<Row>{});
}

TEST_F(SearchStatusPanelTest, TheListFillsThePaneInsideAFrameAndTakesTheFocus) {
    EXPECT_EQ(List().GetDlgCtrlID(), static_cast<int>(CSearchStatusPanel::kListId));
    EXPECT_EQ(List().GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    std::vector<std::pair<std::wstring, int>> columns;
    for (int i = 0; i < 2; ++i) {
        wchar_t text[32] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = 32;
        ASSERT_TRUE(List().GetColumn(i, &column));
        columns.emplace_back(text, column.cx);
    }
    EXPECT_EQ(columns, (std::vector<std::pair<std::wstring, int>>{{L"Thread", 100}, {L"Action", 700}}));

    const auto expectLaidOut = [this] {
        CRect client, list;
        Pane().GetClientRect(client);
        List().GetWindowRect(list);
        Pane().ScreenToClient(list);
        EXPECT_FALSE(client.IsRectEmpty());
        EXPECT_EQ(list, CRect(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1));
        // The frame is the one pixel between, in the button shadow's colour, on every side.
        CRect frame = client;
        Pane().ClientToScreen(frame);
        const auto screen = platform::display::Screenshot();
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        const auto at = [&](int x, int y) {
            const BYTE* row = screen->Row(y);
            return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        };
        const CPoint middle = frame.CenterPoint();
        for (const CPoint point : {CPoint(frame.left, middle.y), CPoint(frame.right - 1, middle.y),
                                   CPoint(middle.x, frame.top), CPoint(middle.x, frame.bottom - 1)}) {
            SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
            EXPECT_EQ(at(point.x, point.y), shadow);
        }
    };
    {
        SCOPED_TRACE("as made");
        expectLaidOut();
    }
    {
        SCOPED_TRACE("the frame made smaller");
        m_pFrame->SetWindowPos(nullptr, 0, 0, 640, 360, SWP_NOMOVE | SWP_NOZORDER);
        m_pFrame->RecalcLayout();
        platform::user::input::PumpUntilIdle();
        expectLaidOut();
    }

    ::SetFocus(m_pFrame->m_wndView.m_hWnd);
    ::SetFocus(Pane().m_hWnd);
    EXPECT_EQ(::GetFocus(), List().m_hWnd);
}

TEST(SearchStatusPanelLayout, TheListRectIsTheClientLessOnePixelEachSide) {
    EXPECT_EQ(CSearchStatusPanel::ListRect(CRect(0, 0, 250, 180)), CRect(1, 1, 249, 179));
    EXPECT_EQ(CSearchStatusPanel::ListRect(CRect(10, 20, 12, 22)), CRect(11, 21, 11, 21));
}

TEST(SearchStatusPanelInstance, TheProgramsPaneIsOneObjectWithoutAWindow) {
    EXPECT_EQ(&TheSearchStatusPanel(), &TheSearchStatusPanel());
    EXPECT_EQ(TheSearchStatusPanel().GetSafeHwnd(), nullptr);
}

} // namespace statuspanetest

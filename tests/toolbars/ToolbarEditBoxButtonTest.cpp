// The edit-box button: its stored form under each data version, and two buttons of one command on
// two toolbars of a frame that keep the same text while the user types, run the command for what the
// user typed only, and turn into plain buttons in a vertical bar.
// Pictures for looking: build/toolbars-editbox-{base,xp,2003}.png, the frame's toolbars with an edit
// box holding text on two of them, the pointer over one.

#include "ui/toolbars/ToolbarEditBoxButton.h"

#include "platform/base/MemFile.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/MenuBarTestFrame.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/DataVersion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using toolbartest::CToolbarTestFrame;

// After the last field of a stored button, so that a test sees the stream is read in step.
constexpr int kStreamEnd = 0x7A7A;

// Returns the whole content of the file, wherever its position stands, and leaves the position at
// the end. An archive that wrote to the file has to be closed first, or bytes still in the
// archive's buffer are missing here.
std::vector<BYTE> BytesOf(CMemFile& file) {
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the position at the end, so without this Read would find nothing to copy and
    // the vector would keep its zeros.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Asks the window itself for its text. The tests compare it with GetContents(), so that a button
// whose stored text and edit window differ is noticed.
std::wstring WindowText(CWnd* pWnd) {
    CString strText;
    pWnd->GetWindowText(strText);
    return strText.GetString();
}

class ToolbarEditBoxButtonTest : public ::testing::Test {
protected:
    // The data version and the command manager are shared by the whole process, so both are reset
    // here. Otherwise the last version of a case table would decide how the next test's buttons
    // are stored and read.
    void TearDown() override {
        QXVSetDataVersion(-1);
        GetCommandManager()->ClearAllCmdImages();
    }
};

// The base part is written by the base class and the edit box's own fields by hand, so the
// expected layout stands here independently of the button's storing code. An error made alike in
// storing and loading would pass a plain round trip, but not this test.
TEST_F(ToolbarEditBoxButtonTest, AStoredButtonIsReadWithTheFieldsItsVersionWrote) {
    struct Case {
        const char* what;
        int nVersion;
        bool bMenuId;
        bool bCalculator;
    };
    // The fields do not simply grow with the version number: 1.41 has the menu id, 1.72 has the
    // calculator flag too, 2.0 has neither again, and 2.31 has both. A single "newer than"
    // comparison cannot decide which fields to read.
    for (const Case& c : {Case{"no workspace: all five", -1, true, true},
                          Case{"version 1.40", QXVDataVersionOf(1, 40), false, false},
                          Case{"version 1.41", QXVDataVersionOf(1, 41), true, false},
                          Case{"version 1.72", QXVDataVersionOf(1, 72), true, true},
                          Case{"version 2.0", QXVDataVersionOf(2, 0), false, false},
                          Case{"version 2.31", QXVDataVersionOf(2, 31), true, true}}) {
        SCOPED_TRACE(c.what);
        QXVSetDataVersion(c.nVersion);
        CQXVPToolbarEditBoxButton written(500, -1);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // The qualified call bypasses the virtual override, so the stream gets the base fields
            // alone. A plain Serialize call would add the edit box's own fields, and the ones
            // written by hand below would then come twice.
            static_cast<CQXVPToolbarButton&>(written).CQXVPToolbarButton::Serialize(ar);
            // Width, edit style and text come first in each version. The type of each operand
            // picks the archive operator and so the number of bytes written, which is why the
            // values are spelled as DWORD, UINT and BOOL.
            ar << 240 << DWORD{0x50000081} << CString(L"*.mp3");
            if (c.bMenuId)
                ar << UINT{700};
            if (c.bCalculator)
                ar << BOOL{TRUE};
            // If the loader skipped the menu id of version 1.41, nEnd would come back as 700. If
            // it read a menu id in version 1.40, it would swallow this marker and the read of nEnd
            // would run off the end of the stream.
            ar << kStreamEnd;
            ar.Close();
        }
        std::vector<BYTE> bytes = BytesOf(file);
        // The file works directly on the vector's memory and does not own it. The order of
        // declaration matters: the archive goes first, then the file, then the bytes.
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&in, CArchive::load);
        CQXVPToolbarEditBoxButton loaded;
        loaded.Serialize(ar);
        int nEnd = 0;
        ar >> nEnd;
        EXPECT_EQ(nEnd, kStreamEnd) << "the stream is read in step";
        EXPECT_EQ(loaded.GetWidth(), 240);
        // The rectangle already has the stored width right after loading, with no toolbar and no
        // layout pass involved.
        EXPECT_EQ(loaded.Rect().Width(), 240);
        EXPECT_EQ(loaded.GetEditStyle(), 0x50000081u);
        EXPECT_EQ(loaded.GetContents(), CString(L"*.mp3"));
        // A field that the version lacks must leave the value of a freshly constructed button: 0
        // for the menu id, FALSE for the calculator.
        EXPECT_EQ(loaded.m_uiMenuResID, c.bMenuId ? 700u : 0u);
        EXPECT_EQ(loaded.IsCalculatorEnabled(), c.bCalculator ? TRUE : FALSE);
    }
}

TEST_F(ToolbarEditBoxButtonTest, AButtonWithoutAWindowStoresNoContents) {
    CQXVPToolbarEditBoxButton button(500, -1);
    button.SetContents(L"typed before it had a window");
    EXPECT_EQ(button.GetContents(), CString(L"typed before it had a window"));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    // Storing changes the button itself, not just the stream: the text that GetContents() returned
    // before the archive was written is gone from the object afterwards.
    EXPECT_TRUE(button.GetContents().IsEmpty());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CQXVPToolbarEditBoxButton loaded;
    loaded.Serialize(ar);
    EXPECT_TRUE(loaded.GetContents().IsEmpty());
}

// A toolbar frame that keeps the notification code of every Find command posted to it, which its
// message loop sees before handling it (what the bar only passes on as the owner's is not posted).
class CEditBoxTestFrame : public CToolbarTestFrame {
public:
    static CEditBoxTestFrame* Make(const RECT& rect) {
        return uitest::MakeFrame<CEditBoxTestFrame>(rect, &CEditBoxTestFrame::CreateWithToolbars);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        // Posted messages pass through here, while a WM_COMMAND sent directly goes straight to the
        // window procedure and is not recorded. The low word holds the command and the high word
        // the notification code. The message is then handed on, so recording does not alter its
        // handling.
        if (pMsg->message == WM_COMMAND && pMsg->hwnd == GetSafeHwnd() &&
            LOWORD(pMsg->wParam) == ID_TEST_FIND)
            m_postedFindCodes.push_back(HIWORD(pMsg->wParam));
        return CToolbarTestFrame::PreTranslateMessage(pMsg);
    }
    std::vector<UINT> m_postedFindCodes;
};

// One edit box of the Find command on the frame's Standard and on its Search toolbar, in that order;
// fewer when a bar refused one.
std::vector<CQXVPToolbarEditBoxButton*> AddFindBoxes(CEditBoxTestFrame& frame) {
    std::vector<CQXVPToolbarEditBoxButton*> editBoxes;
    // One local button serves as the pattern for both bars. It dies with this function, so the
    // pointers returned are those of the bars' own buttons, fetched by index after the insertion.
    CQXVPToolbarEditBoxButton findBox(ID_TEST_FIND, 5);
    findBox.m_strText = L"Find";
    for (CQXVPToolBar* pToolBar : {&frame.m_wndStandard, &frame.m_wndSearch}) {
        const int iButton = pToolBar->InsertButtonCopy(findBox);
        // The cast gives null for a null pointer or a button of another class. Such a bar is left
        // out of the result, and callers notice it by a size below 2.
        if (auto* pEditBox = DYNAMIC_DOWNCAST(CQXVPToolbarEditBoxButton, pToolBar->GetButton(iButton)))
            editBoxes.push_back(pEditBox);
        pToolBar->RecalcLayout();
    }
    frame.RecalcLayout();
    platform::user::input::PumpUntilIdle();
    return editBoxes;
}

class ToolbarEditBoxFrameTest : public dockingtest::FrameTest<CEditBoxTestFrame> {
protected:
    ToolbarEditBoxFrameTest() : FrameTest(12'000'000) {}
    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CEditBoxTestFrame::Make(CRect(100, 80, 1000, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        m_editBoxes = AddFindBoxes(*m_pFrame);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use
        // m_editBoxes[0] and [1] without checking the size again.
        ASSERT_EQ(m_editBoxes.size(), 2u);
    }
    // The user clicks into the edit box, goes to the end of its text and types.
    void TypeInto(CQXVPToolbarEditBoxButton& editBox, const wchar_t* text) {
        CRect rectEdit;
        editBox.GetEditBox()->GetWindowRect(&rectEdit);
        dockingtest::Press(rectEdit.CenterPoint());
        dockingtest::Release();
        // The click in the middle can put the caret inside existing text. End moves it behind the
        // last character, so typing "x" into "*.ogg" gives "*.oggx".
        platform::user::input::TypeKey(VK_END);
        platform::user::input::TypeText(text);
        // The commands posted by the keys must pass the frame's PreTranslateMessage before the
        // caller looks at m_postedFindCodes.
        toolbartest::Pump(m_hFrame);
    }
    std::vector<CQXVPToolbarEditBoxButton*> m_editBoxes;
};

TEST_F(ToolbarEditBoxFrameTest, TypingRunsTheCommandAndEveryButtonOfTheCommandShowsTheText) {
    CQXVPToolbarEditBoxButton& first = *m_editBoxes[0];
    CQXVPToolbarEditBoxButton& second = *m_editBoxes[1];
    ASSERT_NE(first.GetEditBox(), nullptr);
    ASSERT_NE(second.GetEditBox(), nullptr);
    const DWORD dwStyle = CQXVPToolbarEditBoxButton::kDefaultEditStyle;
    // Masking with the default style checks that each of its bits is set and lets the window carry
    // further ones.
    EXPECT_EQ(first.GetEditBox()->GetStyle() & dwStyle, dwStyle) << "a visible child that scrolls its text";

    // Four letters must give exactly four EN_UPDATE codes. The click and the End key add none, and
    // if the second box also reported the text copied into it, there would be more than four.
    TypeInto(first, L"song");
    EXPECT_EQ(WindowText(first.GetEditBox()), L"song");
    EXPECT_EQ(first.GetContents(), CString(L"song"));
    EXPECT_EQ(second.GetContents(), CString(L"song"));
    EXPECT_EQ(WindowText(second.GetEditBox()), L"song");
    // One command a key, each from the box the user typed in; the copy's own change is none.
    EXPECT_EQ(m_pFrame->m_postedFindCodes, std::vector<UINT>(4, EN_UPDATE));
    EXPECT_TRUE(first.IsHotEdit()) << "the box with the focus stays lit";
}

TEST_F(ToolbarEditBoxFrameTest, TextTheProgramWritesPostsNoCommand) {
    CQXVPToolbarEditBoxButton& first = *m_editBoxes[0];
    first.SetContents(L"*.ogg");
    // Without pumping, a command wrongly posted by SetContents would still wait in the queue and
    // the check for an empty list would pass regardless.
    toolbartest::Pump(m_hFrame);
    EXPECT_EQ(WindowText(first.GetEditBox()), L"*.ogg");
    EXPECT_EQ(m_editBoxes[1]->GetContents(), CString(L"*.ogg"));
    EXPECT_TRUE(m_pFrame->m_postedFindCodes.empty());

    // What the user types after it is a command again.
    TypeInto(*m_editBoxes[1], L"x");
    // The text also travels from the second bar's box to the first, so neither box is the leading
    // one. The single code checked next shows that the silence during SetContents ended with that
    // call.
    EXPECT_EQ(first.GetContents(), CString(L"*.oggx"));
    EXPECT_EQ(m_pFrame->m_postedFindCodes, std::vector<UINT>(1, EN_UPDATE));
}

TEST_F(ToolbarEditBoxFrameTest, InAVerticalBarTheEditBoxIsAPlainButtonAndComesBackWithItsText) {
    CQXVPToolBar& search = m_pFrame->m_wndSearch;
    CQXVPToolbarEditBoxButton& editBox = *m_editBoxes[1];
    editBox.SetContents(L"kept");
    EXPECT_EQ(editBox.Rect().Width(), 150);
    EXPECT_TRUE(editBox.GetEditBox()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(editBox.HaveHotBorder());

    m_pFrame->m_dockManager.DockControlBar(&search, toolbartest::kDockBarLeft);
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    // The edit window is hidden, not destroyed: GetEditBox() still returns it while the bar is
    // vertical.
    EXPECT_FALSE(editBox.GetEditBox()->GetStyle() & WS_VISIBLE);
    EXPECT_LT(editBox.Rect().Width(), 60) << "as wide as the bar's other buttons";
    EXPECT_TRUE(editBox.HaveHotBorder());

    m_pFrame->m_dockManager.DockControlBar(&search, toolbartest::kDockBarBottom);
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    EXPECT_TRUE(editBox.GetEditBox()->GetStyle() & WS_VISIBLE);
    // The narrow width of the vertical bar must not replace the button's own width, which is 150
    // again once the bar lies horizontally.
    EXPECT_EQ(editBox.Rect().Width(), 150);
    EXPECT_EQ(WindowText(editBox.GetEditBox()), L"kept");
}

TEST_F(ToolbarEditBoxFrameTest, TwoButtonsInOneStreamComeBackWithAndWithoutAWorkspace) {
    // This text reaches the second box too, so the typing below appends to "first" and both boxes
    // end with "first and ä second". The menu id, the calculator and the width are set on one box
    // each, so that loaded buttons in the wrong order would be noticed.
    m_editBoxes[0]->SetContents(L"first");
    m_editBoxes[0]->m_uiMenuResID = 701;
    TypeInto(*m_editBoxes[1], L" and ä second");
    m_editBoxes[1]->EnableCalculator();
    m_editBoxes[1]->OnSize(210);
    // Both versions store all five fields of the edit box, so each property can be compared with
    // the written button in either round.
    for (int nVersion : {-1, QXVDataVersionOf(2, 31)}) {
        SCOPED_TRACE(nVersion);
        QXVSetDataVersion(nVersion);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            for (CQXVPToolbarEditBoxButton* pEditBox : m_editBoxes)
                ar << static_cast<CObject*>(pEditBox);
            ar << kStreamEnd;
            ar.Close();
        }
        std::vector<BYTE> bytes = BytesOf(file);
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&in, CArchive::load);
        for (CQXVPToolbarEditBoxButton* pWritten : m_editBoxes) {
            CObject* pObject = nullptr;
            ar >> pObject;
            // The archive creates the object and leaves it to the caller. The owner takes it
            // before the assertion below, which returns from the test when it fails and would
            // otherwise leak it.
            std::unique_ptr<CObject> owner(pObject);
            const auto* pLoaded = DYNAMIC_DOWNCAST(CQXVPToolbarEditBoxButton, pObject);
            ASSERT_NE(pLoaded, nullptr);
            EXPECT_EQ(pLoaded->m_nID, UINT{ID_TEST_FIND});
            EXPECT_EQ(pLoaded->m_strText, CString(L"Find"));
            EXPECT_EQ(pLoaded->GetWidth(), pWritten->GetWidth());
            EXPECT_EQ(pLoaded->GetEditStyle(), pWritten->GetEditStyle());
            EXPECT_EQ(pLoaded->GetContents(), pWritten->GetContents());
            EXPECT_EQ(pLoaded->m_uiMenuResID, pWritten->m_uiMenuResID);
            EXPECT_EQ(pLoaded->IsCalculatorEnabled(), pWritten->IsCalculatorEnabled());
        }
        int nEnd = 0;
        ar >> nEnd;
        EXPECT_EQ(nEnd, kStreamEnd);
    }
    EXPECT_EQ(m_editBoxes[0]->GetContents(), CString(L"first and ä second"))
        << "typing reached the first too";
    EXPECT_EQ(m_editBoxes[1]->GetWidth(), 210);
}

TEST_F(ToolbarEditBoxFrameTest, EditBoxesInEachLookMakeAPicture) {
    m_editBoxes[0]->SetContents(L"*.mp3 songs");
    for (const auto& look : dockingtest::DockingLooks()) {
        SCOPED_TRACE(look.name);
        dockingtest::UseLook(look, m_pFrame->GetSafeHwnd());
        CRect rectEdit;
        // The position is read anew for each look, since a look can lay out the bars differently.
        m_editBoxes[1]->GetEditBox()->GetWindowRect(&rectEdit);
        dockingtest::MoveTo(rectEdit.CenterPoint());
        platform::user::input::PumpUntilIdle();
        EXPECT_TRUE(m_editBoxes[1]->IsHotEdit());
        // The window colour inside the edit, and the look's border round it.
        EXPECT_EQ(dockingtest::ScreenPixel(CPoint(rectEdit.right - 3, rectEdit.top + 2)),
                  GlobalDataInstance().colorWindow);
        CRect area = toolbartest::ScreenRectOf(*m_pFrame);
        area.bottom = area.top + 90;
        const std::string name = std::string("toolbars-editbox-") + look.name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
        // The pointer leaves the box, so in the next look it has to become hot by a new move and
        // not by a state left over from this one.
        dockingtest::MoveTo(CPoint(5, 5));
    }
    // The visual manager is shared by the process. Without the reset, later tests would run in the
    // last look of the list.
    CQXVPVisualManager::SetDefaultManager(nullptr);
}

// The edit boxes once on an X server of the test's own, in the 2003 look the program uses, the
// second one hot under the mouse: build/toolbars-editbox-x11.png.
TEST(ToolbarEditBoxX11Test, EditBoxesOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the edit boxes are not shown on X11";
    dockingtest::X11LookSession x(12'000'000);
    ASSERT_EQ(x.Failure(), "");
    // The pointer is parked away from the frame before the frame exists, so the box turns hot
    // through the later move onto it.
    dockingtest::MoveTo(CPoint(5, 5));
    CEditBoxTestFrame* pFrame = CEditBoxTestFrame::Make(CRect(100, 80, 1000, 600));
    ASSERT_NE(pFrame, nullptr);
    const std::vector<CQXVPToolbarEditBoxButton*> editBoxes = AddFindBoxes(*pFrame);
    ASSERT_EQ(editBoxes.size(), 2u);
    editBoxes[0]->SetContents(L"*.mp3 songs");
    CRect rectEdit;
    editBoxes[1]->GetEditBox()->GetWindowRect(&rectEdit);
    dockingtest::MoveTo(rectEdit.CenterPoint());
    platform::user::input::PumpUntilIdle();
    EXPECT_TRUE(editBoxes[1]->IsHotEdit());
    x.Settle();
    const COLORREF clrWindow = GlobalDataInstance().colorWindow;
    // The X server draws at its own pace, so the pixel is waited for and not read once. The right
    // edge of a rectangle is exclusive, so right - 3 is the third column from the edge.
    EXPECT_EQ(x.WaitForPixel(CPoint(rectEdit.right - 3, rectEdit.top + 2), clrWindow), clrWindow);
    CRect area = toolbartest::ScreenRectOf(*pFrame);
    area.bottom = area.top + 90;
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "toolbars-editbox-x11.png", area));
    // No fixture owns this frame, so it is destroyed here, and its last messages are handled,
    // while the X session is still alive.
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}

} // namespace

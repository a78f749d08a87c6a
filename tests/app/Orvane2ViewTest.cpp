// The result view: the list laid over the whole view, the item count in the status bar, the entry
// behind a row opened through the desktop's opener, renames in place, and a picture.

#include "tests/app/Orvane2ViewFixture.h"

#include "app/BatchingResultSink.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "platform/base/TextCodec.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/app/FakeOpener.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/PopupMenu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;
namespace input = platform::user::input;
using platform::text::Utf8ToWide;
using resulttest::Found;
using viewtest::Orvane2ViewTest;

// Copies the characters, so the result stays valid after the temporary CString that EntryPath or
// GetItemText returns has gone, and EXPECT_EQ compares contents with a wide literal or another
// std::wstring.
std::wstring Text(const CString& text) {
    return text.GetString();
}

// The list reaches 2 beyond the client area on each side: a view of 640 by 480 gives left and top
// -2, right 640 + 2 = 642 and bottom 480 + 2 = 482. An empty view still gives a proper rectangle
// of 4 by 4, not an inverted one.
TEST(Orvane2ViewLayout, TheListRectangleHasItsBorderOutsideTheClientArea) {
    const struct {
        int cx, cy;
        CRect expected;
    } cases[] = {
        {0, 0, CRect(-2, -2, 2, 2)},
        {640, 480, CRect(-2, -2, 642, 482)},
        {1, 300, CRect(-2, -2, 3, 302)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COrvane2View::ListRect(c.cx, c.cy), c.expected) << c.cx << " x " << c.cy;
}

// Each folder here already ends in its separator, so the expected path is folder and name put end
// to end. Adding a further separator would turn "/" and "etc" into "//etc".
TEST(Orvane2ViewEntry, AnEntrysPathJoinsItsFolderAndNameWithOneSeparator) {
    const struct {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* path;
    } cases[] = {
        {L"/home/user/music/", L"track01.mp3", L"/home/user/music/track01.mp3"},
        {L"/", L"etc", L"/etc"},
        // A share's root: computer, share and one backslash before the name.
        {L"\\\\nas\\public\\", L"film.mkv", L"\\\\nas\\public\\film.mkv"},
        // A share listed by name under its computer.
        {L"\\\\nas\\", L"public", L"\\\\nas\\public"},
        // A local name may hold a backslash; it is no separator there.
        {L"/data/", L"a\\b.txt", L"/data/a\\b.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(COrvane2View::EntryPath(c.folder, c.name)), c.path) << c.folder << " + " << c.name;
}

// The verb depends on what is on the disk at the time of the call, so the test makes a real folder
// and a real file, and leaves "gone.txt" uncreated.
TEST(Orvane2ViewEntry, FoldersAndEntriesThatCannotBeReadAreExploredFilesOpened) {
    testsupport::TempDir dir;
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "file.txt") << "x";
    const std::wstring root = Utf8ToWide(dir.Path().string()) + L"/";
    const struct {
        std::wstring path;
        const wchar_t* verb;
    } cases[] = {
        {root + L"folder", L"explore"},
        {root + L"file.txt", L"open"},
        // Gone since the search found it: the shell is asked to explore it.
        {root + L"gone.txt", L"explore"},
        {L"\\\\nowhere\\share\\gone.txt", L"explore"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(COrvane2View::ShellVerbFor(c.path.c_str()), c.verb)
            << platform::text::WideToUtf8(c.path);
}

TEST_F(Orvane2ViewTest, TheListCoversTheViewWithItsBorderOutsideAtEverySize) {
    // The first size is the one SetUp already gave the frame (60 to 700 by 40 to 500), so it
    // checks the layout as first made; the next two shrink and then enlarge it.
    for (const CSize size : {CSize(640, 460), CSize(420, 300), CSize(900, 700)}) {
        Frame().MoveWindow(CRect(CPoint(60, 40), size));
        input::PumpUntilIdle();
        CRect client;
        View().GetClientRect(client);
        CRect list;
        List().GetWindowRect(list);
        // GetWindowRect answers in screen coordinates. Only in the view's own coordinates can the
        // list's corner be compared with the -2, -2 that ListRect gives.
        View().ScreenToClient(list);
        EXPECT_EQ(list, COrvane2View::ListRect(client.Width(), client.Height()))
            << size.cx << " x " << size.cy;
        // Scroll bars of the view itself would take room from its client area, and the list is to
        // fill that area whole.
        EXPECT_FALSE(View().GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    }
}

TEST_F(Orvane2ViewTest, TheViewHandsItsBatchingSinkToTheEngineOnceAndTheDocumentKnowsIt) {
    // The cast to the base class gives both sides one pointer type, and adjusts the address should
    // the base not lie at the start of the sink.
    EXPECT_EQ(COrvane::pResultList, static_cast<CResultSink*>(View().GetEngineSink()));
    EXPECT_EQ(View().GetDocument()->GetResultView(), &View());
    EXPECT_EQ(List().GetDlgCtrlID(), IDC_RESULT_LIST);
    // A new document in the same frame keeps the list as it was set up.
    CBatchingResultSink* pSink = View().GetEngineSink();
    // The second document is made while the frame, view and list live on. Columns inserted again
    // would show as twice kColumnCount, and a sink made anew would differ from pSink and leave the
    // engine with an old address.
    m_app->OnFileNew();
    input::PumpUntilIdle();
    EXPECT_EQ(List().GetHeaderCtrl().GetItemCount(), CMyQXVPListCtrl::kColumnCount);
    EXPECT_EQ(View().GetEngineSink(), pSink);
    EXPECT_EQ(COrvane::pResultList, static_cast<CResultSink*>(pSink));
    // This has to be the last use of the window: Frame(), View(), List() and PaneText() all go
    // through it and must not be called afterwards.
    Frame().DestroyWindow();
    input::PumpUntilIdle();
    // The engine has no list to hand rows to once the view is gone.
    EXPECT_EQ(COrvane::pResultList, nullptr);
}

// Pane 3 is the item count and pane 0 the message, in the order in which the test frame's OnCreate
// lists them. No messages are pumped between a change and its check, so the text has to be set
// within the call that changes the list.
TEST_F(Orvane2ViewTest, TheItemCountFollowsEveryInsertedAndDeletedRow) {
    const std::wstring message = PaneText(0);
    List().AddItem(Found(L"/home/user/", L"a.txt"));
    // The number is followed by a fixed word, so a single row reads "1 items" as well.
    EXPECT_EQ(PaneText(3), L"1 items");
    List().AddItem(Found(L"/home/user/", L"b.txt"));
    List().AddItem(Found(L"/home/user/", L"c.txt"));
    EXPECT_EQ(PaneText(3), L"3 items");
    List().DeleteItem(1);
    EXPECT_EQ(PaneText(3), L"2 items");
    List().ClearResults();
    EXPECT_EQ(PaneText(3), L"0 items");
    EXPECT_EQ(PaneText(0), message) << "the message pane is left alone";
}

TEST_F(Orvane2ViewTest, TheCountAndTheMessageArePaintedWithTheBarsNextPaintNotAtOnce) {
    // The count pane as wide as the program's frame makes it, in a frame wide enough to show it.
    Frame().MoveWindow(CRect(0, 0, 1200, 500));
    Frame().m_wndStatusBar.SetPaneWidth(3, 70);
    input::PumpUntilIdle();
    const HWND hBar = Frame().m_wndStatusBar.GetSafeHwnd();
    // Each change is held as a function so that it runs inside the loop, after the bar has been
    // found fully painted. Made earlier, its repaint could not be told from one left over.
    const struct {
        int nPane;
        std::function<void()> change;
        std::wstring text;
    } cases[] = {
        {3,
         [&] {
             for (int i = 0; i < 50; ++i)
                 List().AddItem(Found(L"/home/user/", L"f" + std::to_wstring(i) + L".txt"));
         },
         L"50 items"},
        {0, [&] { View().GetEngineSink()->SetStatusText(L"Search completed"); }, L"Search completed"},
    };
    for (const auto& test : cases) {
        RECT pending{};
        // With FALSE the call only looks at the region waiting to be painted and erases nothing,
        // and it returns zero when nothing waits. A leftover region here would make the check
        // after the change meaningless, hence the ASSERT.
        ASSERT_FALSE(::GetUpdateRect(hBar, &pending, FALSE)) << test.text << ": the bar starts painted";
        test.change();
        // The pane's stored text is already new here although the screen still shows the old one;
        // storing and painting are two separate steps.
        EXPECT_EQ(PaneText(test.nPane), test.text);
        ASSERT_TRUE(::GetUpdateRect(hBar, &pending, FALSE))
            << test.text << ": the text waits for the next paint";
        RECT overlap{};
        const CRect pane = Frame().m_wndStatusBar.GetPane(test.nPane)->rect;
        // The pending rectangle bounds everything that waits, so this proves that the pane is
        // touched by it, not that the rest of the bar is left out.
        EXPECT_TRUE(::IntersectRect(&overlap, &pending, pane))
            << test.text << ": its pane is the part to paint";
        input::PumpUntilIdle();
        EXPECT_FALSE(::GetUpdateRect(hBar, &pending, FALSE)) << test.text << ": the idle thread painted it";
    }
}

// The desktop's opener is a stand-in that writes down what it is handed.
class Orvane2ViewOpenTest : public Orvane2ViewTest {
protected:
    // An empty optional means that no opener was started, while a vector holds what a started one
    // was handed. Tests compare with std::nullopt to show that nothing ran.
    std::optional<std::vector<std::string>> Opened() { return m_opener.Opened(); }

    apptest::FakeOpener m_opener;
    testsupport::TempDir m_files;
    platform::controls::MessageBoxRecorder m_boxes;
};

TEST_F(Orvane2ViewOpenTest, ADoubleClickOpensTheRowsEntryAndTheCommandsOpenItOrItsFolder) {
    std::ofstream(m_files / "song one.mp3") << "x";
    const std::string folder = m_files.Path().string() + "/";
    List().AddItem(Found(Utf8ToWide(folder), L"song one.mp3"));
    List().AddItem(Found(L"\\\\nas\\public\\", L"film.mkv"));

    // The test clock moves only when told to. Without this step the clicks would carry the same
    // time as earlier ones and could be counted together with them.
    platform::kernel::Clock::Advance(1000);
    input::DoubleClick(RowPoint(0));
    input::PumpUntilIdle();
    EXPECT_EQ(Opened(), std::vector<std::string>{folder + "song one.mp3"});

    // A share's root gives a path with one separator before the name.
    platform::kernel::Clock::Advance(1000);
    input::DoubleClick(RowPoint(1));
    input::PumpUntilIdle();
    EXPECT_EQ(Opened(), std::vector<std::string>{"smb://nas/public/film.mkv"});

    // The commands act on the selected row, and the last double click was on row 1, so row 0 has
    // to be selected again first.
    SelectRow(0);
    // SendMessage returns only after the command has been handled, so the opener's record can be
    // read without pumping messages.
    Frame().SendMessage(WM_COMMAND, ID_OPEN_CONTAINING_FOLDER);
    EXPECT_EQ(Opened(), std::vector<std::string>{folder});
    Frame().SendMessage(WM_COMMAND, ID_OPEN_RUN);
    EXPECT_EQ(Opened(), std::vector<std::string>{folder + "song one.mp3"});
}

TEST_F(Orvane2ViewOpenTest, TheRightButtonShowsTheResultMenuWhoseFirstItemOpensTheContainingFolder) {
    // The manager has to be initialised before it can be asked for, and the menu registered before
    // the right click that shows it. As a local, the workspace is gone before TearDown closes the
    // frame.
    CQXVPWorkspace workspace;
    workspace.InitContextMenuManager();
    ASSERT_TRUE(workspace.GetContextMenuManager()->AddMenu(L"PopUp Menu", IDR_RESULT_POPUP));
    std::ofstream(m_files / "song.mp3") << "x";
    const std::string folder = m_files.Path().string() + "/";
    List().AddItem(Found(Utf8ToWide(folder), L"song.mp3"));
    SelectRow(0);
    platform::kernel::Clock::Advance(1000);
    input::Click(RowPoint(0), platform::display::MouseButton::Right);
    input::PumpUntilIdle();
    CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
    ASSERT_NE(pMenu, nullptr) << "no menu";
    EXPECT_EQ(pMenu->GetMenuItemCount(), 15) << "items and separators";
    CRect item;
    pMenu->GetMenuBar()->GetItemRect(0, item);
    // GetItemRect answers in the menu bar's own coordinates, whereas the simulated mouse, as in
    // RowPoint, works in screen coordinates.
    pMenu->GetMenuBar()->ClientToScreen(item);
    platform::kernel::Clock::Advance(1000);
    input::MoveMouse(item.CenterPoint());
    input::Click(item.CenterPoint());
    input::PumpUntilIdle();
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(Opened(), std::vector<std::string>{folder});
}

TEST_F(Orvane2ViewOpenTest, AFileGoneSinceTheSearchIsToldOfAndWithoutASelectionNothingRuns) {
    const std::string folder = m_files.Path().string() + "/";
    List().AddItem(Found(Utf8ToWide(folder), L"gone.mp3"));
    // The row exists but has not been clicked, so both commands find no selection: they must
    // neither start the opener nor show a box.
    Frame().SendMessage(WM_COMMAND, ID_OPEN_RUN);
    Frame().SendMessage(WM_COMMAND, ID_PROPERTIES);
    EXPECT_EQ(Opened(), std::nullopt) << "no row selected";
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::wstring>{});
    platform::kernel::Clock::Advance(1000);
    input::DoubleClick(RowPoint(0));
    input::PumpUntilIdle();
    // Explored, and the shell finds nothing there to show: the user hears why nothing opened.
    EXPECT_EQ(Opened(), std::nullopt);
    const std::wstring path = Utf8ToWide(folder) + L"gone.mp3";
    // The whole list is compared, so exactly one box is allowed, holding the full path, a blank
    // line and the system's reason.
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::wstring>{L"Cannot open " + path +
                                                         L":\n\nThe system cannot find the file specified."});
}

TEST_F(Orvane2ViewOpenTest, AnOpenerThatFailsAfterItStartedIsToldWithTheFileAndWhy) {
    std::ofstream(m_files / "notes.xyz") << "x";
    const std::wstring path = Utf8ToWide(m_files.Path().string()) + L"/notes.xyz";
    List().AddItem(Found(Utf8ToWide(m_files.Path().string() + "/"), L"notes.xyz"));
    // Status 0 tells the user nothing. A failure gives its status, followed by a colon and the
    // opener's error line if it wrote one (status 3), or by a full stop if it did not (status 4).
    const struct {
        int status;
        std::string errorLine;
        std::vector<std::wstring> told;
    } cases[] = {
        {0, "", {}},
        {3,
         "no application for type application/x-xyz",
         {L"Cannot open " + path +
          L":\n\nThe desktop's opener ended with exit status 3: no application for type application/x-xyz"}},
        {4, "", {L"Cannot open " + path + L":\n\nThe desktop's opener ended with exit status 4."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Made anew in each round, so a case sees only its own boxes and not those of the case
        // before.
        platform::controls::MessageBoxRecorder boxes;
        m_opener.EndWith(c.status, c.errorLine);
        platform::kernel::Clock::Advance(1000);
        input::DoubleClick(RowPoint(0));
        input::PumpUntilIdle();
        // The opener is still held back here, so its exit status cannot be known yet; a box at
        // this point would have been shown too early.
        EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{}) << "told before the opener ended";
        m_opener.Release();
        // The order matters: release the opener, wait at most ten seconds for it to end, then pump
        // so that this thread can handle the news, and only then look for the box.
        ASSERT_TRUE(platform::shell::WaitForLaunched(std::chrono::seconds(10)));
        input::PumpUntilIdle();
        EXPECT_EQ(boxes.Texts(), c.told);
    }
}

// Renames typed into the row's label, against the files of a test folder.
class Orvane2ViewRenameTest : public Orvane2ViewTest {
protected:
    std::wstring Folder() const { return Utf8ToWide(m_files.Path().string()) + L"/"; }
    void Create(const std::string& name, const std::string& content) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a rename touches it.
        std::ofstream(m_files / name) << content;
    }
    std::string Content(const std::string& name) const {
        // A file that is missing reads as an empty string, so comparing with non-empty content
        // also proves that the file exists.
        std::ifstream in(m_files / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Edits row 0's name to the text and ends the edit with the key.
    void EditName(const std::wstring& name, BYTE vkEnd = VK_RETURN) {
        CWnd* pEdit = List().EditLabel(0);
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_NE(pEdit, nullptr);
        // This replaces the whole text of the edit, not just a selection. The key that follows
        // ends the edit, after which pEdit must no longer be used.
        pEdit->SetWindowText(name.c_str());
        input::TypeKey(vkEnd);
        input::PumpUntilIdle();
    }
    // Reads the cell as displayed. The item behind the row is a separate matter, which tests check
    // through GetResultItem(0).GetPath().
    std::wstring RowName() const { return Text(List().GetItemText(0, CMyQXVPListCtrl::kName)); }

    testsupport::TempDir m_files;
    platform::controls::MessageBoxRecorder m_boxes;
};

TEST_F(Orvane2ViewRenameTest, ARenameMovesTheFileAndTheRowFollowsAndANameOfAnyLengthIsKeptWhole) {
    Create("old.txt", "one");
    List().AddItem(Found(Folder(), L"old.txt"));
    EditName(L"new.txt");
    EXPECT_EQ(Content("new.txt"), "one");
    EXPECT_FALSE(fs::exists(m_files / "old.txt"));
    EXPECT_EQ(RowName(), L"new.txt");
    EXPECT_EQ(Text(List().GetResultItem(0).GetPath()), Folder() + L"new.txt");

    // A path far beyond 259 characters: the name the file system allows is taken as typed.
    const std::string longName = std::string(200, 'n') + ".txt";
    // Three folders of 60 characters, each with a separator, add 183 and the new name 204, so the
    // path exceeds 259 however short the test folder's own is. The name alone stays below the 255
    // bytes a name may have.
    fs::path deep = m_files.Path();
    for (int i = 0; i < 3; ++i)
        deep /= std::string(60, 'd');
    fs::create_directories(deep);
    std::ofstream(deep / "short.txt") << "two";
    // EditName and RowName work on row 0, so the old row has to go before the new one is added.
    List().ClearResults();
    List().AddItem(Found(Utf8ToWide(deep.string()) + L"/", L"short.txt"));
    EditName(Utf8ToWide(longName));
    EXPECT_TRUE(fs::exists(deep / longName));
    EXPECT_EQ(RowName(), Utf8ToWide(longName));
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::wstring>{});
}

TEST_F(Orvane2ViewRenameTest, TheRowsOfWhatLiesInARenamedFolderFollowIt) {
    fs::create_directory(m_files / "album");
    Create("album/track.mp3", "track");
    List().AddItem(Found(Folder(), L"album"));
    // This row is never edited itself; it has to change because the folder in its path is renamed
    // through row 0.
    List().AddItem(Found(Folder() + L"album/", L"track.mp3"));
    EditName(L"best of");
    EXPECT_EQ(Content("best of/track.mp3"), "track");
    EXPECT_EQ(Text(List().GetResultItem(1).GetPath()), Folder() + L"best of/track.mp3");
    // The Path column shows the folder without its closing slash, while GetPath gives the folder
    // and name together.
    EXPECT_EQ(Text(List().GetItemText(1, CMyQXVPListCtrl::kPath)), Folder() + L"best of");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::wstring>{});
}

TEST_F(Orvane2ViewRenameTest, NothingIsRenamedOrOverwrittenWhenTheNameIsTheSameTakenCancelledOrNotAName) {
    Create("mine.txt", "mine");
    Create("taken.txt", "taken");
    List().AddItem(Found(Folder(), L"mine.txt"));
    // The cases run one after another on the same two files and the same row, which works because
    // each has to leave them as they were.
    const struct {
        std::wstring name;
        BYTE vkEnd;
        bool box; // the user is told why
    } cases[] = {
        {L"mine.txt", VK_RETURN, false},
        {L"taken.txt", VK_RETURN, true},
        {L"other.txt", VK_ESCAPE, false},
        {L"", VK_RETURN, true},
        {L"..", VK_RETURN, true},
        // A separator would move the file into another folder.
        {L"../escaped.txt", VK_RETURN, true},
    };
    for (const auto& c : cases) {
        // The recorder gathers boxes over all the cases, so each case is judged by how many it
        // adds.
        const std::size_t boxesBefore = m_boxes.Texts().size();
        EditName(c.name, c.vkEnd);
        const std::string name = platform::text::WideToUtf8(c.name);
        EXPECT_EQ(Content("mine.txt"), "mine") << name;
        EXPECT_EQ(Content("taken.txt"), "taken") << name;
        // Counting the entries catches a stray file under whatever name, such as "other.txt" or
        // "taken (2).txt". It cannot see the parent folder, which the next check covers for
        // "../escaped.txt".
        EXPECT_EQ(std::distance(fs::directory_iterator(m_files.Path()), fs::directory_iterator()), 2) << name;
        EXPECT_FALSE(fs::exists(m_files.Path().parent_path() / "escaped.txt")) << name;
        EXPECT_EQ(RowName(), L"mine.txt") << name;
        EXPECT_EQ(m_boxes.Texts().size(), boxesBefore + (c.box ? 1 : 0)) << name;
    }
    const auto boxes = m_boxes.Boxes();
    // The four boxes come from the taken name, the empty name, ".." and "../escaped.txt", in that
    // order. So the first is the question and the second belongs to the empty name.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, L"A file named 'taken.txt' already exists in " + Folder() +
                                 L". Rename to 'taken (2).txt' instead?")
        << "asked, and the answer was not Yes";
    EXPECT_EQ(boxes[1].caption, L"Error Renaming File or Folder");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text and leaves the reason after it open.
    EXPECT_EQ(boxes[1].text.rfind(L"Cannot rename mine.txt: ", 0), 0u)
        << platform::text::WideToUtf8(boxes[1].text);
}

// A name is as long as the file system allows, 255 bytes of UTF-8 here, and one longer is refused
// with that limit said, where the box said only that the name was too long.
TEST_F(Orvane2ViewRenameTest, ANameAtTheFileSystemsLimitIsTakenOneBeyondItIsRefusedWithTheLimitSaid) {
    Create("mine.txt", "mine");
    List().AddItem(Found(Folder(), L"mine.txt"));
    const std::wstring beyond(128, L'\u00E9'); // 256 bytes in 128 characters
    EditName(beyond);
    EXPECT_EQ(RowName(), L"mine.txt");
    EXPECT_EQ(Content("mine.txt"), "mine");
    EXPECT_EQ(m_boxes.Texts(),
              std::vector<std::wstring>{L"Cannot rename mine.txt: the new name is 256 bytes long, "
                                        L"and a name there can be at most 255 bytes."});
    // Again 128 characters, but 127 × 2 + 1 = 255 bytes. Both names are equally long in
    // characters, so only a limit counted in bytes tells them apart.
    const std::wstring atLimit = std::wstring(127, L'\u00E9') + L"a";
    EditName(atLimit);
    EXPECT_EQ(RowName(), atLimit);
    EXPECT_EQ(Content(platform::text::WideToUtf8(atLimit)), "mine");
    // Still the one box from the refused name: the accepted one adds none.
    EXPECT_EQ(m_boxes.Texts().size(), 1u);
}

TEST_F(Orvane2ViewRenameTest, ATakenNameAskedAboutAndAcceptedTakesTheFirstFreeNumberedName) {
    Create("mine.txt", "mine");
    Create("taken.txt", "taken");
    Create("taken (2).txt", "taken too");
    List().AddItem(Found(Folder(), L"mine.txt"));
    // The answer has to be set before the edit, because the question is asked and answered while
    // EditName runs.
    m_boxes.SetAnswer(IDYES);
    EditName(L"taken.txt");
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    // "taken (2).txt" exists as well, so the search for a free name has to go on to 3.
    EXPECT_NE(m_boxes.Texts()[0].find(L"Rename to 'taken (3).txt' instead?"), std::wstring::npos);
    EXPECT_EQ(Content("taken.txt"), "taken");
    EXPECT_EQ(Content("taken (2).txt"), "taken too");
    EXPECT_EQ(Content("taken (3).txt"), "mine");
    EXPECT_FALSE(fs::exists(m_files / "mine.txt"));
    EXPECT_EQ(RowName(), L"taken (3).txt");
    EXPECT_EQ(Text(List().GetResultItem(0).GetPath()), Folder() + L"taken (3).txt");
}

TEST_F(Orvane2ViewTest, PictureOfTheResultView) {
    // Wide enough for every pane of the status bar, the item count's included.
    Frame().MoveWindow(CRect(20, 20, 980, 560));
    Frame().SetWindowText(L"Orvane");
    resulttest::AddPictureRows(List());
    input::PumpUntilIdle();
    SelectRow(2);
    CRect frame;
    Frame().GetWindowRect(frame);
    // The test asks only that the picture could be written; its contents are not compared with
    // anything here.
    EXPECT_TRUE(uitest::SavePicture("app-view.png", frame));
}

} // namespace

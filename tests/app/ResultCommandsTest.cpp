// The result list's file commands in the main window, on the files of a test folder: copying the
// files and their paths to the clipboard, moving them to a folder chosen in the folder browser
// (a name taken there is asked about, never overwritten), starting the rename of a row, taking rows
// out of the list; entries no longer there are left alone and told once. And the folder browser's
// question on its own.

#include "app/BrowseForFolder.h"
#include "app/DragDrop.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/app/ResultCommandsFixture.h"
#include "tests/app/ResultTestItems.h"
#include "tests/shell/FileOperationFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace resultcommandstest {
namespace {

namespace fs = std::filesystem;
namespace input = platform::user::input;
using mainframetest::MainFrameDialogTest;

// Decodes the path's bytes as UTF-8, so that expected paths can be compared with the wide text of
// the list, the clipboard and the message boxes. It adds no separator; callers that need a folder
// ending in one append L"/" themselves.
std::wstring WidePath(const fs::path& path) {
    return platform::text::Utf8ToWide(path.string());
}

// Gives an empty string for a file that is missing, so a comparison with non-empty content also
// proves that the file is there.
std::string Content(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the commands against real files: AddFile makes a file and its row together, SelectRows
// picks rows by mouse, and the test then compares the disk, the shown cells, the stored records
// and the message boxes afterwards.
class ResultCommandsTest : public MainFrameDialogTest {
protected:
    // The clipboard is emptied because tests here expect no files on it, and content left from
    // before would break that.
    void SetUp() override {
        MainFrameDialogTest::SetUp();
        ClearClipboard();
    }

    // A file of the test folder with its content, shown as the last row.
    void AddFile(const std::string& name, const std::string& content = "x") {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the row appears.
        std::ofstream(m_folder / name) << content;
        // The folder is handed over with a separator at its end. A row that is not moved goes on
        // showing it that way, while a moved row shows its new folder without one; the move tests
        // rely on this difference.
        List().AddItem(resulttest::Found(WidePath(m_folder.Path()) + L"/", platform::text::Utf8ToWide(name)));
    }
    std::wstring PathOf(const std::string& name) const { return WidePath(m_folder / name); }

    // The user clicks the first row and Ctrl-clicks the others.
    void SelectRows(const std::vector<int>& rows) {
        // The plain first click drops an earlier selection, so calling this again replaces the
        // selection instead of adding to it. The rows are clicked in the order given, which need
        // not be top to bottom.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            CRect rect;
            List().GetItemRect(rows[i], rect, LVIR_LABEL);
            List().ClientToScreen(rect);
            // Time passes on the test's clock before each click, which keeps two clicks in a row
            // from being taken for a double click.
            platform::kernel::Clock::Advance(1000);
            if (i > 0)
                input::PressKey(VK_CONTROL);
            // The rectangle of the label was turned into screen coordinates above, because the
            // simulated mouse works on the screen and not in the list's client area.
            input::Click(rect.CenterPoint());
            if (i > 0)
                input::ReleaseKey(VK_CONTROL);
            // Pumping inside the loop lets the list handle this click before the next row's
            // rectangle is read.
            Pump();
        }
    }
    // Reads the text the list shows, while RecordPath reads the record behind the row. A move has
    // to update both, so the tests check both.
    std::wstring Cell(int nRow, int nColumn) { return List().GetItemText(nRow, nColumn).Str(); }
    std::wstring RecordPath(int nRow) { return List().GetResultItem(nRow).GetPath().Str(); }

    testsupport::TempDir m_folder;
    // Records the text of the message boxes that come up and gives the answers queued with Answer.
    // The boxes add up over a whole test, so tests that loop over cases look at the last box or
    // count from an earlier size.
    BoxScript m_boxes;
};

TEST_F(ResultCommandsTest, TheCommandsAreGreyedUntilTheListHasRowsAndDoNothingWithoutASelection) {
    const UINT commands[] = {ID_COPY_FILES, ID_COPY_PATH, ID_MOVE_TO, ID_RENAME_FILE,
                             ID_DELETE_ITEMS_FROM_LIST};
    // With an empty list the disabled bit must be set on the menu line of each of these commands.
    for (UINT nID : commands)
        EXPECT_NE(MenuLineStyle('E', nID) & TBBS_DISABLED, 0) << nID;
    AddFile("a.txt");
    Pump();
    // One row is there but nothing is selected: the commands are now enabled, yet choosing them
    // must change nothing. The row count would show a wrong removal from the list, the clipboard a
    // wrong copy.
    for (UINT nID : commands) {
        EXPECT_EQ(MenuLineStyle('E', nID) & TBBS_DISABLED, 0) << nID;
        RunFromMenu('E', nID);
        EXPECT_EQ(List().GetItemCount(), 1) << nID;
        EXPECT_EQ(ClipboardFiles(), std::nullopt) << nID;
    }
    EXPECT_TRUE(fs::exists(m_folder / "a.txt"));
    EXPECT_EQ(m_boxes.Boxes().size(), 0u) << "no folder browser, no message";
}

TEST_F(ResultCommandsTest, CopyFilesPutsTheSelectedFilesOnTheClipboardAndTellsOfAVanishedOne) {
    for (const char* name : {"one.mp3", "two words.mp3", "gone.mp3", "three.mp3", "unselected.mp3"})
        AddFile(name);
    // The file goes after its row was added, so the list holds an entry whose file has vanished.
    fs::remove(m_folder / "gone.mp3");
    Pump();
    SelectRows({0, 1, 2, 3});
    // Ctrl+C, the command's key.
    input::PressKey(VK_CONTROL);
    input::TypeKey('C');
    input::ReleaseKey(VK_CONTROL);
    Pump();

    const auto dropped = ClipboardFiles();
    ASSERT_TRUE(dropped.has_value());
    EXPECT_TRUE(dropped->wide);
    // The paths come in row order with the vanished one left out. The name with a space must stay
    // a single path, and the unselected row must not appear.
    EXPECT_EQ(dropped->files,
              (std::vector<std::wstring>{PathOf("one.mp3"), PathOf("two words.mp3"), PathOf("three.mp3")}));
    ASSERT_EQ(m_boxes.Boxes().size(), 1u) << "one message after the command";
    EXPECT_EQ(m_boxes.Boxes()[0].text,
              L"This entry was not copied:\n\n" + PathOf("gone.mp3") + L": It is no longer there.");
    EXPECT_EQ(List().GetItemCount(), 5) << "the vanished entry's row stays";
}

TEST_F(ResultCommandsTest, CopyPathPutsTheRecordsPathsOnePerLineWithNoBreakAfterTheLast) {
    AddFile("first.txt");
    AddFile("second.txt");
    Pump();
    // The single row shows that no line break follows the last path; the two rows show that a
    // carriage return and line feed stand between paths.
    const struct {
        std::vector<int> rows;
        std::wstring text;
    } cases[] = {
        {{1}, PathOf("second.txt")},
        {{0, 1}, PathOf("first.txt") + L"\r\n" + PathOf("second.txt")},
    };
    for (const auto& c : cases) {
        SelectRows(c.rows);
        RunFromMenu('E', ID_COPY_PATH);
        EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(c.text));
    }
}

TEST_F(ResultCommandsTest, DeleteItemsFromListTakesTheSelectedRowsOutAndLeavesTheFiles) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        AddFile(name);
    Pump();
    // The rows are not neighbours on purpose. Taking out row 0 moves c.txt up to row 1 and d.txt
    // to row 2, so a removal that then went on with the old index 2 would take d.txt instead of
    // c.txt.
    SelectRows({0, 2});
    input::TypeKey(VK_DELETE);
    Pump();
    EXPECT_EQ(resulttest::Names(List()), (std::vector<std::wstring>{L"b.txt", L"d.txt"}));
    // GetItemCount counts the rows shown, GetResultCount the records behind them: two rows have
    // left, but all four records are still counted.
    EXPECT_EQ(List().GetResultCount(), 4) << "the records stay";
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        EXPECT_TRUE(fs::exists(m_folder / name)) << name;
}

TEST_F(ResultCommandsTest, MoveToMovesEachFileAndTheRowFollowsIt) {
    testsupport::TempDir destination;
    AddFile("song.mp3", "song");
    AddFile("stays.mp3", "stays");
    AddFile("notes.txt", "notes");
    Pump();
    SelectRows({0, 2});
    // The answer to the folder browser is set up before the command runs, because the command
    // waits in that dialog until it is closed. The path ends in a separator here to check that the
    // cells come out without it.
    ChooseFolder(m_user, WidePath(destination.Path()) + L"/");
    RunFromMenu('E', ID_MOVE_TO);

    EXPECT_EQ(Content(destination / "song.mp3"), "song");
    EXPECT_EQ(Content(destination / "notes.txt"), "notes");
    EXPECT_FALSE(fs::exists(m_folder / "song.mp3"));
    EXPECT_TRUE(fs::exists(m_folder / "stays.mp3"));
    // Rows 0 and 2 were selected around row 1, so a row that took the wrong new path would show up
    // here or in the check of row 1 below.
    for (const auto& [nRow, name] : {std::pair{0, "song.mp3"}, std::pair{2, "notes.txt"}}) {
        EXPECT_EQ(Cell(nRow, CMyQXVPListCtrl::kName), platform::text::Utf8ToWide(name));
        EXPECT_EQ(Cell(nRow, CMyQXVPListCtrl::kPath), WidePath(destination.Path()))
            << "no separator at its end";
        EXPECT_EQ(RecordPath(nRow), WidePath(destination / name));
    }
    EXPECT_EQ(RecordPath(1), PathOf("stays.mp3"));
    EXPECT_EQ(m_boxes.Boxes().size(), 0u);
}

TEST_F(ResultCommandsTest, TheRowsOfWhatLayInAMovedFolderFollowIt) {
    testsupport::TempDir destination;
    fs::create_directory(m_folder / "album");
    std::ofstream(m_folder / "album" / "track.mp3") << "track";
    std::ofstream(m_folder / "album" / "bonus.mp3") << "bonus";
    const std::wstring album = WidePath(m_folder / "album");
    AddFile("single.mp3", "single");
    List().AddItem(resulttest::Found(WidePath(m_folder.Path()) + L"/", L"album"));
    List().AddItem(resulttest::Found(album + L"/", L"track.mp3"));
    List().AddItem(resulttest::Found(album + L"/", L"bonus.mp3"));
    Pump();
    SelectRows({1, 2}); // the folder and one file inside it; the other file is not selected
    ChooseFolder(m_user, WidePath(destination.Path()) + L"/");
    RunFromMenu('E', ID_MOVE_TO);

    EXPECT_EQ(Content(destination / "album" / "track.mp3"), "track") << "moved once, with its folder";
    EXPECT_FALSE(fs::exists(destination / "track.mp3"));
    EXPECT_EQ(RecordPath(1), WidePath(destination / "album"));
    // Row 3 was never selected, but its file lay in the moved folder, so its record and its path
    // cell must change as well. The same holds for row 2, whose file must not be moved a second
    // time on its own or told as vanished.
    for (const auto& [nRow, name] : {std::pair{2, "track.mp3"}, std::pair{3, "bonus.mp3"}}) {
        EXPECT_EQ(RecordPath(nRow), WidePath(destination / "album" / name));
        EXPECT_EQ(Cell(nRow, CMyQXVPListCtrl::kPath), WidePath(destination / "album"));
    }
    // This file lay beside the moved folder and not inside it, so its record keeps the old path.
    EXPECT_EQ(RecordPath(0), PathOf("single.mp3"));
    EXPECT_EQ(m_boxes.Boxes().size(), 0u) << "nothing was left alone";
}

TEST_F(ResultCommandsTest, AMoveOntoATakenNameAsksAndNeverOverwrites) {
    // Each taken name is asked about in turn: Yes moves the file under the first free numbered name,
    // No leaves it, Cancel leaves it and every one after it.
    const struct {
        int answer;
        const char* movedAs; // null: left where it was
        bool laterMoved;
    } cases[] = {
        {IDYES, "a (3).txt", true},
        {IDNO, nullptr, true},
        {IDCANCEL, nullptr, false},
    };
    for (const auto& c : cases) {
        testsupport::TempDir destination;
        std::ofstream(destination / "a.txt") << "theirs";
        // With a.txt and a (2).txt both taken, the first free numbered name is a (3).txt, which
        // the question must offer and Yes must use.
        std::ofstream(destination / "a (2).txt") << "theirs too";
        List().ClearResults();
        AddFile("a.txt", "mine");
        AddFile("b.txt", "b");
        Pump();
        SelectRows({0, 1});
        // One answer is enough: b.txt meets no file of its name in the new destination, so it
        // raises no question.
        m_boxes.Answer({c.answer});
        ChooseFolder(m_user, WidePath(destination.Path()));
        RunFromMenu('E', ID_MOVE_TO);

        // An empty queue proves that the question was asked. The test stops here otherwise, since
        // the last box read below would not be this case's question.
        ASSERT_EQ(m_boxes.PendingAnswers(), 0u) << c.answer;
        const auto& question = m_boxes.Boxes().back().text;
        // Searching backwards from position 0 can match at the start alone, so this checks how the
        // text begins and leaves the rest open.
        EXPECT_EQ(
            question.rfind(L"A file named 'a.txt' already exists in " + WidePath(destination.Path()), 0), 0u)
            << c.answer;
        EXPECT_NE(question.find(L"'a (3).txt'"), std::wstring::npos) << c.answer;
        EXPECT_EQ(Content(destination / "a.txt"), "theirs") << c.answer;
        EXPECT_EQ(Content(destination / "a (2).txt"), "theirs too") << c.answer;
        if (c.movedAs != nullptr) {
            EXPECT_EQ(Content(destination / c.movedAs), "mine");
            EXPECT_EQ(Cell(0, CMyQXVPListCtrl::kName), platform::text::Utf8ToWide(c.movedAs));
            EXPECT_EQ(RecordPath(0), WidePath(destination / c.movedAs));
        } else {
            EXPECT_EQ(Content(m_folder / "a.txt"), "mine") << c.answer;
            EXPECT_EQ(RecordPath(0), PathOf("a.txt")) << c.answer;
            // The cell still ends in the separator that AddFile gave it, which shows that the row
            // was left untouched.
            EXPECT_EQ(Cell(0, CMyQXVPListCtrl::kPath), WidePath(m_folder.Path()) + L"/") << c.answer;
        }
        // The name b.txt is free in the destination, so after Yes or No it is moved; Cancel ends
        // the whole command before its turn.
        EXPECT_EQ(fs::exists(destination / "b.txt"), c.laterMoved) << c.answer;
        EXPECT_EQ(RecordPath(1), c.laterMoved ? WidePath(destination / "b.txt") : PathOf("b.txt"))
            << c.answer;
        // Clears what the No and Cancel cases left behind. Removing a file that has already been
        // moved away is no error.
        fs::remove(m_folder / "a.txt");
        fs::remove(m_folder / "b.txt");
    }
}

TEST_F(ResultCommandsTest, AMoveLeavesVanishedAndUnmovableEntriesAndTellsThemOnce) {
    AddFile("gone.txt");
    AddFile("moves.txt");
    fs::remove(m_folder / "gone.txt");
    // A folder cannot go into itself.
    fs::create_directory(m_folder / "box");
    List().AddItem(resulttest::Found(WidePath(m_folder.Path()) + L"/", L"box", 0, 1'700'000'000, true));
    Pump();
    SelectRows({0, 1, 2});
    // The destination is itself one of the selected entries: moves.txt can go into it, the folder
    // cannot, and gone.txt is no longer there. One command thus meets a success and two different
    // failures.
    ChooseFolder(m_user, WidePath(m_folder / "box"));
    RunFromMenu('E', ID_MOVE_TO);

    EXPECT_TRUE(fs::exists(m_folder / "box" / "moves.txt"));
    EXPECT_EQ(RecordPath(1), WidePath(m_folder / "box" / "moves.txt"));
    EXPECT_EQ(RecordPath(0), PathOf("gone.txt"));
    EXPECT_EQ(RecordPath(2), PathOf("box"));
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    const std::wstring& told = m_boxes.Boxes()[0].text;
    // Compares the beginning of the text up to the colon after the folder's path. The reason given
    // for the folder is left open, while the order of the two entries and the reason for the
    // vanished one are fixed.
    EXPECT_EQ(told.rfind(L"These entries were not moved:\n\n" + PathOf("gone.txt") +
                             L": It is no longer there.\n" + PathOf("box") + L": ",
                         0),
              0u)
        << platform::text::WideToUtf8(told);

    // A cancelled folder browser moves nothing.
    SelectRows({1});
    // An empty path tells the scripted user to cancel the folder browser.
    ChooseFolder(m_user, L"");
    RunFromMenu('E', ID_MOVE_TO);
    EXPECT_EQ(RecordPath(1), WidePath(m_folder / "box" / "moves.txt"));
}

TEST_F(ResultCommandsTest, RenameFileEditsTheFirstSelectedRowsNameUnlessItsFileIsGone) {
    AddFile("first.txt");
    AddFile("second.txt");
    AddFile("gone.txt");
    fs::remove(m_folder / "gone.txt");
    Pump();
    // Row 1 is clicked before row 0, so a command that took the row clicked first would edit
    // second.txt.
    SelectRows({1, 0});
    RunFromMenu('E', ID_RENAME_FILE);
    CWnd* pEdit = List().GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    CString text;
    pEdit->GetWindowText(text);
    EXPECT_EQ(text.Str(), L"first.txt") << "the first selected row, top to bottom";
    // Ends the edit without renaming. The check below expects no edit control at all, so this one
    // must be closed first.
    input::TypeKey(VK_ESCAPE);
    Pump();

    SelectRows({2});
    RunFromMenu('E', ID_RENAME_FILE);
    EXPECT_EQ(List().GetEditControl(), nullptr);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text,
              L"This entry was not renamed:\n\n" + PathOf("gone.txt") + L": It is no longer there.");
}

TEST_F(ResultCommandsTest, DeleteFilesTrashesOrDeletesTheEntriesAndOnlyTheirRowsLeave) {
    // The desktop's trash inside the test's own folder.
    testsupport::TempDir data;
    // The desktop's trash is the folder Trash under XDG_DATA_HOME, with the trashed files in its
    // subfolder files. Pointing the variable here keeps the test out of the user's own trash and
    // lets it look inside.
    const shelltest::ScopedVariable dataHome("XDG_DATA_HOME", data.Path().string());
    const struct {
        bool shift;   // held as the command is chosen: deleted for good
        int answer;   // to the shell's question
        bool deleted; // the selected files that were there are gone
    } cases[] = {
        {false, IDYES, true},
        {true, IDYES, true},
        {false, IDNO, false},
    };
    for (const auto& c : cases) {
        // Without this, a.txt and c.txt trashed by the first case would still be found in the
        // second, where a permanent deletion must leave nothing in the trash.
        fs::remove_all(data / "Trash");
        List().ClearResults();
        for (const char* name : {"a.txt", "gone.txt", "c.txt", "kept.txt"})
            AddFile(name, name);
        fs::remove(m_folder / "gone.txt");
        Pump();
        SelectRows({0, 1, 2});
        const std::size_t boxesBefore = m_boxes.Boxes().size();
        m_boxes.Answer({c.answer});
        // The menu is opened and its line clicked in two steps, so that Shift can be pressed in
        // between and is down when the command is chosen.
        ASSERT_NE(OpenMenu('E'), nullptr);
        if (c.shift)
            input::PressKey(VK_SHIFT);
        ASSERT_TRUE(ClickMenuLine(ID_DELETE_FILES));
        if (c.shift)
            input::ReleaseKey(VK_SHIFT);
        Pump();

        const std::string what = std::string(c.shift ? "shift " : "") + (c.answer == IDYES ? "yes" : "no");
        // The later checks read the boxes at these two places, so the test stops if they did not
        // both come up.
        ASSERT_EQ(m_boxes.Boxes().size(), boxesBefore + 2)
            << what << ": the question, then the vanished entry";
        const std::wstring& question = m_boxes.Boxes()[boxesBefore].text;
        // Three rows are selected, but the question speaks of two items: the vanished one is not
        // counted.
        EXPECT_EQ(question, c.shift ? L"Are you sure you want to permanently delete these 2 items?"
                                    : L"Are you sure you want to move these 2 items to the Trash?")
            << what;
        EXPECT_EQ(m_boxes.Boxes()[boxesBefore + 1].text,
                  L"This entry was not deleted:\n\n" + PathOf("gone.txt") + L": It is no longer there.")
            << what;
        for (const char* name : {"a.txt", "c.txt"}) {
            EXPECT_EQ(fs::exists(m_folder / name), !c.deleted) << what << " " << name;
            // The files are in the trash after Yes without Shift. With Shift they are gone from
            // both places, and after No they are still in their folder.
            EXPECT_EQ(fs::exists(data / "Trash" / "files" / name), c.deleted && !c.shift)
                << what << " " << name;
        }
        EXPECT_TRUE(fs::exists(m_folder / "kept.txt"));
        const std::vector<std::wstring> rows =
            c.deleted ? std::vector<std::wstring>{L"gone.txt", L"kept.txt"}
                      : std::vector<std::wstring>{L"a.txt", L"gone.txt", L"c.txt", L"kept.txt"};
        EXPECT_EQ(resulttest::Names(List()), rows) << what;
        // After a deletion gone.txt moves up from row 1 to row 0 and stays selected, while
        // kept.txt, now row 1, was never selected. After No the three selected rows stay as they
        // were.
        const std::vector<int> selected = c.deleted ? std::vector<int>{0} : std::vector<int>{0, 1, 2};
        EXPECT_EQ(Selected(), selected) << what << ": the rows that stay keep their selection";
    }
}

TEST_F(ResultCommandsTest, DelCtrlCAndCtrlATypedInAnEditStayThereInsteadOfActingOnTheRows) {
    AddFile("a.txt");
    AddFile("b.txt");
    Pump();
    SelectRows({0, 1});
    // Home and Delete take away the first character, then Ctrl+A and Ctrl+C select and copy what
    // is left: "a.txt" gives ".txt" and "*.ogg" gives ".ogg". Had the list taken the keys, rows
    // would be gone, the selection changed or files copied.
    const auto typeInto = [this](bool bLabel) {
        input::TypeKey(VK_HOME);
        input::TypeKey(VK_DELETE);
        for (BYTE key : {'A', 'C'}) {
            input::PressKey(VK_CONTROL);
            input::TypeKey(key);
            input::ReleaseKey(VK_CONTROL);
        }
        Pump();
        EXPECT_EQ(List().GetItemCount(), 2) << (bLabel ? "label" : "mask box");
        EXPECT_EQ(Selected(), (std::vector<int>{0, 1})) << (bLabel ? "label" : "mask box");
        EXPECT_EQ(ClipboardFiles(), std::nullopt) << "no files copied";
    };
    // The row's label being renamed: the first character goes, the rest is copied as text.
    RunFromMenu('E', ID_RENAME_FILE);
    CWnd* pEdit = List().GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    typeInto(true);
    EXPECT_EQ(List().GetEditControl(), pEdit) << "the rename goes on";
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L".txt"));
    // Gives up the rename, so the character deleted in the label never reaches the file's name;
    // the last check of the test relies on it.
    input::TypeKey(VK_ESCAPE);
    Pump();
    // The search toolbar's mask box.
    TypeMask(L"*.ogg");
    typeInto(false);
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L".ogg"));
    EXPECT_TRUE(fs::exists(m_folder / "a.txt"));
}

TEST_F(ResultCommandsTest, TheCommandsWorkWhileASearchRuns) {
    SearchTheSlowServer();
    ASSERT_TRUE(ClickSearchButton(ID_START));
    // Waits until the search has reached the slow server, so the commands are tried in the middle
    // of a search and not before it has begun.
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); }));
    ASSERT_TRUE(CMainFrame::bRunning);
    // The row is added by hand, so the test does not depend on the search finding anything.
    AddFile("found.txt");
    Pump();
    SelectRows({0});
    EXPECT_EQ(MenuLineStyle('E', ID_COPY_PATH) & TBBS_DISABLED, 0);
    RunFromMenu('E', ID_COPY_PATH);
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(PathOf("found.txt")));
    EXPECT_EQ(m_boxes.Boxes().size(), 0u) << "not refused";
}

// The folder browser's question, answered by the scripted user.
class BrowseForFolderTest : public MainFrameDialogTest {
protected:
    testsupport::TempDir m_folder;
};

TEST_F(BrowseForFolderTest, AChosenFolderGivesItsPathACancelOrAVirtualItemNothing) {
    fs::create_directory(m_folder / "dest");
    ChooseFolder(m_user, WidePath(m_folder / "dest"));
    EXPECT_EQ(CBrowseForFolder().GetFolder(L"Select destination folder:").Str(), WidePath(m_folder / "dest"));

    ChooseFolder(m_user, L"");
    EXPECT_EQ(CBrowseForFolder().GetFolder(L"Select destination folder:").Str(), L"");

    // "Computer" has no path of its own: OK stays greyed, and the user can only cancel.
    m_user.WhenModal([this](HWND hDlg) {
        // Finding a control with this text shows that the prompt handed to GetFolder appears in
        // the dialog.
        EXPECT_EQ(platform::afx::ScriptedUser::FindControl(hDlg, L"Select destination folder:") != nullptr,
                  true);
        const HWND hTree = ::GetDlgItem(hDlg, platform::controls::kBrowseTreeId);
        // The first root of the tree is the home folder, and its next sibling is "Computer", which
        // is selected below.
        const auto hHome = reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        const auto hComputer = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hHome)));
        ::SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hComputer));
        // Click returns false when the button cannot be pressed. Enter is tried as well, since it
        // would otherwise press the default button.
        EXPECT_FALSE(m_user.Click(hDlg, IDOK)) << "OK is greyed on a virtual item";
        input::TypeKey(VK_RETURN);
    });
    // The next step of the scripted user, for the dialog that neither OK nor Enter has closed.
    // Both steps are registered before GetFolder is called, because that call returns only when
    // the dialog has ended.
    m_user.WhenModal([this](HWND hDlg) { m_user.Click(hDlg, IDCANCEL); });
    EXPECT_EQ(CBrowseForFolder().GetFolder(L"Select destination folder:").Str(), L"");
}

} // namespace
} // namespace resultcommandstest

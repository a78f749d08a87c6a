// The result list's file commands on the real program, after a real search of a folder of the
// test's own, worked from the menu bar by the scripted user: the files and their paths copied to
// the clipboard (once on an X server, read there by another program), moved to a folder chosen in
// the folder browser, renamed in place by typing into the row's label, deleted to the trash or for
// good, rows taken out of the list; a name that is taken is asked about and never overwritten, and
// a file that vanished after the search is told and its row stays.

#include "tests/app/ResultCommandsFixture.h"
#include "tests/program/ProgramFixture.h"
#include "tests/shell/FileOperationFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/xvfb/X11Selection.h"
#include "tests/support/xvfb/XvfbDisplay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace programtest {
namespace {

namespace fs = std::filesystem;

std::wstring WideOf(const fs::path& path) {
    return platform::text::Utf8ToWide(path.string());
}

std::string ContentOf(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of the message box's line that holds the piece; empty when none does.
std::wstring BoxLineWith(HWND hBox, const wchar_t* piece) {
    for (HWND child = ::GetWindow(hBox, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CString text;
        CWnd::FromHandle(child)->GetWindowText(text);
        if (text.Find(piece) >= 0)
            return text.Str();
    }
    return {};
}

class ProgramResultCommandsTest : public ProgramTest {
protected:
    // The files the search finds, each holding its own name.
    static constexpr const char* kFiles[] = {"one.mp3", "two.mp3", "three.mp3", "four.mp3"};

    void SetUp() override {
        for (const char* name : kFiles)
            std::ofstream(m_files / name) << name;
        std::ofstream(m_files / "notes.txt") << "not found by the mask";
        ProgramTest::SetUp();
    }

    // The user ticks the folder and searches it with the program's mask, "*.mp3".
    void Search() {
        TickFolder(m_files.Path());
        StartAndWait();
        ASSERT_EQ(List().GetItemCount(), static_cast<int>(std::size(kFiles)));
    }
    // The row whose Name cell shows the name; -1 when none does.
    int RowOf(const std::string& name) {
        for (int row = 0; row < List().GetItemCount(); ++row)
            if (Narrow(List().GetItemText(row, CMyQXVPListCtrl::kName)) == name)
                return row;
        return -1;
    }
    // The user clicks the first file's row and Ctrl-clicks the others'.
    void SelectFiles(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int row = RowOf(names[i]);
            ASSERT_GE(row, 0) << "no row shows " << names[i];
            CRect rect;
            List().GetItemRect(row, rect, LVIR_LABEL);
            List().ClientToScreen(rect);
            Wait(::GetDoubleClickTime() + 1);
            if (i > 0)
                input::PressKey(VK_CONTROL);
            input::Click(rect.CenterPoint());
            if (i > 0)
                input::ReleaseKey(VK_CONTROL);
            m_user.WaitForIdle();
        }
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (int row = 0; row < List().GetItemCount(); ++row)
            names.push_back(Narrow(List().GetItemText(row, CMyQXVPListCtrl::kName)));
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string RecordPath(const std::string& name) {
        const int row = RowOf(name);
        return row < 0 ? "<no row>" : Narrow(List().GetResultItem(row).GetPath());
    }
    // The user chooses "Rename File" and types the name over the row's label, then Enter.
    void RenameTo(const std::string& oldName, const wchar_t* newName) {
        SelectFiles({oldName});
        ASSERT_TRUE(ChooseMenuLine('E', ID_RENAME_FILE));
        CWnd* pEdit = List().GetEditControl();
        ASSERT_NE(pEdit, nullptr) << "no label edit";
        input::TypeKey(VK_END);
        m_user.PressKeys({VK_SHIFT}, VK_HOME);
        input::TypeText(newName);
        input::TypeKey(VK_RETURN);
        m_user.WaitForIdle();
    }
    // The user chooses "Delete Files", Shift held while clicking it for a delete for good.
    void DeleteFiles(bool bShift) {
        const auto pump = [this] { m_user.WaitForIdle(); };
        ASSERT_NE(apptest::OpenMenuWithKeys('E', pump), nullptr);
        if (bShift)
            input::PressKey(VK_SHIFT);
        EXPECT_TRUE(apptest::ClickMenuLine(ID_DELETE_FILES, pump));
        if (bShift)
            input::ReleaseKey(VK_SHIFT);
        m_user.WaitForIdle();
    }
    std::string Path(const std::string& name) const { return (m_files / name).string(); }

    testsupport::TempDir m_files;
    testsupport::TempDir m_data;
    shelltest::ScopedVariable m_dataHome{"XDG_DATA_HOME", m_data.Path().string()};
};

TEST_F(ProgramResultCommandsTest, CopyFilesAndCopyPathPutTheSelectedFilesOnTheClipboard) {
    Search();
    resultcommandstest::ClearClipboard();
    SelectFiles({"one.mp3", "three.mp3"});
    ASSERT_TRUE(ChooseMenuLine('E', ID_COPY_FILES));
    const auto dropped = resultcommandstest::ClipboardFiles();
    ASSERT_TRUE(dropped.has_value());
    EXPECT_TRUE(dropped->wide);
    std::vector<std::string> files;
    for (const std::wstring& file : dropped->files)
        files.push_back(platform::text::WideToUtf8(file));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{Path("one.mp3"), Path("three.mp3")}));

    SelectFiles({"two.mp3"});
    ASSERT_TRUE(ChooseMenuLine('E', ID_COPY_PATH));
    EXPECT_EQ(resultcommandstest::ClipboardText(), std::optional<std::wstring>(WideOf(Path("two.mp3"))));
}

TEST_F(ProgramResultCommandsTest, AFileThatVanishedAfterTheSearchIsToldAndItsRowStays) {
    Search();
    fs::remove(m_files / "two.mp3");
    resultcommandstest::ClearClipboard();
    SelectFiles({"one.mp3", "two.mp3"});
    std::wstring told;
    m_user.WhenModal([&](HWND hBox) {
        told = BoxLineWith(hBox, L"no longer there");
        m_user.Click(hBox, IDOK);
    });
    ASSERT_TRUE(ChooseMenuLine('E', ID_COPY_FILES));
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "the user was told nothing";
    EXPECT_EQ(told,
              L"This entry was not copied:\n\n" + WideOf(Path("two.mp3")) + L": It is no longer there.");
    const auto dropped = resultcommandstest::ClipboardFiles();
    ASSERT_TRUE(dropped.has_value());
    EXPECT_EQ(dropped->files, std::vector<std::wstring>{WideOf(Path("one.mp3"))});
    EXPECT_GE(RowOf("two.mp3"), 0);
}

TEST_F(ProgramResultCommandsTest, MoveToAsksAboutATakenNameAndTheRowsShowWhereTheFilesWent) {
    testsupport::TempDir destination;
    std::ofstream(destination / "two.mp3") << "already there";
    Search();
    SelectFiles({"one.mp3", "two.mp3"});
    resultcommandstest::ChooseFolder(m_user, WideOf(destination.Path()));
    std::wstring asked;
    m_user.WhenModal([&](HWND hBox) {
        asked = BoxLineWith(hBox, L"already exists");
        m_user.Click(hBox, IDYES);
    });
    ASSERT_TRUE(ChooseMenuLine('E', ID_MOVE_TO));
    EXPECT_EQ(m_user.PendingSteps(), 0u);

    EXPECT_EQ(asked.rfind(L"A file named 'two.mp3' already exists in " + WideOf(destination.Path()), 0), 0u)
        << platform::text::WideToUtf8(asked);
    EXPECT_EQ(ContentOf(destination / "two.mp3"), "already there");
    EXPECT_EQ(ContentOf(destination / "two (2).mp3"), "two.mp3");
    EXPECT_EQ(ContentOf(destination / "one.mp3"), "one.mp3");
    EXPECT_FALSE(fs::exists(m_files / "one.mp3"));
    EXPECT_EQ(RecordPath("one.mp3"), (destination / "one.mp3").string());
    EXPECT_EQ(RecordPath("two (2).mp3"), (destination / "two (2).mp3").string());
    EXPECT_EQ(Narrow(List().GetItemText(RowOf("two (2).mp3"), CMyQXVPListCtrl::kPath)),
              destination.Path().string());
    EXPECT_EQ(RecordPath("three.mp3"), Path("three.mp3")) << "a row not selected stays as it was";
}

TEST_F(ProgramResultCommandsTest, RenameFileTakesTheTypedNameAndAsksAboutATakenOne) {
    Search();
    RenameTo("one.mp3", L"first.mp3");
    EXPECT_EQ(ContentOf(m_files / "first.mp3"), "one.mp3");
    EXPECT_FALSE(fs::exists(m_files / "one.mp3"));
    EXPECT_EQ(RecordPath("first.mp3"), Path("first.mp3"));

    // Onto a taken name: No changes nothing, Yes takes the first free numbered name.
    m_user.Answer(IDNO);
    RenameTo("two.mp3", L"three.mp3");
    EXPECT_EQ(ContentOf(m_files / "two.mp3"), "two.mp3");
    EXPECT_EQ(ContentOf(m_files / "three.mp3"), "three.mp3");
    EXPECT_EQ(RecordPath("two.mp3"), Path("two.mp3"));

    m_user.Answer(IDYES);
    RenameTo("two.mp3", L"three.mp3");
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "not asked";
    EXPECT_EQ(ContentOf(m_files / "three.mp3"), "three.mp3");
    EXPECT_EQ(ContentOf(m_files / "three (2).mp3"), "two.mp3");
    EXPECT_EQ(RecordPath("three (2).mp3"), Path("three (2).mp3"));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"first.mp3", "four.mp3", "three (2).mp3", "three.mp3"}));
}

TEST_F(ProgramResultCommandsTest, DeleteFilesGoesToTheTrashOrForGoodAndDeleteItemsLeavesTheFiles) {
    Search();
    SelectFiles({"one.mp3", "two.mp3"});
    m_user.Answer(IDYES);
    DeleteFiles(false);
    EXPECT_TRUE(fs::exists(m_data / "Trash" / "files" / "one.mp3"));
    EXPECT_TRUE(fs::exists(m_data / "Trash" / "files" / "two.mp3"));
    EXPECT_FALSE(fs::exists(m_files / "one.mp3"));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"four.mp3", "three.mp3"}));

    SelectFiles({"three.mp3"});
    m_user.Answer(IDYES);
    DeleteFiles(true);
    EXPECT_FALSE(fs::exists(m_files / "three.mp3"));
    EXPECT_FALSE(fs::exists(m_data / "Trash" / "files" / "three.mp3")) << "deleted for good";
    EXPECT_EQ(RowNames(), std::vector<std::string>{"four.mp3"});

    SelectFiles({"four.mp3"});
    ASSERT_TRUE(ChooseMenuLine('E', ID_DELETE_ITEMS_FROM_LIST));
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(ContentOf(m_files / "four.mp3"), "four.mp3");
    EXPECT_EQ(m_user.PendingSteps(), 0u);
}

// Once on an X server of the test's own: the files copied are there for other programs as a list
// of file URIs.
class ProgramX11ClipboardTest : public ProgramResultCommandsTest {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty())
            GTEST_SKIP() << "Xvfb is not installed; the X11 clipboard is not tested";
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
        ProgramResultCommandsTest::SetUp();
    }
    void TearDown() override {
        if (m_x == nullptr)
            return;
        ProgramResultCommandsTest::TearDown();
        m_x.reset();
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
};

TEST_F(ProgramX11ClipboardTest, CopiedFilesReachAnotherProgramAsFileUris) {
    std::ofstream(m_files / "with space.mp3") << "x";
    TickFolder(m_files.Path());
    StartAndWait();
    SelectFiles({"one.mp3", "with space.mp3"});
    ASSERT_TRUE(ChooseMenuLine('E', ID_COPY_FILES));
    const auto uris = displaytest::ReadClipboard(m_x->Probe(), "text/uri-list");
    ASSERT_TRUE(uris.has_value()) << "the program offers no file list";
    const std::string folder = "file://" + m_files.Path().string() + "/";
    const bool oneFirst = RowOf("one.mp3") < RowOf("with space.mp3");
    const std::string one = folder + "one.mp3\r\n", spaced = folder + "with%20space.mp3\r\n";
    EXPECT_EQ(*uris, oneFirst ? one + spaced : spaced + one);
}

} // namespace
} // namespace programtest

// The open and save dialog driven by a scripted user over a temporary folder: entering folders,
// typed names and paths, file types and extensions, the overwrite question and the errors it
// shows in itself; and a screenshot in build/file-dialog.png.

#include "platform/controls/FileDialog.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/MessageBox.h"
#include "tests/controls/ScriptedUser.h"
#include "tests/support/TempDir.h"

#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>

namespace controlstest {
namespace {

using namespace platform::controls;
using platform::user::input::Click;
using platform::user::input::DoubleClick;
using platform::user::input::PressKey;
using platform::user::input::ReleaseKey;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// Drives the common open and save dialogs over a small temporary folder tree and checks what they
// show, ask and return. A test fills m_ofn, queues steps with Then, Mnemonic and TypeName, and
// calls GetOpenFileNameW or GetSaveFileNameW last, because that call is modal: the queued steps
// run inside it and receive the dialog's window. The message box hook answers the overwrite
// question from m_answers and records its text in m_questions, so no real box waits for a click.
// m_ofn and m_path carry over from one call to the next within a test, so one call's results are
// the next one's starting state.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir / "docs");
        // Stays empty: a later test expects no rows in it and deletes it with a plain remove,
        // which would fail on a folder with contents.
        std::filesystem::create_directories(m_dir / "music");
        // The extensions differ so that a filter shows a distinct subset. There is no .m3u file,
        // which is why the save test's first filter lists the folders alone.
        for (const char* file : {"docs/notes.txt", "docs/readme.md", "b.txt", "a.ovp"}) {
            std::ofstream(m_dir / file) << "some text";
        }
        m_ofn.lStructSize = sizeof(m_ofn);
        m_ofn.hwndOwner = m_user.Owner();
        m_ofn.lpstrFile = m_path;
        m_ofn.nMaxFile = MAX_PATH;
        // The structure holds a bare pointer, so m_folder has to keep its buffer for as long as
        // the dialogs run; being a const member, it does.
        m_ofn.lpstrInitialDir = m_folder.c_str();
        m_previousAnswerer = SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
            m_questions.push_back(std::wstring(caption) + L": " + text);
            EXPECT_EQ(type, MB_YESNO | MB_ICONWARNING);
            // A question the test did not plan for is answered with No, so nothing gets replaced,
            // and the extra entry in m_questions shows that it was asked.
            if (m_answers.empty()) {
                return IDNO;
            }
            const int answer = m_answers.front();
            m_answers.erase(m_answers.begin());
            return answer;
        });
    }
    // The installed hook captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override { SetMessageBoxHook(std::move(m_previousAnswerer)); }

    std::wstring In(const std::wstring& name) const { return m_folder + L"/" + name; }

    // The user's hand on the list: the row that shows the name.
    static POINT RowPoint(HWND dialog, const wchar_t* name) {
        const HWND list = GetDlgItem(dialog, kFileListId);
        LVFINDINFOW find{};
        find.flags = LVFI_STRING;
        find.psz = name;
        // Starting at -1 makes the search begin before the first row, so row 0 can match too. A
        // result of -1 means no match.
        const auto row =
            SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
        EXPECT_GE(row, 0) << "no row shows " << std::string(name, name + wcslen(name));
        RECT r{};
        // LVM_GETITEMRECT reads the kind of rectangle wanted from left and then overwrites the
        // whole structure, so this has to be set before the call.
        r.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        // Ten pixels inside the label and halfway down the row: a label with top 20 and bottom 36
        // is hit at y = 28.
        return ScriptedUser::ScreenPoint(list, POINT{r.left + 10, (r.top + r.bottom) / 2});
    }
    static std::vector<std::wstring> Rows(HWND dialog) {
        const HWND list = GetDlgItem(dialog, kFileListId);
        std::vector<std::wstring> rows;
        const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            wchar_t text[MAX_PATH] = {};
            LVITEMW item{};
            // The control copies the row's text into this buffer. The zeroed iSubItem asks for the
            // first column, the name.
            item.pszText = text;
            item.cchTextMax = MAX_PATH;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            rows.emplace_back(text);
        }
        return rows;
    }
    static std::wstring LookIn(HWND dialog) {
        wchar_t text[MAX_PATH] = {};
        const HWND combo = GetDlgItem(dialog, kFileLookInId);
        // The selected index from the inner call picks the text to read. That text keeps the
        // leading spaces that indent the entry.
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(SendMessageW(combo, CB_GETCURSEL, 0, 0)),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Keys go to the focus as it is when they are typed, so a key that moves the focus ends a step.
    void Mnemonic(BYTE key) {
        // Alt goes down, the letter is typed and Alt comes up within one step, so the dialog sees
        // a complete mnemonic before the next step types anything.
        m_user.Then([key](HWND) {
            PressKey(VK_MENU);
            TypeKey(key);
            ReleaseKey(VK_MENU);
        });
    }
    void TypeName(const wchar_t* name) {
        Mnemonic('N');
        // The name is copied into the step, since the step runs later: one caller passes c_str()
        // of a temporary that is gone by the time the dialog opens.
        m_user.Then([text = std::wstring(name)](HWND) {
            TypeText(text.c_str());
            TypeKey(VK_RETURN);
        });
    }
    void Then(ScriptedUser::Step step) { m_user.Then(std::move(step)); }

    testsupport::TempDir m_dir;
    // Initialised from m_dir, so it must stay declared after it.
    const std::wstring m_folder = m_dir.Path().wstring();
    ScriptedUser m_user;
    wchar_t m_path[MAX_PATH] = {};
    OPENFILENAMEW m_ofn{};
    std::vector<std::wstring> m_questions;
    std::vector<int> m_answers; // IDYES or IDNO, one a question
    MessageBoxHook m_previousAnswerer;
};

TEST_F(FileDialogTest, SaveAddsTheChosenTypesExtensionAndAsksBeforeReplacing) {
    m_ofn.lpstrFilter = L"Mp3 List (*.m3u)\0*.m3u\0Text File (*.txt)\0*.txt\0\0";
    m_ofn.lpstrDefExt = L"*.txt";
    m_ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // The same name is tried twice in one dialog: No to the first question keeps it open, Yes to
    // the second ends it.
    m_answers = {IDNO, IDYES};
    Then([&](HWND dialog) {
        EXPECT_EQ(ScriptedUser::TextOf(dialog), L"Save As");
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"docs", L"music"})) << "no lists in the folder";
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kFileReadOnlyId)));
    });
    Mnemonic('T');
    Then([](HWND) { TypeKey(VK_DOWN); }); // Text File
    Then([&](HWND dialog) {
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"docs", L"music", L"b.txt"}));
    });
    // Has no extension of its own, so the chosen type turns it into b.txt, which SetUp created;
    // that is what brings up the question.
    TypeName(L"b");
    Then([&](HWND dialog) {
        EXPECT_EQ(m_questions, (std::vector<std::wstring>{L"Save As: " + In(L"b.txt") +
                                                          L" already exists.\nDo you want to replace it?"}));
        EXPECT_TRUE(IsWindow(dialog)) << "the user said no: the dialog stays";
        // The name is still in the field, so Enter alone repeats the save and uses up the
        // remaining IDYES.
        TypeKey(VK_RETURN);
    });

    ASSERT_TRUE(GetSaveFileNameW(&m_ofn));
    EXPECT_EQ(m_questions.size(), 2u);
    EXPECT_EQ(std::wstring(m_path), In(L"b.txt"));
    // The index counts filter pairs from 1 and is written back, so 2 stands for the text type the
    // user picked.
    EXPECT_EQ(m_ofn.nFilterIndex, 2u);
    // Both offsets are character positions in m_path. For /tmp/x/b.txt the file offset would be 7
    // and the extension offset 9, just after the dot.
    EXPECT_EQ(m_path + m_ofn.nFileOffset, std::wstring(L"b.txt"));
    EXPECT_EQ(m_path + m_ofn.nFileExtension, std::wstring(L"txt"));

    // A new name of the first type takes that type's extension, without a question.
    m_ofn.nFilterIndex = 1;
    // The index had to go back to 1 first, because the previous call left 2 there and the name
    // would have become list.txt.
    TypeName(L"list");
    ASSERT_TRUE(GetSaveFileNameW(&m_ofn));
    EXPECT_EQ(std::wstring(m_path), In(L"list.m3u"));
    // m_answers is empty by now, so a third question would have been answered No as well as
    // counted here.
    EXPECT_EQ(m_questions.size(), 2u);

    TypeName(L"plain."); // a final dot keeps the name bare
    ASSERT_TRUE(GetSaveFileNameW(&m_ofn));
    EXPECT_EQ(std::wstring(m_path), In(L"plain"));
}

TEST_F(FileDialogTest, OpenEntersFoldersAndWantsAFileThatExists) {
    m_ofn.lpstrFilter = L"Text (*.txt)\0*.txt\0All files\0*.*\0\0";
    m_ofn.lpstrDefExt = L"txt";
    m_ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    Then([&](HWND dialog) {
        EXPECT_EQ(ScriptedUser::TextOf(dialog), L"Open");
        DoubleClick(RowPoint(dialog, L"docs"));
    });
    Then([&](HWND dialog) {
        // readme.md lies in the same folder but does not match the *.txt filter.
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"notes.txt"}));
        // One level for each slash in the folder's path plus one for docs: /tmp/x has two slashes,
        // so docs is at depth 3 and gets six spaces.
        const auto depth = static_cast<size_t>(std::count(m_folder.begin(), m_folder.end(), L'/')) + 1;
        EXPECT_EQ(LookIn(dialog), std::wstring(2 * depth, L' ') + L"docs") << "indented by its depth";
    });
    // The message below shows that the default extension is added before the file is looked for,
    // and that the name is taken relative to docs, the folder now shown.
    TypeName(L"missing");
    Then([&](HWND dialog) {
        EXPECT_EQ(ScriptedUser::ItemText(dialog, kFileMessageId),
                  L"The file \"" + In(L"docs/missing.txt") + L"\" does not exist.");
    });
    // When the folder part is what is missing, the message names that folder and not the file.
    TypeName(L"nowhere/notes.txt");
    Then([&](HWND dialog) {
        EXPECT_EQ(ScriptedUser::ItemText(dialog, kFileMessageId),
                  L"The folder \"" + In(L"docs/nowhere") + L"\" does not exist.");
        Click(RowPoint(dialog, L"notes.txt"));
    });
    Then([&](HWND dialog) {
        EXPECT_EQ(ScriptedUser::ItemText(dialog, kFileNameId), L"notes.txt")
            << "a file picked goes into the name";
    });
    TypeName(L"notes"); // the default extension finds it

    ASSERT_TRUE(GetOpenFileNameW(&m_ofn));
    EXPECT_EQ(std::wstring(m_path), In(L"docs/notes.txt"));
}

TEST_F(FileDialogTest, TheUserMovesAboutByTypedPathsKeysAndTheUpButton) {
    m_ofn.Flags = OFN_HIDEREADONLY;
    // A trailing slash on a folder's name enters it, and the name field is then expected to be
    // empty.
    TypeName(L"docs/");
    Then([&](HWND dialog) {
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"notes.txt", L"readme.md"}))
            << "no filter: every file";
        EXPECT_EQ(ScriptedUser::ItemText(dialog, kFileNameId), L"");
    });
    // A typed pattern does not end the dialog; it becomes the filter of the list.
    TypeName(L"*.md");
    Then([&](HWND dialog) {
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"readme.md"}));
        // The click also moves the focus into the list, where Backspace means one level up; in the
        // name field it would delete a character.
        Click(RowPoint(dialog, L"readme.md"));
    });
    Then([](HWND) { TypeKey(VK_BACK); }); // in the list: one level up
    Then([&](HWND dialog) {
        // The typed *.md is still in force after going up, which is why b.txt and a.ovp are not
        // among the rows.
        EXPECT_EQ(Rows(dialog), (std::vector<std::wstring>{L"docs", L"music"}));
        Click(ScriptedUser::CentreOf(GetDlgItem(dialog, kFileUpId)));
    });
    Then([&](HWND dialog) {
        const auto rows = Rows(dialog);
        // The parent folder may hold other entries besides this one, so the check is for
        // membership and not for the whole list.
        EXPECT_NE(std::find(rows.begin(), rows.end(), m_dir.Path().filename().wstring()), rows.end());
    });
    TypeName((m_folder + L"/music").c_str());
    Then([&](HWND dialog) { EXPECT_TRUE(Rows(dialog).empty()); });
    TypeName(L"..");
    Then([&](HWND dialog) {
        // A folder gone since it was listed cannot be entered: the dialog says why and stays.
        std::filesystem::remove(m_dir / "music");
        DoubleClick(RowPoint(dialog, L"music"));
    });
    Then([&](HWND dialog) {
        EXPECT_EQ(ScriptedUser::ItemText(dialog, kFileMessageId),
                  L"Cannot read the folder \"" + In(L"music") +
                      L"\": The system cannot find the path specified.");
        // The two rows are docs and music: the listing from before the failed attempt stays,
        // including the folder that no longer exists.
        EXPECT_EQ(Rows(dialog).size(), 2u) << "still the folder it was in";
        TypeKey(VK_ESCAPE);
    });

    EXPECT_FALSE(GetOpenFileNameW(&m_ofn));
    EXPECT_EQ(m_path[0], L'\0');
    // A dialog that closed early would return FALSE too, so this confirms that the script ran to
    // its end.
    EXPECT_TRUE(m_user.Finished());
}

TEST_F(FileDialogTest, ReadOnlyChoiceAndAPathTooLongForTheCallersBuffer) {
    m_ofn.Flags = OFN_FILEMUSTEXIST;
    m_ofn.nMaxFile = static_cast<DWORD>(In(L"b.txt").size()); // one short: no room for the terminator
    Then([&](HWND dialog) { EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kFileReadOnlyId))); });
    Mnemonic('R');
    TypeName(L"b.txt");
    Then([&](HWND dialog) {
        // The number is read from m_ofn while the step runs, so this comparison has to come before
        // nMaxFile is raised below.
        EXPECT_EQ(ScriptedUser::ItemText(dialog, kFileMessageId), L"The path is longer than the " +
                                                                      std::to_wstring(m_ofn.nMaxFile) +
                                                                      L" characters this program takes.");
        // The dialog is expected to look at the caller's structure again on the next attempt, so
        // the same name now fits.
        m_ofn.nMaxFile = MAX_PATH;
        TypeKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameW(&m_ofn));
    EXPECT_EQ(std::wstring(m_path), In(L"b.txt"));
    EXPECT_EQ(m_ofn.Flags & OFN_READONLY, OFN_READONLY);
}

TEST_F(FileDialogTest, Screenshot) {
    m_ofn.lpstrFilter = L"Orvane search parameters (*.ovp)\0*.ovp\0All files (*.*)\0*.*\0\0";
    m_ofn.lpstrDefExt = L"*.ovp";
    m_ofn.Flags = OFN_OVERWRITEPROMPT;
    Mnemonic('T');
    // Moves on to the second type, all files; under *.ovp there would be no b.txt row to click.
    Then([](HWND) { TypeKey(VK_DOWN); });
    Then([&](HWND dialog) { Click(RowPoint(dialog, L"b.txt")); });
    Then([&](HWND dialog) {
        ScriptedUser::SaveScreenshot(dialog, "file-dialog.png");
        TypeKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetSaveFileNameW(&m_ofn));
}

} // namespace
} // namespace controlstest

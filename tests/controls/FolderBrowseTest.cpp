// The folder-browse dialog driven by a scripted user: the callback's selection, opening folders,
// virtual items, the item lists it hands back; and a screenshot in build/folder-browse.png.

#include "platform/controls/CommCtrl.h"
#include "platform/controls/FolderBrowseDialog.h"
#include "tests/controls/ScriptedUser.h"
#include "tests/support/TempDir.h"

#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace controlstest {
namespace {

using namespace platform::controls;
using platform::user::input::Click;
using platform::user::input::TypeKey;

// Checks the folder-browse dialog over a temporary tree: what it selects, shows and hands back. A
// test fills m_info, queues steps on m_user and then calls SHBrowseForFolderW, which is modal and
// runs those steps before it returns. The static helpers read the dialog's tree control through
// messages. A successful call returns an item list that the caller owns, so the tests pass it to
// PathAndFree, which reads the path and releases the list.
class FolderBrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // rock is created before jazz, while the test expects jazz first, so the expected order
        // cannot come from creation order.
        std::filesystem::create_directories(m_dir / "music" / "rock");
        std::filesystem::create_directories(m_dir / "music" / "jazz");
        std::ofstream(m_dir / "music" / "list.m3u") << "a file, not a folder";
        m_info.hwndOwner = m_user.Owner();
        m_info.pszDisplayName = m_name;
        m_info.lpszTitle = L"Select destination folder:";
    }

    static HWND Tree(HWND dialog) { return GetDlgItem(dialog, kBrowseTreeId); }
    static HTREEITEM Caret(HWND dialog) {
        return reinterpret_cast<HTREEITEM>(SendMessageW(Tree(dialog), TVM_GETNEXTITEM, TVGN_CARET, 0));
    }
    static std::wstring TextOf(HWND dialog, HTREEITEM item) {
        wchar_t text[MAX_PATH] = {};
        TVITEMW data{};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        // The tree copies the label into this buffer, up to cchTextMax characters with the
        // terminator.
        data.pszText = text;
        data.cchTextMax = MAX_PATH;
        SendMessageW(Tree(dialog), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        return text;
    }
    static std::vector<std::wstring> Children(HWND dialog, HTREEITEM item) {
        std::vector<std::wstring> names;
        // Goes to the first child and then from sibling to sibling until the tree returns null; an
        // item without children gives an empty vector.
        for (auto child = reinterpret_cast<HTREEITEM>(
                 SendMessageW(Tree(dialog), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
             child != nullptr;
             child = reinterpret_cast<HTREEITEM>(
                 SendMessageW(Tree(dialog), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)))) {
            names.push_back(TextOf(dialog, child));
        }
        return names;
    }
    static POINT ItemPoint(HWND dialog, HTREEITEM item) {
        RECT r{};
        std::memcpy(&r, &item, sizeof(item)); // the item goes in, its rectangle comes out
        // TRUE asks for the rectangle of the label alone, so a point four pixels from its left
        // edge lands on the text and not on the indent or button.
        SendMessageW(Tree(dialog), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        return ScriptedUser::ScreenPoint(Tree(dialog), POINT{r.left + 4, (r.top + r.bottom) / 2});
    }
    // Takes the list the dialog handed back and frees it as callers do.
    static std::optional<std::wstring> PathAndFree(PIDLIST_ABSOLUTE pidl) {
        wchar_t path[MAX_PATH];
        // The path has to be read before the list is freed below.
        const BOOL found = SHGetPathFromIDListW(pidl, path);
        IMalloc* allocator = nullptr;
        EXPECT_EQ(SHGetMalloc(&allocator), S_OK);
        allocator->Free(pidl);
        allocator->Release();
        // An item with no place in the file system gives no path, which becomes nullopt and stays
        // distinct from an empty string.
        return found ? std::optional<std::wstring>(path) : std::nullopt;
    }

    // Selects the folder when the dialog is up, as a caller with a starting folder does.
    static int StartAt(HWND hwnd, UINT message, LPARAM, LPARAM data) {
        if (message == BFFM_INITIALIZED) {
            // TRUE says that data is a path string and not an item list. The value is what the
            // caller put into lParam.
            SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
        }
        return 0;
    }

    testsupport::TempDir m_dir;
    ScriptedUser m_user;
    wchar_t m_name[MAX_PATH] = {};
    BROWSEINFOW m_info{};
};

TEST_F(FolderBrowseTest, TheCallbacksFolderIsSelectedAndTheUserPicksAnotherWithTheKeys) {
    // lParam carries just a pointer into this string, so it must outlive the SHBrowseForFolderW
    // call.
    const std::wstring music = (m_dir / "music").wstring();
    m_info.ulFlags = BIF_RETURNONLYFSDIRS;
    m_info.lpfn = &FolderBrowseTest::StartAt;
    m_info.lParam = reinterpret_cast<LPARAM>(music.c_str());
    m_user.Then([&](HWND dialog) {
        EXPECT_EQ(ScriptedUser::ItemText(dialog, kBrowseTitleId), L"Select destination folder:");
        const HTREEITEM selected = Caret(dialog);
        EXPECT_EQ(TextOf(dialog, selected), L"music");
        // The branch is opened first so that its folders are in the tree, both for the check below
        // and for the Down keys to reach.
        SendMessageW(Tree(dialog), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(selected));
        EXPECT_EQ(Children(dialog, selected), (std::vector<std::wstring>{L"jazz", L"rock"}))
            << "folders only";
        // Clicking the item already selected puts the keyboard focus on the tree, so the Down keys
        // start from music.
        Click(ItemPoint(dialog, selected));
        TypeKey(VK_DOWN); // jazz
        TypeKey(VK_DOWN); // rock
    });
    m_user.Then([&](HWND) { TypeKey(VK_RETURN); });

    const PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&m_info);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(PathAndFree(chosen), (m_dir / "music" / "rock").wstring());
    // The display name is the folder's own name, not its path.
    EXPECT_EQ(std::wstring(m_name), L"rock");
}

TEST_F(FolderBrowseTest, VirtualItemsHaveNoPathAndMayBeRefused) {
    m_info.ulFlags = BIF_RETURNONLYFSDIRS;
    m_user.Then([&](HWND dialog) {
        // Computer is a top-level item of the tree, the next sibling of the first one.
        const auto computer = reinterpret_cast<HTREEITEM>(
            SendMessageW(Tree(dialog), TVM_GETNEXTITEM, TVGN_NEXT,
                         SendMessageW(Tree(dialog), TVM_GETNEXTITEM, TVGN_ROOT, 0)));
        EXPECT_EQ(TextOf(dialog, computer), L"Computer");
        EXPECT_EQ(Children(dialog, computer).front(), L"/") << "the drives, the root first";
        Click(ItemPoint(dialog, computer));
    });
    m_user.Then([&](HWND dialog) {
        // BIF_RETURNONLYFSDIRS makes the dialog disable OK while a virtual item is selected, so
        // the step can leave only by cancelling.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "no file-system path";
        TypeKey(VK_ESCAPE);
    });
    EXPECT_EQ(SHBrowseForFolderW(&m_info), nullptr);

    // Without the flag the virtual item is chosen, and has no path.
    m_info.ulFlags = 0;
    // No callback sets a selection here, so one Down from the first item is enough to arrive at
    // Computer.
    m_user.Then([&](HWND) { TypeKey(VK_DOWN); });
    m_user.Then([&](HWND dialog) {
        EXPECT_EQ(TextOf(dialog, Caret(dialog)), L"Computer");
        TypeKey(VK_RETURN);
    });
    const PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&m_info);
    ASSERT_NE(chosen, nullptr);
    // The call succeeded with a list of its own, so a missing path must not be taken for a
    // cancelled dialog.
    EXPECT_EQ(PathAndFree(chosen), std::nullopt);
    EXPECT_EQ(std::wstring(m_name), L"Computer");
}

TEST_F(FolderBrowseTest, Screenshot) {
    // Starting at the inner folder gives a picture with a nested item selected.
    const std::wstring rock = (m_dir / "music" / "rock").wstring();
    m_info.lpfn = &FolderBrowseTest::StartAt;
    m_info.lParam = reinterpret_cast<LPARAM>(rock.c_str());
    m_user.Then([&](HWND dialog) {
        ScriptedUser::SaveScreenshot(dialog, "folder-browse.png");
        TypeKey(VK_ESCAPE);
    });
    EXPECT_EQ(SHBrowseForFolderW(&m_info), nullptr);
}

} // namespace
} // namespace controlstest

// The saved-menu store: a bar's layout kept for a menu handle in a nameless temporary file of the
// user's temporary folder, read back into another bar, and gone with the menu or the program, even
// a killed one; a store that starts deletes what programs no longer running left there. The bars
// here keep their buttons in a stored form of their own, so the store is tested apart from the
// toolbar's.

#include "ui/toolbars/MenuHash.h"
#include "platform/base/ArchiveException.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stores its buttons as a count and the buttons with their classes; notes whether the store was
// active while it did. A damaged bar stores a count larger than what follows.
class StoredBar : public CQXVPToolBar {
public:
    void Serialize(CArchive& ar) override {
        m_bSawActive = MenuHashInstance().IsActive();
        if (ar.IsStoring()) {
            ar << static_cast<DWORD>(GetCount() + (m_bDamaged ? 1 : 0));
            for (int i = 0; i < GetCount(); ++i)
                ar << static_cast<const CObject*>(GetButton(i));
            return;
        }
        RemoveAllButtons();
        DWORD nCount = 0;
        ar >> nCount;
        for (DWORD i = 0; i < nCount; ++i) {
            CObject* pObject = nullptr;
            ar >> pObject;
            InsertButton(std::unique_ptr<CQXVPToolbarButton>(static_cast<CQXVPToolbarButton*>(pObject)));
        }
    }

    struct Item {
        UINT id;
        std::wstring text;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> Items() const {
        std::vector<Item> items;
        for (int i = 0; i < GetCount(); ++i)
            items.push_back({GetButton(i)->m_nID, std::wstring(GetButton(i)->m_strText)});
        return items;
    }

    BOOL m_bSawActive = FALSE;
    BOOL m_bDamaged = FALSE;
};

void Fill(StoredBar& bar, std::initializer_list<StoredBar::Item> items) {
    for (const auto& item : items)
        bar.InsertButton(std::make_unique<CQXVPToolbarButton>(item.id, -1, item.text.c_str()));
}

// A temporary folder of the test's own, made the user's temporary folder while the test runs.
class MenuHashTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("orvane-menuhash-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        const char* tmpdir = std::getenv("TMPDIR");
        m_oldTmpdir = tmpdir != nullptr ? std::optional<std::string>(tmpdir) : std::nullopt;
        ::setenv("TMPDIR", m_folder.c_str(), 1);
    }
    void TearDown() override {
        MenuHashInstance().CleanUp();
        if (m_oldTmpdir)
            ::setenv("TMPDIR", m_oldTmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        fs::remove_all(m_folder);
    }

    // The saved-menu files in the temporary folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path m_folder;
    std::optional<std::string> m_oldTmpdir;
    const HMENU m_hMenu = reinterpret_cast<HMENU>(0x4501);
    const HMENU m_hOtherMenu = reinterpret_cast<HMENU>(0x4502);
};

TEST_F(MenuHashTest, ALayoutComesBackAndGoesWithTheMenuWithoutANameInTheFolder) {
    CMenuHash& store = MenuHashInstance();
    StoredBar saved;
    Fill(saved, {{100, L"&Open"}, {0, L""}, {200, L"&Save"}});
    ASSERT_TRUE(store.SaveMenuBar(m_hMenu, &saved));
    EXPECT_TRUE(saved.m_bSawActive);
    EXPECT_FALSE(store.IsActive());
    EXPECT_EQ(Files(), std::vector<std::string>{});

    // Saved again, and the empty bar that keeps the earlier layout.
    saved.RemoveButton(1);
    ASSERT_TRUE(store.SaveMenuBar(m_hMenu, &saved));
    StoredBar empty;
    EXPECT_FALSE(store.SaveMenuBar(m_hMenu, &empty));

    StoredBar loaded;
    Fill(loaded, {{900, L"built-in"}});
    ASSERT_TRUE(store.LoadMenuBar(m_hMenu, &loaded));
    EXPECT_TRUE(loaded.m_bSawActive);
    EXPECT_EQ(loaded.Items(), (std::vector<StoredBar::Item>{{100, L"&Open"}, {200, L"&Save"}}));
    // Read twice, the same layout.
    ASSERT_TRUE(store.LoadMenuBar(m_hMenu, &loaded));
    EXPECT_EQ(loaded.GetCount(), 2);

    ASSERT_TRUE(store.SaveMenuBar(m_hOtherMenu, &saved));
    EXPECT_TRUE(store.RemoveMenu(m_hMenu));
    EXPECT_FALSE(store.RemoveMenu(m_hMenu));
    EXPECT_FALSE(store.LoadMenuBar(m_hMenu, &loaded));
    ASSERT_TRUE(store.LoadMenuBar(m_hOtherMenu, &loaded));
    EXPECT_EQ(loaded.GetCount(), 2);
    store.CleanUp();
    EXPECT_FALSE(store.LoadMenuBar(m_hOtherMenu, &loaded));
    EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(MenuHashTest, AProgramKilledWithMenusKeptLeavesNoFile) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program keeps two menus' layouts and is killed before its clean-up.
        StoredBar bar;
        Fill(bar, {{100, L"&Open"}});
        const bool saved = MenuHashInstance().SaveMenuBar(m_hMenu, &bar) &&
                           MenuHashInstance().SaveMenuBar(m_hOtherMenu, &bar);
        if (!saved)
            ::_exit(1);
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program could not keep its menus: exit " << WEXITSTATUS(status);
    EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(MenuHashTest, AStartingStoreDeletesWhatEndedProgramsLeftAndNothingElse) {
    // A process that has ended: its id names no process now.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string endedId = std::to_string(ended);
    const std::string ownId = std::to_string(::getpid());
    const std::vector<std::string> kept = {
        "QXV" + ownId + "-a1B2c3.tmp",   // this program's, which runs
        "QXV1-a1B2c3.tmp",               // a running process's
        "QXV1A2B.tmp",                   // a name that does not tell its process
        "QXV" + endedId + "-a1B2c3.txt", // another program's, by its ending
        "ABC" + endedId + "-a1B2c3.tmp", // another program's, by its prefix
        "QXV" + endedId + "-a1B2.tmp",   // another program's, by its form
    };
    for (const std::string& name : kept)
        std::ofstream(m_folder / name) << "kept";
    std::ofstream(m_folder / ("QXV" + endedId + "-a1B2c3.tmp")) << "left";
    fs::create_directory(m_folder / ("QXV" + endedId + "-d1R2c3.tmp"));

    CMenuHash store;
    std::vector<std::string> expected = kept;
    expected.push_back("QXV" + endedId + "-d1R2c3.tmp");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> files = Files();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, expected);
}

TEST_F(MenuHashTest, ALayoutThatCannotBeKeptOrReadLeavesTheEarlierLayoutAndTheBarAsTheyWere) {
    CMenuHash& store = MenuHashInstance();
    StoredBar saved;
    Fill(saved, {{100, L"&Open"}});
    ASSERT_TRUE(store.SaveMenuBar(m_hMenu, &saved));

    // No temporary folder: the new layout cannot be kept, and the earlier one stays.
    ::setenv("TMPDIR", (m_folder / "missing").c_str(), 1);
    StoredBar changed;
    Fill(changed, {{200, L"&Save"}});
    EXPECT_FALSE(store.SaveMenuBar(m_hMenu, &changed));
    StoredBar loaded;
    Fill(loaded, {{900, L"built-in"}});
    ASSERT_TRUE(store.LoadMenuBar(m_hMenu, &loaded));
    EXPECT_EQ(loaded.Items(), (std::vector<StoredBar::Item>{{100, L"&Open"}}));
    EXPECT_TRUE(Files().empty());

    // A damaged file reads back as a failure that leaves the bar as it was, and the store is no
    // longer active.
    ::setenv("TMPDIR", m_folder.c_str(), 1);
    saved.m_bDamaged = TRUE;
    ASSERT_TRUE(store.SaveMenuBar(m_hMenu, &saved));
    StoredBar built;
    Fill(built, {{900, L"built-in"}, {0, L""}, {901, L"also built-in"}});
    EXPECT_FALSE(store.LoadMenuBar(m_hMenu, &built));
    EXPECT_EQ(built.Items(),
              (std::vector<StoredBar::Item>{{900, L"built-in"}, {0, L""}, {901, L"also built-in"}}));
    EXPECT_FALSE(store.IsActive());
}

} // namespace

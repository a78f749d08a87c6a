// The saved-menu store: a bar's layout kept for a menu handle in a temporary file of the user's
// temporary folder, read back into another bar, and deleted with the menu. The bars here keep
// their buttons in a stored form of their own, so the store is tested apart from the toolbar's.

#include "ui/toolbars/MenuHash.h"
#include "platform/base/ArchiveException.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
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
            InsertButton(static_cast<CQXVPToolbarButton*>(pObject));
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
        bar.InsertButton(new CQXVPToolbarButton(item.id, -1, item.text.c_str()));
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

TEST_F(MenuHashTest, ALayoutComesBackFromOneFileThatGoesWithTheMenu) {
    CMenuHash& store = MenuHashInstance();
    StoredBar saved;
    Fill(saved, {{100, L"&Open"}, {0, L""}, {200, L"&Save"}});
    ASSERT_TRUE(store.SaveMenuBar(m_hMenu, &saved));
    EXPECT_TRUE(saved.m_bSawActive);
    EXPECT_FALSE(store.IsActive());
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_EQ(Files()[0].rfind("QXV", 0), 0u) << Files()[0];

    // Saved again, and the empty bar that keeps the earlier layout: still one file.
    saved.RemoveButton(1);
    ASSERT_TRUE(store.SaveMenuBar(m_hMenu, &saved));
    StoredBar empty;
    EXPECT_FALSE(store.SaveMenuBar(m_hMenu, &empty));
    EXPECT_EQ(Files().size(), 1u);

    StoredBar loaded;
    Fill(loaded, {{900, L"built-in"}});
    ASSERT_TRUE(store.LoadMenuBar(m_hMenu, &loaded));
    EXPECT_TRUE(loaded.m_bSawActive);
    EXPECT_EQ(loaded.Items(), (std::vector<StoredBar::Item>{{100, L"&Open"}, {200, L"&Save"}}));
    // Read twice, the same layout.
    ASSERT_TRUE(store.LoadMenuBar(m_hMenu, &loaded));
    EXPECT_EQ(loaded.GetCount(), 2);

    ASSERT_TRUE(store.SaveMenuBar(m_hOtherMenu, &saved));
    EXPECT_EQ(Files().size(), 2u);
    EXPECT_TRUE(store.RemoveMenu(m_hMenu));
    EXPECT_FALSE(store.RemoveMenu(m_hMenu));
    EXPECT_FALSE(store.LoadMenuBar(m_hMenu, &loaded));
    EXPECT_EQ(Files().size(), 1u);
    store.CleanUp();
    EXPECT_TRUE(Files().empty());
}

TEST_F(MenuHashTest, AFileThatCannotBeMadeOrReadLeavesTheBarAsItWas) {
    CMenuHash& store = MenuHashInstance();
    StoredBar saved;
    Fill(saved, {{100, L"&Open"}});
    ASSERT_TRUE(store.SaveMenuBar(m_hMenu, &saved));

    // No temporary folder: the new file cannot be made, and the earlier one is gone already.
    ::setenv("TMPDIR", (m_folder / "missing").c_str(), 1);
    EXPECT_FALSE(store.SaveMenuBar(m_hMenu, &saved));
    StoredBar loaded;
    Fill(loaded, {{900, L"built-in"}});
    EXPECT_FALSE(store.LoadMenuBar(m_hMenu, &loaded));
    EXPECT_EQ(loaded.Items(), (std::vector<StoredBar::Item>{{900, L"built-in"}}));
    EXPECT_TRUE(Files().empty());

    // A damaged file reads back as a failure, and the store is no longer active.
    ::setenv("TMPDIR", m_folder.c_str(), 1);
    saved.m_bDamaged = TRUE;
    ASSERT_TRUE(store.SaveMenuBar(m_hMenu, &saved));
    EXPECT_FALSE(store.LoadMenuBar(m_hMenu, &loaded));
    EXPECT_FALSE(store.IsActive());
}

} // namespace

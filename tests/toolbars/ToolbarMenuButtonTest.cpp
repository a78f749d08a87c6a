// A menu button's submenu: built from a menu handle and back, copied, compared and stored.

#include "ui/toolbars/ToolbarMenuButton.h"

#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/user/MenuApi.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/DataVersion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A menu as nested text: "Text=id" items, "-" a separator, "Text{...}" a submenu, "*" marks the
// default item, "|" a column break before the item.
struct Item {
    // Items are told apart by id: 0 is a separator, -1 as a UINT is a submenu, and other values
    // are commands. The last three members have defaults, so a simple item needs just a text and
    // an id.
    std::wstring text;
    UINT id;
    std::vector<Item> sub = {};
    bool isDefault = false;
    bool breaksColumn = false;
};

// Builds submenus by recursion. Each one belongs to the menu it is appended to, so the caller
// destroys just the outermost handle.
HMENU BuildMenu(const std::vector<Item>& items) {
    HMENU hMenu = CreatePopupMenu();
    for (const Item& item : items) {
        const UINT uiBreak = item.breaksColumn ? MF_MENUBREAK : 0;
        if (item.id == 0)
            AppendMenuW(hMenu, MF_SEPARATOR | uiBreak, 0, nullptr);
        else if (item.id == static_cast<UINT>(-1))
            AppendMenuW(hMenu, MF_POPUP | uiBreak, reinterpret_cast<UINT_PTR>(BuildMenu(item.sub)),
                        item.text.c_str());
        else
            AppendMenuW(hMenu, MF_STRING | uiBreak, item.id, item.text.c_str());
        // The default is set by command id, not by position, and the item must already be in the
        // menu, so this follows the append.
        if (item.isDefault)
            SetMenuDefaultItem(hMenu, item.id, FALSE);
    }
    return hMenu;
}

// The menu read back in the same form.
std::vector<Item> ReadMenu(HMENU hMenu) {
    std::vector<Item> items;
    // Asks for the id of the default item, even if it is disabled. The answer is -1 when the menu
    // has none.
    const UINT uiDefault = GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        // Texts are cut at 63 characters plus the terminator, so test menus need shorter ones.
        wchar_t text[64] = {};
        GetMenuStringW(hMenu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        const UINT uiState = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        Item item{text, GetMenuItemID(hMenu, i)};
        if (uiState & MF_SEPARATOR)
            item.id = 0;
        // GetMenuItemID returns -1 for an item that opens a submenu, which is the same mark that
        // BuildMenu takes.
        if (item.id == static_cast<UINT>(-1))
            item.sub = ReadMenu(GetSubMenu(hMenu, i));
        // Without the first test, a menu with no default would mark every submenu as one, since
        // both values are -1.
        item.isDefault = uiDefault != static_cast<UINT>(-1) && item.id == uiDefault;
        item.breaksColumn = (uiState & MF_MENUBREAK) != 0;
        items.push_back(item);
    }
    return items;
}

// The sub-items in the same form.
std::vector<Item> ReadSubItems(const CQXVPToolbarMenuButton& button) {
    // Walks the button's list and calls itself for each sub-item. A command has an empty list,
    // which ends the recursion.
    std::vector<Item> items;
    const CObList& list = button.GetCommands();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // The cast is unchecked and relies on each sub-item being a menu button, which the first
        // test verifies by runtime class.
        const auto* pItem = static_cast<const CQXVPToolbarMenuButton*>(list.GetNext(pos));
        items.push_back(Item{pItem->m_strText.GetString(), pItem->m_nID, ReadSubItems(*pItem),
                             pItem->IsDefault() == TRUE,
                             (pItem->m_nStyle & CQXVPToolbarMenuButton::kColumnBreak) != 0});
    }
    return items;
}

// Comparing the sub vectors comes back to this operator, so two menus are equal when every level
// matches in order.
bool operator==(const Item& a, const Item& b) {
    return a.text == b.text && a.id == b.id && a.sub == b.sub && a.isDefault == b.isDefault &&
           a.breaksColumn == b.breaksColumn;
}

// gtest calls this for a failed comparison. Submenus are printed as a count, so a difference
// deeper down does not show in the parent's line. The conversion to char suits the ASCII texts
// used here.
void PrintTo(const Item& item, std::ostream* os) {
    *os << std::string(item.text.begin(), item.text.end()) << "=" << item.id << (item.isDefault ? "*" : "")
        << (item.breaksColumn ? "|" : "") << "{" << item.sub.size() << "}";
}

// Has a default item, a separator, submenus two levels deep and a column break. The tests rely on
// positions: item 0 is the default and item 2 is the submenu whose first command is 201.
const std::vector<Item> kFileMenu = {
    {L"&Open...\tCtrl+O", 101, {}, true},
    {L"", 0},
    {L"&Recent",
     static_cast<UINT>(-1),
     {{L"one", 201}, {L"two", 202}, {L"&More", static_cast<UINT>(-1), {{L"three", 203}}}}},
    {L"E&xit", 102, {}, false, true},
};

class ToolbarMenuButtonTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The data version is global and steers what is stored and loaded, so a version set by one
        // test would change the bytes of the next.
        QXVSetDataVersion(-1);
        GetCommandManager()->ClearAllCmdImages();
    }
    static Bytes Stored(CObject& object) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << &object;
            // Close flushes the archive's buffer into the file. Before that, the file's length
            // could be too small.
            ar.Close();
        }
        Bytes bytes(static_cast<size_t>(file.GetLength()));
        // Storing left the position at the end, so reading has to start over.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // Takes the bytes by value because the memory file works directly on this buffer, which must
    // last until the archive is done.
    static std::unique_ptr<CObject> Loaded(Bytes bytes) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CObject* pObject = nullptr;
        try {
            ar >> pObject;
        } catch (const CException&) {
            // A refused load hands over nothing: what the archive made is deleted here.
            for (CObject* pUnfinished : ar.GetUnfinishedObjects())
                delete pUnfinished;
            // The exception goes on to the caller, where EXPECT_THROW can see its type.
            throw;
        }
        return std::unique_ptr<CObject>(pObject);
    }
};

TEST_F(ToolbarMenuButtonTest, TheSubmenuComesFromAMenuAndGoesBackIntoOne) {
    HMENU hMenu = BuildMenu(kFileMenu);
    CQXVPToolbarMenuButton button(static_cast<UINT>(-1), hMenu, -1, L"&File");
    DestroyMenu(hMenu);
    // The source menu is already destroyed here, so the items read must be the button's own.
    EXPECT_EQ(ReadSubItems(button), kFileMenu);

    // CreateMenu returns a new menu that the caller must destroy.
    HMENU hBuilt = button.CreateMenu();
    ASSERT_NE(hBuilt, nullptr);
    EXPECT_EQ(ReadMenu(hBuilt), kFileMenu);
    DestroyMenu(hBuilt);

    // Every sub-item is of the button's own class.
    const CObList& list = button.GetCommands();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        EXPECT_EQ(list.GetNext(pos)->GetRuntimeClass(), RUNTIME_CLASS(CQXVPToolbarMenuButton));
}

// A menu is made if any one of these holds: the button has sub-items, it is marked menu-only, or
// its id is 0 or -1. Command 300 with none of them gives null, and the other cases each meet one
// condition, even where the resulting menu is empty.
TEST_F(ToolbarMenuButtonTest, OnlyAButtonThatOpensSomethingMakesAMenu) {
    struct Case {
        const char* what;
        UINT uiID;
        BOOL bMenuOnly;
        bool bSubItems;
        bool bMenu;
    };
    const Case cases[] = {
        {"a command", 300, FALSE, false, false},
        {"a command with a submenu", 300, FALSE, true, true},
        {"a command that only opens its menu", 300, TRUE, false, true},
        {"no command", 0, FALSE, false, true},
        {"a submenu item", static_cast<UINT>(-1), FALSE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HMENU hSource = c.bSubItems ? BuildMenu({{L"a", 1}}) : nullptr;
        CQXVPToolbarMenuButton button(c.uiID, hSource, -1);
        if (hSource != nullptr)
            DestroyMenu(hSource);
        button.m_bMenuOnly = c.bMenuOnly;
        HMENU hMenu = button.CreateMenu();
        EXPECT_EQ(hMenu != nullptr, c.bMenu);
        if (hMenu != nullptr)
            DestroyMenu(hMenu);
    }
}

TEST_F(ToolbarMenuButtonTest, ACopyOwnsSubItemsOfItsOwnAndComparesEqual) {
    HMENU hMenu = BuildMenu(kFileMenu);
    CQXVPToolbarMenuButton source(static_cast<UINT>(-1), hMenu, -1, L"&File");
    DestroyMenu(hMenu);
    // These fields get values other than a new button's, so a field that CopyFrom left out would
    // show up in the checks below.
    source.m_bMenuOnly = TRUE;
    source.m_bIsRadio = TRUE;
    source.m_bMenuPaletteMode = TRUE;
    source.m_nPaletteRows = 3;
    source.m_bShowAtRightSide = TRUE;
    source.SetTearOff(40001);

    CQXVPToolbarMenuButton copy;
    copy.CopyFrom(source);
    EXPECT_EQ(ReadSubItems(copy), kFileMenu);
    EXPECT_TRUE(copy.m_bMenuOnly);
    EXPECT_TRUE(copy.m_bIsRadio);
    EXPECT_TRUE(copy.m_bMenuPaletteMode);
    EXPECT_EQ(copy.m_nPaletteRows, 3);
    EXPECT_TRUE(copy.m_bShowAtRightSide);
    EXPECT_EQ(copy.GetTearOffBarID(), 40001u);
    EXPECT_TRUE(copy.CompareWith(source));
    // Equal contents could also come from shared pointers. Different head objects show that the
    // copy made its own.
    EXPECT_NE(copy.GetCommands().GetHead(), source.GetCommands().GetHead());

    // Changing a nested command of the copy makes the two differ; the source keeps its own.
    auto* pRecent =
        static_cast<CQXVPToolbarMenuButton*>(copy.GetCommands().GetAt(copy.GetCommands().FindIndex(2)));
    // Index 2 is "Recent", and its first command changes from 201 to 299. The comparison must
    // therefore go down into submenus to notice, and the source must still read as kFileMenu.
    static_cast<CQXVPToolbarMenuButton*>(pRecent->GetCommands().GetHead())->m_nID = 299;
    EXPECT_FALSE(copy.CompareWith(source));
    EXPECT_EQ(ReadSubItems(source), kFileMenu);

    // A plain toolbar button of the same command is no equal.
    EXPECT_FALSE(source.CompareWith(CQXVPToolbarButton(static_cast<UINT>(-1), -1)));
}

TEST_F(ToolbarMenuButtonTest, TheSubmenuIsStoredAndThePaletteFromVersionOnePointFiftyTwo) {
    struct Case {
        const char* what;
        int nStoreVersion;
        int nLoadVersion;
        bool bPalette;
    };
    // The palette fields are in the stored form under versions 1.52 and 2.31, but not under 1.51,
    // 2.0 or -1. The last case stores under 1.51, so the bytes hold no palette fields, and a load
    // that looked for them under 2.0 would misread what follows.
    const Case cases[] = {
        {"no workspace", -1, -1, false},
        {"version 1.51", QXVDataVersionOf(1, 51), QXVDataVersionOf(1, 51), false},
        {"version 1.52", QXVDataVersionOf(1, 52), QXVDataVersionOf(1, 52), true},
        {"version 2.31", QXVDataVersionOf(2, 31), QXVDataVersionOf(2, 31), true},
        // Version 2.0 wrote no palette fields, so none are read under it.
        {"read under version 2.0", QXVDataVersionOf(1, 51), QXVDataVersionOf(2, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HMENU hMenu = BuildMenu(kFileMenu);
        CQXVPToolbarMenuButton button(static_cast<UINT>(-1), hMenu, -1, L"&File");
        DestroyMenu(hMenu);
        button.m_bMenuPaletteMode = TRUE;
        button.m_nPaletteRows = 4;
        button.SetTearOff(40002);
        // Set before storing and again before loading, because each side looks at the global
        // version at that moment.
        QXVSetDataVersion(c.nStoreVersion);
        const Bytes bytes = Stored(button);

        QXVSetDataVersion(c.nLoadVersion);
        const std::unique_ptr<CObject> pObject = Loaded(bytes);
        // The downcast gives null for another class, and pObject keeps the ownership.
        const auto* pLoaded = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pObject.get());
        ASSERT_NE(pLoaded, nullptr);
        // The stored form keeps no default item.
        std::vector<Item> expected = kFileMenu;
        expected[0].isDefault = false;
        EXPECT_EQ(ReadSubItems(*pLoaded), expected);
        EXPECT_EQ(pLoaded->m_strText, L"&File");
        EXPECT_EQ(pLoaded->GetTearOffBarID(), 40002u);
        EXPECT_EQ(pLoaded->m_bMenuPaletteMode, c.bPalette ? TRUE : FALSE);
        // When the palette is not stored, the loaded button keeps the values of a new one: mode
        // off and one row, not the 4 set above.
        EXPECT_EQ(pLoaded->m_nPaletteRows, c.bPalette ? 4 : 1);
    }
}

TEST_F(ToolbarMenuButtonTest, AStoredSubmenuHoldingAnythingButMenuButtonsIsRefused) {
    // A submenu whose one element is a plain toolbar button, written by hand.
    CQXVPToolbarMenuButton button(static_cast<UINT>(-1), nullptr, -1, L"&File");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Writes just the class record, so that the fields can follow by hand in the order in
        // which loading reads them.
        ar.WriteClass(RUNTIME_CLASS(CQXVPToolbarMenuButton));
        // The qualified call bypasses the virtual one and writes the base part alone. The menu
        // button's own Serialize would also add its tear-off id and sub-items.
        static_cast<CQXVPToolbarButton&>(button).CQXVPToolbarButton::Serialize(ar);
        ar << 0;          // tear-off id
        ar.WriteCount(2); // two sub-items
        // A valid item comes first, so loading has already made objects when it meets the
        // stranger. The refusal thus also runs the clean-up in Loaded.
        CQXVPToolbarMenuButton item(1, nullptr, -1, L"a");
        ar << static_cast<CObject*>(&item);
        CQXVPToolbarButton stranger(2, -1, L"b");
        ar << static_cast<CObject*>(&stranger);
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_THROW(Loaded(bytes), CArchiveException);
}

} // namespace

/*
 * Checks the menu functions on menus built from resources, from bytes in memory and by hand. Most
 * tests start from a freshly loaded resource menu, change it through one function and read the
 * result back through others, so that a setter and a getter have to agree. Items are reached in
 * two ways: by position within one menu, or by command id, which also searches the submenus.
 * Ownership runs through the tests as well: a popup dies with the menu it hangs in, unless it was
 * removed first. Failing calls are checked for their return value, and in many places for the last
 * error too.
 */
#include "platform/kernel/LastError.h"
#include "platform/user/MenuApi.h"
#include "platform/user/ResourceApi.h"
#include "platform/user/ResourceRegistrar.h"
#include "tests/fixtures/resources/ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The -1 that the id, state and default-item queries return when there is no answer, as a UINT so
// that it compares with their results.
constexpr UINT kNone = static_cast<UINT>(-1);

// Reads up to 63 characters. The string is built from the returned length, so an item without text
// and an item that isn't found both give an empty string.
std::wstring Text(HMENU menu, UINT item, UINT flags) {
    wchar_t buffer[64];
    const int length = GetMenuStringW(menu, item, buffer, 64, flags);
    return std::wstring(buffer, length);
}

// The menu of the test resources, destroyed at the end of each test.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded anew from the test program's own resources for each test, so one test's changes
        // can't reach the next. If loading fails, the ASSERT keeps the test body from running.
        m_menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN));
        ASSERT_NE(m_menu, nullptr);
    }
    // Destroys the popups still attached to the menu too, so tests clean up only what they
    // detached.
    void TearDown() override { DestroyMenu(m_menu); }

    // Looked up by position at each call, so File() and View() are right only while nothing is
    // inserted or removed before them on the bar. Tests that do so fetch the handles first.
    HMENU File() const { return GetSubMenu(m_menu, 0); }
    HMENU View() const { return GetSubMenu(m_menu, 1); }

    HMENU m_menu = nullptr;
};

TEST_F(MenuTest, TemplateBecomesMenuBarWithPopups) {
    ASSERT_EQ(GetMenuItemCount(m_menu), 3);
    EXPECT_EQ(Text(m_menu, 0, MF_BYPOSITION), L"&File");
    EXPECT_EQ(Text(m_menu, 1, MF_BYPOSITION), L"&View");
    // An item that opens a popup has no command id to report. A separator does have one, 0, as the
    // list of File's ids below shows.
    EXPECT_EQ(GetMenuItemID(m_menu, 0), kNone);
    EXPECT_EQ(GetMenuItemID(m_menu, 2), static_cast<UINT>(ID_HELP_ABOUT));
    EXPECT_EQ(GetMenuState(m_menu, 2, MF_BYPOSITION), MF_HELP);

    ASSERT_EQ(GetMenuItemCount(File()), 4);
    EXPECT_EQ(Text(File(), 0, MF_BYPOSITION), L"&Open...\tCtrl+O");
    const std::vector<UINT> ids = {GetMenuItemID(File(), 0), GetMenuItemID(File(), 1),
                                   GetMenuItemID(File(), 2), GetMenuItemID(File(), 3)};
    EXPECT_EQ(ids, (std::vector<UINT>{ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_APP_EXIT}));
    EXPECT_EQ(GetMenuState(File(), 1, MF_BYPOSITION), MF_GRAYED);
    EXPECT_EQ(GetMenuState(File(), 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(Text(File(), 2, MF_BYPOSITION), L"");

    // A popup's state: its flags in the low byte, its item count in the high byte.
    EXPECT_EQ(GetMenuState(m_menu, 1, MF_BYPOSITION), (3u << 8) | MF_POPUP);
    // View's second item holds two entries: 2 << 8 is 0x200, and with MF_POPUP (0x10) and
    // MF_MENUBREAK (0x40) the state is 0x250.
    EXPECT_EQ(GetMenuState(View(), 1, MF_BYPOSITION), (2u << 8) | MF_POPUP | MF_MENUBREAK);
    EXPECT_EQ(GetMenuState(View(), 0, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(GetMenuState(View(), 2, MF_BYPOSITION), MF_DISABLED);
    const HMENU icons = GetSubMenu(View(), 1);
    EXPECT_EQ(GetMenuState(icons, 1, MF_BYPOSITION), MF_CHECKED | MF_MENUBARBREAK);
    // A plain command has no submenu, which is reported as null.
    EXPECT_EQ(GetSubMenu(File(), 0), nullptr);
}

TEST_F(MenuTest, ByCommandReachesIntoSubmenus) {
    EXPECT_EQ(Text(m_menu, ID_VIEW_LARGE, MF_BYCOMMAND), L"&Large");
    // CheckMenuItem and EnableMenuItem return the state before the change, which is why unchecking
    // gives MF_CHECKED and enabling gives MF_GRAYED.
    EXPECT_EQ(CheckMenuItem(m_menu, ID_VIEW_LARGE, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    // The same item read by position: the check is gone and its column break is untouched.
    EXPECT_EQ(GetMenuState(GetSubMenu(View(), 1), 1, MF_BYPOSITION), MF_MENUBARBREAK);
    EXPECT_EQ(EnableMenuItem(m_menu, ID_FILE_SAVE, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(m_menu, ID_FILE_SAVE, MF_BYCOMMAND), 0u);
    // Cleared first, so that the error read below must come from the lookup that fails.
    SetLastError(0);
    EXPECT_EQ(GetMenuState(m_menu, 4711, MF_BYCOMMAND), kNone);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));
    EXPECT_EQ(CheckMenuItem(m_menu, 4711, MF_BYCOMMAND), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(m_menu, 9, MF_BYPOSITION), -1);
}

// The buffer size counts the terminating null: five places hold four characters of "E&xit".
// Without a buffer the call returns the full length, 5, which lets a caller measure first.
TEST_F(MenuTest, MenuStringsCutAndMeasure) {
    wchar_t buffer[5];
    EXPECT_EQ(GetMenuStringW(m_menu, ID_APP_EXIT, buffer, 5, MF_BYCOMMAND), 4);
    EXPECT_STREQ(buffer, L"E&xi");
    EXPECT_EQ(GetMenuStringW(m_menu, ID_APP_EXIT, nullptr, 0, MF_BYCOMMAND), 5);
    EXPECT_EQ(GetMenuStringW(m_menu, 4711, buffer, 5, MF_BYCOMMAND), 0);
}

TEST_F(MenuTest, ItemInfoReadsWhatTheMaskAsks) {
    wchar_t text[4];
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    // On the way in cch is the buffer's size including the null; on the way out it is the number
    // of characters copied, here 4 - 1 = 3.
    info.cch = 4;
    ASSERT_TRUE(GetMenuItemInfoW(View(), 1, TRUE, &info));
    EXPECT_EQ(info.hSubMenu, GetSubMenu(View(), 1));
    EXPECT_EQ(info.fType, MFT_MENUBREAK);
    EXPECT_EQ(info.fState, 0u);
    EXPECT_EQ(info.cch, 3u);
    EXPECT_STREQ(text, L"&Ic");

    info.fMask = MIIM_STRING;
    // Without a buffer cch becomes the full length of the text. The 3 left from the previous call
    // doesn't limit it.
    info.dwTypeData = nullptr;
    ASSERT_TRUE(GetMenuItemInfoW(m_menu, ID_VIEW_STATUS, FALSE, &info));
    EXPECT_EQ(info.cch, 11u);

    // cbSize has to match the structure; with any other value, such as 44, the call fails instead
    // of filling in a part.
    info.cbSize = 44;
    EXPECT_FALSE(GetMenuItemInfoW(m_menu, ID_VIEW_STATUS, FALSE, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(MenuTest, SetItemInfoChangesOnlyWhatTheMaskNames) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    // MIIM_ID is left out on purpose: info.wID is 0, and the item must still keep ID_FILE_OPEN.
    info.fMask = MIIM_STRING | MIIM_DATA | MIIM_STATE;
    info.dwTypeData = const_cast<LPWSTR>(L"&Open File");
    info.dwItemData = 77;
    info.fState = MFS_DEFAULT | MFS_CHECKED;
    ASSERT_TRUE(SetMenuItemInfoW(m_menu, ID_FILE_OPEN, FALSE, &info));
    EXPECT_EQ(Text(File(), 0, MF_BYPOSITION), L"&Open File");
    EXPECT_EQ(GetMenuItemID(File(), 0), static_cast<UINT>(ID_FILE_OPEN));

    // A second, zeroed structure, so that the values compared below can only come from the menu.
    MENUITEMINFOW read{};
    read.cbSize = sizeof read;
    read.fMask = MIIM_DATA | MIIM_STATE | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoW(File(), 0, TRUE, &read));
    EXPECT_EQ(read.dwItemData, 77u);
    EXPECT_EQ(read.fState, MFS_DEFAULT | MFS_CHECKED);
    EXPECT_EQ(read.wID, static_cast<UINT>(ID_FILE_OPEN));
    // Setting MFS_DEFAULT through the item's state also makes it the menu's default item.
    EXPECT_EQ(GetMenuDefaultItem(File(), FALSE, 0), static_cast<UINT>(ID_FILE_OPEN));
}

// File starts as open, save, separator, exit. 500 goes in at position 1; 501 goes before exit,
// which is found from the bar by its id; position 99 lies past the end, so the separator is
// appended. That gives seven items, with 501 at index 4.
TEST_F(MenuTest, InsertByPositionAndByCommand) {
    ASSERT_TRUE(InsertMenuW(File(), 1, MF_BYPOSITION | MF_STRING, 500, L"Second"));
    ASSERT_TRUE(InsertMenuW(m_menu, ID_APP_EXIT, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 501, L"Before exit"));
    ASSERT_TRUE(InsertMenuW(File(), 99, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(File()); ++i)
        ids.push_back(GetMenuItemID(File(), i));
    EXPECT_EQ(ids, (std::vector<UINT>{ID_FILE_OPEN, 500, ID_FILE_SAVE, 0, 501, ID_APP_EXIT, 0}));
    EXPECT_EQ(GetMenuState(File(), 4, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(GetMenuState(File(), 6, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_FALSE(InsertMenuW(m_menu, 4711, MF_BYCOMMAND, 502, L"nowhere"));
    // A null text makes a separator.
    ASSERT_TRUE(AppendMenuW(File(), MF_STRING, 0, nullptr));
    EXPECT_EQ(GetMenuState(File(), 7, MF_BYPOSITION), MF_SEPARATOR);

    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
    info.wID = 503;
    info.fType = MFT_RADIOCHECK;
    info.dwTypeData = const_cast<LPWSTR>(L"Inserted");
    // TRUE makes the 0 a position, so the item goes in front of File and moves the other bar items
    // up by one. File() would no longer find the File popup after this.
    ASSERT_TRUE(InsertMenuItemW(m_menu, 0, TRUE, &info));
    EXPECT_EQ(GetMenuItemID(m_menu, 0), 503u);
    EXPECT_EQ(Text(m_menu, 503, MF_BYCOMMAND), L"Inserted");
    EXPECT_EQ(GetMenuState(m_menu, 0, MF_BYPOSITION), MFT_RADIOCHECK);
}

TEST_F(MenuTest, RemoveKeepsTheSubmenuAndDeleteDestroysIt) {
    // The handles are fetched before the removal, which shifts the positions that File() and
    // View() rely on.
    const HMENU file = File();
    const HMENU view = View();
    const HMENU icons = GetSubMenu(view, 1);
    ASSERT_TRUE(RemoveMenu(m_menu, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(file));
    EXPECT_EQ(GetMenuItemCount(m_menu), 2);
    ASSERT_TRUE(DeleteMenu(m_menu, ID_VIEW_SMALL, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(icons), 1);
    ASSERT_TRUE(DeleteMenu(view, 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(icons));
    // A removed popup no longer hangs in the bar, so TearDown wouldn't reach it and the test has
    // to destroy it.
    EXPECT_TRUE(DestroyMenu(file));
    EXPECT_FALSE(IsMenu(file));
    // Destroying a dead handle fails with an error, so a double destroy can be noticed.
    EXPECT_FALSE(DestroyMenu(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
}

TEST_F(MenuTest, DestroyTakesTheSubmenusAlong) {
    const HMENU view = View();
    const HMENU icons = GetSubMenu(view, 1);
    ASSERT_TRUE(DestroyMenu(m_menu));
    EXPECT_FALSE(IsMenu(m_menu));
    EXPECT_FALSE(IsMenu(view));
    EXPECT_FALSE(IsMenu(icons));
    // A dead menu has a count of -1, which keeps it apart from an empty menu with 0.
    EXPECT_EQ(GetMenuItemCount(view), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    m_menu = CreateMenu(); // for TearDown
}

TEST_F(MenuTest, ModifyReplacesTheItemAndDestroysAReplacedSubmenu) {
    const HMENU icons = GetSubMenu(View(), 1);
    ASSERT_TRUE(ModifyMenuW(View(), 1, MF_BYPOSITION | MF_STRING | MF_GRAYED, 600, L"No icons"));
    EXPECT_FALSE(IsMenu(icons));
    EXPECT_EQ(GetMenuItemID(View(), 1), 600u);
    EXPECT_EQ(GetMenuState(View(), 1, MF_BYPOSITION), MF_GRAYED);
    EXPECT_EQ(Text(View(), 600, MF_BYCOMMAND), L"No icons");

    const HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 601, L"Inner");
    // The command item Exit turns into an item that opens the new popup. The popup then belongs to
    // the menu, and a search by id from the bar finds what is inside it.
    ASSERT_TRUE(ModifyMenuW(m_menu, ID_APP_EXIT, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                            L"Quit"));
    EXPECT_EQ(GetSubMenu(File(), 3), popup);
    EXPECT_EQ(Text(m_menu, 601, MF_BYCOMMAND), L"Inner");
    EXPECT_FALSE(ModifyMenuW(m_menu, 4711, MF_BYCOMMAND, 1, L"x"));
}

TEST_F(MenuTest, RadioItemsAndDefaults) {
    const HMENU icons = GetSubMenu(View(), 1);
    // The arguments are the first and last of the group, then the one to check. Small becomes a
    // checked radio item; Large loses the check it had from the template but keeps its column
    // break.
    ASSERT_TRUE(CheckMenuRadioItem(m_menu, ID_VIEW_SMALL, ID_VIEW_LARGE, ID_VIEW_SMALL, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(icons, 0, MF_BYPOSITION), MFT_RADIOCHECK | MF_CHECKED);
    EXPECT_EQ(GetMenuState(icons, 1, MF_BYPOSITION), MF_MENUBARBREAK);
    ASSERT_TRUE(CheckMenuRadioItem(icons, 0, 1, 1, MF_BYPOSITION));
    // Item 0 loses its check to item 1 but stays a radio item.
    EXPECT_EQ(GetMenuState(icons, 0, MF_BYPOSITION), MFT_RADIOCHECK);
    // Ends in different menus.
    EXPECT_FALSE(CheckMenuRadioItem(m_menu, ID_FILE_OPEN, ID_VIEW_LARGE, ID_FILE_OPEN, MF_BYCOMMAND));

    EXPECT_EQ(GetMenuDefaultItem(File(), FALSE, 0), kNone);
    // A grayed default is remembered but reported only with GMDI_USEDISABLED; otherwise the answer
    // is that there is none.
    ASSERT_TRUE(SetMenuDefaultItem(File(), ID_FILE_SAVE, FALSE)); // grayed
    EXPECT_EQ(GetMenuDefaultItem(File(), FALSE, 0), kNone);
    EXPECT_EQ(GetMenuDefaultItem(File(), FALSE, GMDI_USEDISABLED), static_cast<UINT>(ID_FILE_SAVE));
    // TRUE makes the 3 a position. A menu has one default, so this replaces Save, whose graying
    // stays.
    ASSERT_TRUE(SetMenuDefaultItem(File(), 3, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(File(), TRUE, 0), 3u);
    EXPECT_EQ(GetMenuState(File(), 1, MF_BYPOSITION), MF_GRAYED);
    // A default popup leads into its own default with GMDI_GOINTOPOPUPS.
    ASSERT_TRUE(SetMenuDefaultItem(m_menu, 0, TRUE));
    // The bar's default is File and File's default is position 3, so following the popup ends at
    // Exit. Without the flag the answer is File itself, position 0.
    EXPECT_EQ(GetMenuDefaultItem(m_menu, FALSE, GMDI_GOINTOPOPUPS), static_cast<UINT>(ID_APP_EXIT));
    EXPECT_EQ(GetMenuDefaultItem(m_menu, TRUE, 0), 0u);
    EXPECT_FALSE(SetMenuDefaultItem(m_menu, ID_APP_EXIT, FALSE)); // not the menu's own item
    // An id of -1 clears the default, and the last check would find even a disabled one.
    ASSERT_TRUE(SetMenuDefaultItem(File(), kNone, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(File(), TRUE, GMDI_USEDISABLED), kNone);
}

TEST(MenuTemplateTest, BrokenTemplatesLoadNothing) {
    // A popup whose items run past the end of the bytes.
    const BYTE cut[] = {0, 0, 0, 0, 0x10, 0, 'A', 0, 0, 0, 0x00, 0, 0x01, 0};
    // A made-up module handle that merely serves as the key under which the resource is registered
    // and looked up.
    const auto module = reinterpret_cast<HMODULE>(0x7300);
    platform::user::AddResource(module, RT_MENU, MAKEINTRESOURCEW(1),
                                std::vector<BYTE>(cut, cut + sizeof cut));
    SetLastError(0);
    EXPECT_EQ(LoadMenuW(module, MAKEINTRESOURCEW(1)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));

    const BYTE extended[] = {1, 0, 4, 0, 0, 0, 0, 0, 0x80, 0, 1, 0, 'x', 0, 0, 0};
    // LoadMenuIndirectW reads the template straight from memory, so this refusal involves no
    // resource lookup.
    EXPECT_EQ(LoadMenuIndirectW(extended), nullptr);

    // The counterpart that loads, so the refusals above can't come from a loader that rejects
    // everything.
    const BYTE good[] = {0, 0, 0, 0, 0x80, 0, 7, 0, 'O', 0, 'k', 0, 0, 0};
    const HMENU menu = LoadMenuIndirectW(good);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemID(menu, 0), 7u);
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST(MenuTemplateTest, HandlesThatAreNoMenus) {
    const HMENU bogus = reinterpret_cast<HMENU>(0x1234);
    EXPECT_FALSE(IsMenu(bogus));
    EXPECT_FALSE(IsMenu(nullptr));
    EXPECT_FALSE(AppendMenuW(bogus, MF_STRING, 1, L"x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    const HMENU menu = CreatePopupMenu();
    // A popup item whose handle is no menu is refused as a whole: the count stays 0 and no
    // half-made item is left.
    EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(bogus), L"x"));
    EXPECT_EQ(GetMenuItemCount(menu), 0);
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(4711)), nullptr);
    DestroyMenu(menu);
}

} // namespace

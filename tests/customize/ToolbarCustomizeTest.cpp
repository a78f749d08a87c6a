// The customization sheet's command catalogue, filled from a frame's menu: its categories and "All
// Commands", the texts it keeps and finds, the lists it fills, and the catalogue the frames reach
// through the interface they declare.

#include "ui/customize/ToolbarCustomize.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/ListBox.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/user/MenuApi.h"
#include "tests/customize/CustomizeTestIds.h"
#include "ui/foundation/VisualManager.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/frames/CommandCatalogue.h"
#include "ui/frames/FrameWnd.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using ButtonList = CQXVPToolbarCustomize::ButtonList;

// Builds the sheet's command catalogue from a frame's menu and checks what comes out: category
// names, button texts, command lookups, list contents and flags. The fixture puts a menu on a
// frame without a window. A sheet whose second constructor argument is TRUE collects from it while
// being constructed, so templates, looks and menus have to be in place before the sheet. The
// helpers turn buttons and strings into plain vectors, so that a failed comparison prints whole
// lists in order. The command manager's images and the default look outlive a single test, and
// teardown resets both.
std::vector<std::wstring> TextsOf(const ButtonList& buttons) {
    std::vector<std::wstring> texts;
    for (const auto& pButton : buttons)
        texts.push_back(pButton->m_strText.GetString());
    return texts;
}

// The range constructor builds each wstring from the CString's character pointer, so no loop is
// needed and the order of the categories is kept for the comparison.
std::vector<std::wstring> ToStrings(const std::vector<CString>& strings) {
    return std::vector<std::wstring>(strings.begin(), strings.end());
}

// A frame that is never shown: the catalogue reads only its default menu.
class ToolbarCustomizeTest : public ::testing::Test {
protected:
    // LoadMenuW hands over a menu that no window owns, so TearDown has to destroy it. The handle
    // goes straight into the frame's default menu, where the sheet looks for the commands.
    void SetUp() override {
        m_frame.m_hMenuDefault = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_CT_MAINFRAME));
    }
    void TearDown() override {
        ::DestroyMenu(m_frame.m_hMenuDefault);
        // The frame is a member and outlives this call, so the handle is cleared rather than left
        // naming a destroyed menu.
        m_frame.m_hMenuDefault = nullptr;
        // The command manager is shared by the whole program; images left in it would carry over
        // into the next test.
        GetCommandManager()->ClearAllCmdImages();
        // Undoes the look that the flags test chooses, so that test needs no cleanup of its own.
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
    // Looks a category up by name and fails the test softly if it is missing. An ASSERT cannot be
    // used in a function that returns a value, so a missing category yields an empty list and the
    // caller can go on without a null check.
    const ButtonList& Category(const CQXVPToolbarCustomize& sheet, const wchar_t* name) {
        // Static because a reference to it is returned and has to stay valid after the call.
        static const ButtonList none;
        const ButtonList* pButtons = sheet.GetCategoryButtons(name);
        EXPECT_NE(pButtons, nullptr) << "no category " << testing::PrintToString(std::wstring(name));
        return pButtons != nullptr ? *pButtons : none;
    }
    CFrameWnd m_frame;
};

// Follows one menu through both kinds of list. The three filled menus hold 5, 2 and 2 commands;
// the find command stands in two of them, which leaves 8, and the entry "New Menu" makes the 9 of
// "All Commands". "All Commands" can be fetched by name but is not among the names GetCategories
// returns.
TEST_F(ToolbarCustomizeTest, EachMenuIsACategoryAndAllCommandsListsEveryNamedCommandOnce) {
    CQXVPToolbarCustomize sheet(&m_frame, TRUE, 0);
    EXPECT_EQ(ToStrings(sheet.GetCategories()),
              (std::vector<std::wstring>{L"File", L"Edit", L"View", L"New Menu"}));
    // Markers and shortcuts go; a command without a text of its own takes its string's; one without
    // either is left out.
    EXPECT_EQ(
        TextsOf(Category(sheet, L"File")),
        (std::vector<std::wstring>{L"New", L"Open...", L"Save As...", L"Search Again", L"From Its String"}));
    // The find command has a different text in this menu than in Edit. The category keeps the text
    // of its own menu, while "All Commands" below keeps Edit's, which was collected first.
    EXPECT_EQ(TextsOf(Category(sheet, L"View")),
              (std::vector<std::wstring>{L"Find in Results Again...", L"Rock & Roll"}));
    EXPECT_EQ(
        TextsOf(Category(sheet, L"All Commands")),
        (std::vector<std::wstring>{L"New", L"Open...", L"Save As...", L"Search Again", L"From Its String",
                                   L"Cut", L"Find in Results", L"Rock & Roll", L"New Menu"}));
    // A command with neither a text nor a string gives null, not an empty text, just like the
    // unknown command 99 below.
    EXPECT_EQ(sheet.FindCommandText(ID_CT_NO_TEXT), nullptr);
    EXPECT_STREQ(sheet.FindCommandText(ID_CT_OPEN), L"Open...");
    EXPECT_STREQ(sheet.FindCommandText(ID_CT_SAVE_AS), L"Save As...");
    EXPECT_STREQ(sheet.FindCommandText(ID_CT_FROM_STRING), L"From Its String");
    EXPECT_STREQ(sheet.FindCommandText(ID_CT_FIND), L"Find in Results") << "the first text met";
    EXPECT_STREQ(sheet.FindCommandText(ID_CT_ROCK), L"Rock & Roll");
    EXPECT_EQ(sheet.FindCommandText(99), nullptr);
}

// Duplicates are dropped within a list, not across lists: the find command is expected once in
// Edit, once in View and once in "All Commands", as three separate objects.
TEST_F(ToolbarCustomizeTest, ACommandInTwoMenusIsOnceInEachCategoryAndOnceInAllCommandsEachAButtonOfItsOwn) {
    CQXVPToolbarCustomize sheet(&m_frame, TRUE, 0);
    std::set<const CQXVPToolbarButton*> buttons;
    int nButtons = 0;
    for (const wchar_t* category : {L"Edit", L"View", L"All Commands"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(category)));
        int nFind = 0;
        for (const auto& pButton : Category(sheet, category)) {
            if (pButton->m_nID == ID_CT_FIND) {
                ++nFind;
                buttons.insert(pButton.get());
            }
        }
        EXPECT_EQ(nFind, 1);
        nButtons += nFind;
    }
    // The set drops repeated pointers, so its size equals the count only if no two lists share a
    // button. With one find per list both sides are 3.
    EXPECT_EQ(buttons.size(), static_cast<size_t>(nButtons)) << "three distinct buttons";
    // Every button of the catalogue is in one list only.
    std::set<const CQXVPToolbarButton*> all;
    // Sums the list sizes while the set gathers the pointers: 5 + 2 + 2 + 0 for the menus and "New
    // Menu", then 9 for "All Commands", 18 in all. A button shared by two lists would make the set
    // smaller than the sum.
    size_t nAll = 0;
    for (const CString& category : sheet.GetCategories()) {
        for (const auto& pButton : Category(sheet, category))
            all.insert(pButton.get());
        nAll += Category(sheet, category).size();
    }
    for (const auto& pButton : Category(sheet, L"All Commands"))
        all.insert(pButton.get());
    nAll += Category(sheet, L"All Commands").size();
    EXPECT_EQ(all.size(), nAll);
}

// The path is the menu names and the command's text run together: "Save As..." under File becomes
// "FileSaveAs...". A submenu adds its name too, as in "FileRecentSearchesSearchAgain", although
// its command is listed under File. The command whose text came from its string has an empty path.
TEST_F(ToolbarCustomizeTest, ACommandCarriesItsMenuPathWithoutBlanksOrShortcut) {
    CQXVPToolbarCustomize sheet(&m_frame, TRUE, 0);
    std::vector<std::wstring> secondTexts;
    for (const auto& pButton : Category(sheet, L"File"))
        secondTexts.push_back(pButton->m_strTextCustom.GetString());
    EXPECT_EQ(secondTexts, (std::vector<std::wstring>{L"FileNew", L"FileOpen...", L"FileSaveAs...",
                                                      L"FileRecentSearchesSearchAgain", L""}));
    // Without collecting by menu, the commands go straight to "All Commands", with no path.
    CQXVPToolbarCustomize plain(&m_frame, FALSE, 0);
    // This sheet was built with FALSE and has collected nothing yet, so the menu is handed over
    // here. The second FALSE turns off the grouping by menu; "New Menu" is a category all the
    // same.
    plain.CollectMenuCommands(m_frame.m_hMenuDefault, FALSE);
    EXPECT_EQ(ToStrings(plain.GetCategories()), (std::vector<std::wstring>{L"New Menu"}));
    EXPECT_EQ(Category(plain, L"All Commands").size(), 9u);
    for (const auto& pButton : Category(plain, L"All Commands"))
        EXPECT_TRUE(pButton->m_strTextCustom.IsEmpty())
            << testing::PrintToString(std::wstring(pButton->m_strText));
}

// Only the markers differ from the plain catalogue: shortcuts are still cut off, and a doubled
// ampersand stays doubled, "&Rock && Roll" where the plain text is "Rock & Roll".
TEST_F(ToolbarCustomizeTest, WithTheKeepAmpersandsFlagEveryCategoryKeepsTheMarkers) {
    CQXVPToolbarCustomize sheet(&m_frame, TRUE, CQXVPToolbarCustomize::kKeepAmpersands);
    EXPECT_EQ(ToStrings(sheet.GetCategories()),
              (std::vector<std::wstring>{L"File", L"Edit", L"View", L"New Menu"}))
        << "category names never carry them";
    EXPECT_EQ(TextsOf(Category(sheet, L"File")),
              (std::vector<std::wstring>{L"&New", L"&Open...", L"Save &As...", L"Search &Again",
                                         L"From Its String"}));
    EXPECT_EQ(TextsOf(Category(sheet, L"View")),
              (std::vector<std::wstring>{L"Find in &Results Again...", L"&Rock && Roll"}));
    EXPECT_STREQ(sheet.FindCommandText(ID_CT_CUT), L"Cu&t");
    EXPECT_STREQ(sheet.FindCommandText(ID_CT_FIND), L"&Find in Results");
}

TEST_F(ToolbarCustomizeTest, TheFramesCatalogueKeepsTheMarkersForTheirMenus) {
    // Reaches the sheet's catalogue through the interface alone, without naming the sheet. "Save
    // &As..." coming back with its marker shows that this catalogue is built to keep them.
    std::unique_ptr<CQXVPCommandCatalogue> pCatalogue = CQXVPCommandCatalogue::MakeFor(&m_frame);
    ASSERT_NE(pCatalogue, nullptr) << "installed as the program started";
    EXPECT_STREQ(pCatalogue->FindCommandText(ID_CT_SAVE_AS), L"Save &As...");
    EXPECT_EQ(pCatalogue->FindCommandText(ID_CT_NO_TEXT), nullptr);
}

// A framework frame whose menu bar took over its default menu, as the program's frame does.
class CMenuBarFrame : public CQXVPFrameWnd {
public:
    CQXVPMenuBar m_wndMenuBar;

protected:
    // The base class comes first, because the menu bar needs the frame's window as its parent.
    // Returning -1 makes the window's creation fail, and LoadFrame with it. The bar is registered
    // with the frame only once it exists.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1 ||
            !m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, ID_CT_MENUBAR))
            return -1;
        GetFrameImpl().SetMenuBar(&m_wndMenuBar);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// OnCreate is reached through this map and not by a virtual call; without the entry the frame
// would come up without its menu bar.
BEGIN_MESSAGE_MAP(CMenuBarFrame, CQXVPFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(ToolbarCustomizeTest, AFrameWhoseMenuBarHoldsItsMenuIsCataloguedFromTheBarsMenu) {
    // Made with new because a frame window deletes itself when its window is destroyed; the
    // DestroyWindow at the end therefore stands in place of a delete.
    auto* pFrame = new CMenuBarFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_CT_MAINFRAME, WS_OVERLAPPEDWINDOW))
        << "a failed load deletes the frame";
    ASSERT_EQ(pFrame->m_hMenuDefault, nullptr) << "the bar holds the menu";
    {
        // The inner block ends the sheet before the frame it was given is destroyed.
        CQXVPToolbarCustomize sheet(pFrame, TRUE, 0);
        EXPECT_EQ(ToStrings(sheet.GetCategories()),
                  (std::vector<std::wstring>{L"File", L"Edit", L"View", L"New Menu"}));
        EXPECT_STREQ(sheet.FindCommandText(ID_CT_CUT), L"Cut");
    }
    pFrame->DestroyWindow();
}

TEST_F(ToolbarCustomizeTest, TheMenusOfTheApplicationsDocumentTemplatesComeFirst) {
    // Constructing the application object makes it the current one, which is how the sheet comes
    // to its templates. The template is added before the sheet is built, since the sheet collects
    // in its constructor, and the application then owns it.
    CWinApp app(L"Customize");
    app.AddDocTemplate(new CMultiDocTemplate(IDR_CT_DOCUMENT, nullptr, nullptr, nullptr));
    CQXVPToolbarCustomize sheet(&m_frame, TRUE, 0);
    EXPECT_EQ(ToStrings(sheet.GetCategories()),
              (std::vector<std::wstring>{L"Document", L"File", L"Edit", L"View", L"New Menu"}));
    EXPECT_EQ(TextsOf(Category(sheet, L"Document")), (std::vector<std::wstring>{L"Print", L"Cut"}));
    // Cut is already in the Document category, yet Edit still lists it: an earlier category takes
    // nothing from a later one.
    EXPECT_EQ(TextsOf(Category(sheet, L"Edit")), (std::vector<std::wstring>{L"Cut", L"Find in Results"}));
    // The template's menu also leads "All Commands", so its first entry is Print with the path
    // "DocumentPrint".
    EXPECT_EQ(Category(sheet, L"All Commands").front()->m_strTextCustom, CString(L"DocumentPrint"));
}

TEST_F(ToolbarCustomizeTest, TheListsShowTheCategoriesInOrderAndLeaveOutThoseWithoutCommandsWhenAsked) {
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    CListBox list;
    CComboBox combo;
    // Neither control has a sort style, so entries keep the order in which the sheet adds them and
    // the comparisons below can check that order.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VSCROLL, CRect(0, 0, 200, 200), &host, 1));
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 200, 200), &host, 2));
    CQXVPToolbarCustomize sheet(&m_frame, TRUE, 0);

    // Reads a filled control back and checks that each entry's item data is the very list the
    // sheet returns for that name. It empties the control afterwards, so that the next fill starts
    // from nothing. The text getter is passed in because list boxes and combo boxes name theirs
    // differently.
    const auto listed = [&sheet](auto& control, auto getText) {
        std::vector<std::wstring> names;
        for (int i = 0; i < control.GetCount(); ++i) {
            CString strName;
            getText(control, i, strName);
            names.push_back(strName.GetString());
            EXPECT_EQ(control.GetItemDataPtr(i), sheet.GetCategoryButtons(strName))
                << "the category's buttons";
        }
        control.ResetContent();
        return names;
    };
    const auto listText = [](CListBox& box, int i, CString& str) { box.GetText(i, str); };
    const auto comboText = [](CComboBox& box, int i, CString& str) { box.GetLBText(i, str); };
    const std::vector<std::wstring> everything{L"File", L"Edit", L"View", L"New Menu", L"All Commands"};
    // "New Menu" is the category that has no commands, so it alone drops out when empty ones are
    // not wanted.
    const std::vector<std::wstring> withCommands{L"File", L"Edit", L"View", L"All Commands"};
    sheet.FillCategoryList(list, TRUE);
    EXPECT_EQ(listed(list, listText), everything);
    sheet.FillCategoryList(list, FALSE);
    EXPECT_EQ(listed(list, listText), withCommands);
    sheet.FillCategoryCombo(combo, TRUE);
    EXPECT_EQ(listed(combo, comboText), everything);
    sheet.FillCategoryCombo(combo, FALSE);
    EXPECT_EQ(listed(combo, comboText), withCommands);

    // "All Commands" by the menu path where there is one, with the command as item data.
    list.AddString(L"left over");
    // Empties the list first: the entry added above is gone, and the count is 9 rather than 10.
    sheet.FillAllCommandsList(list);
    ASSERT_EQ(list.GetCount(), 9);
    CString strText;
    list.GetText(2, strText);
    EXPECT_EQ(strText, CString(L"FileSaveAs..."));
    EXPECT_EQ(list.GetItemData(2), DWORD_PTR{ID_CT_SAVE_AS});
    list.GetText(8, strText);
    // "New Menu" has no menu path, so its own text is shown, and its command is 0.
    EXPECT_EQ(strText, CString(L"New Menu"));
    EXPECT_EQ(list.GetItemData(8), DWORD_PTR{0});
    host.DestroyWindow();
}

// The list grows from New to Open, New and then Open, Cut, New, as positions 0 and 1 push later
// buttons back. The last call adds nothing because Open is already there. It is the command that
// counts, not the text: New and Open both read "Same" and both stay.
TEST_F(ToolbarCustomizeTest, AddingToACategoryInsertsACopyOnceAndCountsTextsCaseSensitively) {
    CQXVPToolbarCustomize sheet(&m_frame, FALSE, 0);
    // Blanks at both ends, a marker and a shortcut, all of which go when the button is added; the
    // text becomes "Same" and is counted together with the second button's.
    CQXVPToolbarButton first(ID_CT_NEW, -1, L"  Sa&me\tF2 ");
    CQXVPToolbarButton second(ID_CT_OPEN, -1, L"Same");
    CQXVPToolbarButton third(ID_CT_CUT, -1, L"Other");
    sheet.AddToCategory(L"Mine", first);
    sheet.AddToCategory(L"Mine", second, 0);
    sheet.AddToCategory(L"Mine", third, 1);
    sheet.AddToCategory(L"Mine", second);
    const ButtonList& mine = Category(sheet, L"Mine");
    EXPECT_EQ(TextsOf(mine), (std::vector<std::wstring>{L"Same", L"Other", L"Same"}));
    EXPECT_EQ(mine[0]->m_nID, UINT{ID_CT_OPEN});
    EXPECT_NE(mine[0].get(), &second) << "a copy";
    EXPECT_EQ(CQXVPToolbarCustomize::CountButtonsWithText(L"Same", mine), 2);
    EXPECT_EQ(CQXVPToolbarCustomize::CountButtonsWithText(L"same", mine), 0);
    EXPECT_EQ(CQXVPToolbarCustomize::CountButtonsWithText(L"Other", mine), 1);

    // A menu button keeps its class in the catalogue.
    CQXVPToolbarMenuButton menu(static_cast<UINT>(-1), nullptr, -1, L"Tools");
    sheet.AddToCategory(L"Mine", menu);
    EXPECT_TRUE(Category(sheet, L"Mine").back()->IsKindOf(RUNTIME_CLASS(CQXVPToolbarMenuButton)));
}

TEST_F(ToolbarCustomizeTest, TheFlagsLoseTheReservedBitAndThe2000LookWhereTheLookForbidsIt) {
    struct Case {
        const char* what;
        CRuntimeClass* look;
        UINT uiExpected;
    };
    // Starting from 0x1FF, the base look leaves 0x1BF and the 2003 look 0x1BB: bit 0x40 goes under
    // both, bit 0x04 only under the second.
    for (const Case& c : {Case{"base look", RUNTIME_CLASS(CQXVPVisualManager), 0x1FFu & ~0x40u},
                          Case{"2003 look", RUNTIME_CLASS(CQXVPVisualManager2003), 0x1FFu & ~0x44u}}) {
        SCOPED_TRACE(c.what);
        // Set before the sheet is built, so that the flags are worked out under this look.
        CQXVPVisualManager::SetDefaultManager(c.look);
        CQXVPToolbarCustomize sheet(&m_frame, FALSE, 0x1FF);
        EXPECT_EQ(sheet.GetFlags(), c.uiExpected);
        EXPECT_STREQ(sheet.FindCommandText(ID_CT_OPEN), nullptr) << "nothing collected";
    }
}

} // namespace

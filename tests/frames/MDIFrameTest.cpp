// The framework's MDI frame as a user meets it: File > New on the menu bar opens documents, the
// Window popup opened by mouse lists them with the active one checked and activates the one chosen,
// a maximised document puts its icon and its minimise, restore and close buttons on the menu bar
// (close greyed while its system menu's is), those buttons work by mouse, New Window on a maximised
// document leaves the new one maximised, a double click on its icon closes it, and a right click on a
// document's tab activates it first.

#include "tests/frames/MDIFrameTestFrame.h"

#include "platform/afx/MDIChildWnd.h"
#include "platform/base/VirtualKeys.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/NonClient.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/TabWnd.h"
#include "ui/frames/MDIChildWnd.h"
#include "ui/frames/MDITabParams.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/HelpComboBoxButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"
#include "ui/toolbars/ToolbarMenuButtonsButton.h"
#include "ui/toolbars/ToolbarSystemMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace mditest;

class MDIFrameTest : public MDIFrameFixture {
protected:
    // The open popup's lines as a user reads them: "-" for a separator, "*" before a checked line.
    static std::vector<std::wstring> Lines(CQXVPPopupMenu& popup) {
        std::vector<std::wstring> lines;
        for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
            const CQXVPToolbarMenuButton* pLine = popup.GetMenuItem(i);
            // A separator is no menu line.
            if (pLine == nullptr || (pLine->m_nStyle & TBBS_SEPARATOR) != 0) {
                lines.emplace_back(L"-");
                continue;
            }
            lines.push_back(((pLine->m_nStyle & TBBS_CHECKED) != 0 ? L"*" : L"") +
                            std::wstring(static_cast<LPCWSTR>(pLine->m_strText)));
        }
        return lines;
    }

    // The maximised document's buttons on the menu bar, by their system commands, in bar order.
    std::vector<UINT> MDIButtons() {
        std::vector<UINT> commands;
        for (int i = 0; i < Bar().GetCount(); ++i) {
            if (auto* pButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButtonsButton, Bar().GetButton(i)))
                commands.push_back(pButton->GetSysCommand());
        }
        return commands;
    }

    CQXVPToolbarMenuButtonsButton* MDIButton(UINT uiCommand) {
        for (int i = 0; i < Bar().GetCount(); ++i) {
            auto* pButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButtonsButton, Bar().GetButton(i));
            if (pButton != nullptr && pButton->GetSysCommand() == uiCommand)
                return pButton;
        }
        return nullptr;
    }

    // A double click on the maximised document's icon at the menu bar's left end, as the mouse
    // sends it: the first click opens the system menu.
    void DoubleClickIcon() {
        ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
        MoveTo(CentreOf(Bar(), *Bar().GetSystemMenuButton()));
        platform::user::input::DoubleClick(CentreOf(Bar(), *Bar().GetSystemMenuButton()));
        Pump();
    }

    // A part of a window's frame (a caption button) on the screen.
    static CRect FramePart(HWND hWnd, RECT platform::user::NonClientLayout::*part) {
        CRect rectWindow;
        ::GetWindowRect(hWnd, rectWindow);
        const platform::user::NonClientLayout layout = platform::user::LayoutNonClient(
            static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE)),
            static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE)), rectWindow.Width(), rectWindow.Height());
        CRect rect(layout.*part);
        rect.OffsetRect(rectWindow.TopLeft());
        return rect;
    }

    // The window's rectangle in the MDI client's coordinates.
    CRect InClient(HWND hWnd) const {
        CRect rect;
        ::GetWindowRect(hWnd, rect);
        ::MapWindowPoints(nullptr, m_pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    int ClientHeight() const {
        CRect rect;
        ::GetClientRect(m_pFrame->m_hWndMDIClient, rect);
        return rect.Height();
    }

    void CloseMenu() {
        if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
            pPopup != nullptr && pPopup->GetSafeHwnd())
            pPopup->SendMessage(WM_CLOSE);
        Pump();
    }
};

TEST_F(MDIFrameTest, NewOpensDocumentsAndTheWindowPopupListsThemWithTheActiveOneChecked) {
    EXPECT_EQ(BarItem(L"&Window"), nullptr) << "without a document the frame's own menu shows";
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta", L"Gamma"});
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(Active(), docs[2]);
    ASSERT_NE(BarItem(L"&Window"), nullptr) << "the documents' menu shows on the bar";
    EXPECT_EQ(::GetMenu(m_hFrame), nullptr) << "the window keeps no menu of its own beside the bar";

    CQXVPPopupMenu* pPopup = OpenBarMenu(L"&Window");
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Lines(*pPopup),
              (std::vector<std::wstring>{L"&New Window", L"&Cascade", L"&Tile", L"&Arrange Icons", L"-",
                                         L"&1 Alpha", L"&2 Beta", L"*&3 Gamma"}));
    // The first document chosen by mouse becomes the active one, and the list says so next time.
    Click(CentreOf(*pPopup->GetMenuBar(), *pPopup->GetMenuItem(5)));
    EXPECT_EQ(Active(), docs[0]);
    pPopup = OpenBarMenu(L"&Window");
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Lines(*pPopup),
              (std::vector<std::wstring>{L"&New Window", L"&Cascade", L"&Tile", L"&Arrange Icons", L"-",
                                         L"*&1 Alpha", L"&2 Beta", L"&3 Gamma"}));
    CloseMenu();
}

// The menus put back from their resources, as the customization dialog's Reset does, are the ones
// the frame and its Window list use at once: the popup opened by mouse still lists the documents.
TEST_F(MDIFrameTest, AfterTheMenusAreResetTheWindowPopupStillListsTheDocuments) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    ASSERT_TRUE(Bar().RestoreOriginalState());
    Pump();
    CQXVPPopupMenu* pPopup = OpenBarMenu(L"&Window");
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Lines(*pPopup), (std::vector<std::wstring>{L"&New Window", L"&Cascade", L"&Tile",
                                                         L"&Arrange Icons", L"-", L"&1 Alpha", L"*&2 Beta"}));
    // The first document chosen there shows the documents' new menu, not the one that was destroyed.
    Click(CentreOf(*pPopup->GetMenuBar(), *pPopup->GetMenuItem(5)));
    EXPECT_EQ(Active(), docs[0]);
    pPopup = OpenBarMenu(L"&Window");
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Lines(*pPopup), (std::vector<std::wstring>{L"&New Window", L"&Cascade", L"&Tile",
                                                         L"&Arrange Icons", L"-", L"*&1 Alpha", L"&2 Beta"}));
    CloseMenu();
}

TEST_F(MDIFrameTest, AMaximisedDocumentPutsItsIconAndButtonsOnTheMenuBar) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(Bar().GetSystemMenuButton(), nullptr);
    EXPECT_TRUE(MDIButtons().empty());

    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[1]), 0);
    Pump();
    ASSERT_TRUE(IsActiveMaximized());
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr) << "the document's icon opens its system menu";
    EXPECT_EQ(Bar().GetButton(0), Bar().GetSystemMenuButton());
    EXPECT_NE(Bar().GetSystemMenuButton()->GetSysIcon(), nullptr) << "it shows the document's icon";
    // The bar carries the caption's buttons: the document's caption lies outside the client.
    CRect rectDocClient;
    ::GetClientRect(docs[1], rectDocClient);
    ::MapWindowPoints(docs[1], m_pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&rectDocClient), 2);
    CRect rectMDIClient;
    ::GetClientRect(m_pFrame->m_hWndMDIClient, rectMDIClient);
    EXPECT_EQ(rectDocClient, rectMDIClient);
    EXPECT_EQ(MDIButtons(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    // They sit at the right end, close last, each one apart from the next.
    CRect rectBar;
    Bar().GetClientRect(rectBar);
    const CRect rectClose = MDIButton(SC_CLOSE)->Rect();
    const CRect rectRestore = MDIButton(SC_RESTORE)->Rect();
    EXPECT_EQ(rectClose.right, rectBar.right);
    EXPECT_EQ(rectRestore.right, rectClose.left - 1);
    EXPECT_GT(rectRestore.left, BarItem(L"&Help")->Rect().right);
    EXPECT_EQ(MDIButton(SC_CLOSE)->m_nStyle & TBBS_DISABLED, 0u);

    // Restore by mouse: the buttons go, the document is restored.
    Click(CentreOf(Bar(), *MDIButton(SC_RESTORE)));
    EXPECT_FALSE(IsActiveMaximized());
    EXPECT_FALSE(::IsZoomed(docs[1]));
    EXPECT_EQ(Bar().GetSystemMenuButton(), nullptr);
    EXPECT_TRUE(MDIButtons().empty());

    // Maximised again, its close button closes it; the next document takes over, maximised.
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[1]), 0);
    Pump();
    ASSERT_NE(MDIButton(SC_CLOSE), nullptr);
    Click(CentreOf(Bar(), *MDIButton(SC_CLOSE)));
    EXPECT_FALSE(::IsWindow(docs[1]));
    EXPECT_EQ(Active(), docs[0]);
    EXPECT_TRUE(IsActiveMaximized());
    EXPECT_EQ(MDIButtons(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
}

// Saving and loading the bar's state takes the maximised document's buttons off while the menus are
// stored and read, and puts them back where they were, working.
TEST_F(MDIFrameTest, AMaximisedDocumentsButtonsComeBackAfterTheBarsStateIsSavedAndLoaded) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[1]), 0);
    Pump();
    ASSERT_EQ(MDIButtons(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    const auto items = [this] {
        std::vector<std::wstring> texts;
        for (int i = 0; i < Bar().GetCount(); ++i)
            texts.emplace_back(Bar().GetButton(i)->m_strText.GetString());
        return texts;
    };
    const std::vector<std::wstring> before = items();
    ASSERT_TRUE(Bar().SaveState());
    ASSERT_TRUE(Bar().LoadState());
    Pump();
    EXPECT_EQ(items(), before);
    EXPECT_EQ(MDIButtons(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    EXPECT_EQ(Bar().GetButton(0), Bar().GetSystemMenuButton());
    Click(CentreOf(Bar(), *MDIButton(SC_RESTORE)));
    EXPECT_FALSE(IsActiveMaximized()) << "the buttons that came back still work";
    EXPECT_TRUE(MDIButtons().empty());
}

TEST_F(MDIFrameTest, TheCloseButtonIsGreyedWhileTheDocumentsSystemMenuGreysClose) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha"});
    ASSERT_EQ(docs.size(), 1u);
    ::EnableMenuItem(::GetSystemMenu(docs[0], FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[0]), 0);
    Pump();
    ASSERT_NE(MDIButton(SC_CLOSE), nullptr);
    EXPECT_NE(MDIButton(SC_CLOSE)->m_nStyle & TBBS_DISABLED, 0u);
    Click(CentreOf(Bar(), *MDIButton(SC_CLOSE)));
    EXPECT_TRUE(::IsWindow(docs[0])) << "a greyed close closes nothing";
    EXPECT_EQ(MDIButton(SC_MINIMIZE)->m_nStyle & TBBS_DISABLED, 0u);
    DoubleClickIcon();
    EXPECT_TRUE(::IsWindow(docs[0])) << "nor does a double click on its icon";
    CloseMenu();
}

TEST_F(MDIFrameTest, ADoubleClickOnTheMaximisedDocumentsIconClosesIt) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[1]), 0);
    Pump();
    DoubleClickIcon();
    EXPECT_FALSE(::IsWindow(docs[1]));
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr) << "the menu the first click opened is closed";
    EXPECT_EQ(Active(), docs[0]);
    EXPECT_TRUE(IsActiveMaximized());
}

TEST_F(MDIFrameTest, NewWindowOnAMaximisedDocumentLeavesTheNewOneMaximised) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha"});
    ASSERT_EQ(docs.size(), 1u);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[0]), 0);
    Pump();
    ChooseFromBar(L"&Window", ID_MDI_WINDOW_NEW);
    const HWND hNew = Active();
    ASSERT_NE(hNew, docs[0]);
    EXPECT_TRUE(::IsZoomed(hNew));
    EXPECT_FALSE(::IsZoomed(docs[0]));
    EXPECT_TRUE(IsActiveMaximized());
    EXPECT_EQ(MDIButtons(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
}

TEST_F(MDIFrameTest, ARightClickOnADocumentTabActivatesItsDocumentBeforeTheTabMenu) {
    m_pFrame->GetMainClientArea().EnableMDITabs(TRUE, CQXVPMDITabParams());
    Pump();
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta", L"Gamma"});
    ASSERT_EQ(docs.size(), 3u);
    CQXVPTabWnd& strip = m_pFrame->GetMainClientArea().GetMDITabs();
    ASSERT_EQ(strip.GetTabsNum(), 3);
    const int iAlpha = strip.GetTabFromHwnd(docs[0]);
    ASSERT_GE(iAlpha, 0);
    CRect rectTab;
    ASSERT_TRUE(strip.GetTabRect(iAlpha, rectTab));
    strip.ClientToScreen(rectTab);

    RightClick(rectTab.CenterPoint());
    EXPECT_EQ(Active(), docs[0]);
    EXPECT_EQ(m_pFrame->m_tabMenuAsked, std::vector<HWND>{docs[0]})
        << "the menu is asked for once, for Alpha";
}

TEST_F(MDIFrameTest, TheMenuBarKeysSkipTheMaximisedDocumentsButtons) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha"});
    ASSERT_EQ(docs.size(), 1u);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[0]), 0);
    Pump();
    ASSERT_NE(Bar().GetSystemMenuButton(), nullptr);
    const auto tap = [this](BYTE vk) {
        platform::user::input::PressKey(vk);
        Pump();
        platform::user::input::ReleaseKey(vk);
        Pump();
    };
    // Alt alone gives the bar the focus with its first menu, after the document's icon.
    tap(VK_MENU);
    ASSERT_EQ(::GetFocus(), Bar().GetSafeHwnd());
    EXPECT_EQ(Bar().GetHighlightedButton(), Bar().ButtonToIndex(BarItem(L"&File")));
    // Left from the first menu goes round to the icon; once more, to the last menu, never onto the
    // buttons at the right end.
    tap(VK_LEFT);
    EXPECT_EQ(Bar().GetHighlightedButton(), 0);
    tap(VK_LEFT);
    EXPECT_EQ(Bar().GetHighlightedButton(), Bar().ButtonToIndex(BarItem(L"&Help")));
    tap(VK_RIGHT);
    EXPECT_EQ(Bar().GetHighlightedButton(), 0);
    tap(VK_ESCAPE);
}

TEST_F(MDIFrameTest, TheMaximisedDocumentsButtonsStandBeforeTheMenuBarsChevron) {
    Bar().EnableCustomizeButton(TRUE, ID_MDI_HELP, L"Customize...");
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[1]), 0);
    Pump();
    const CCustomizeButton* pChevron = Bar().GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);
    EXPECT_EQ(Bar().GetButton(Bar().GetCount() - 1), pChevron) << "the chevron stays last";
    ASSERT_EQ(MDIButtons(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    CRect rectBar;
    Bar().GetClientRect(rectBar);
    const CRect rectChevron = pChevron->Rect();
    ASSERT_FALSE(rectChevron.IsRectEmpty());
    EXPECT_EQ(rectChevron.right, rectBar.right - 1) << "the chevron keeps the bar's end";
    EXPECT_EQ(MDIButton(SC_CLOSE)->Rect().right, rectChevron.left - 1);
    EXPECT_EQ(MDIButton(SC_RESTORE)->Rect().right, MDIButton(SC_CLOSE)->Rect().left - 1);
    EXPECT_GT(MDIButton(SC_MINIMIZE)->Rect().left, BarItem(L"&Help")->Rect().right);

    // Restored by mouse, the buttons go and the chevron stays.
    Click(CentreOf(Bar(), *MDIButton(SC_RESTORE)));
    EXPECT_FALSE(IsActiveMaximized());
    EXPECT_TRUE(MDIButtons().empty());
    EXPECT_NE(BarItem(L"&Help"), nullptr) << "no menu went with them";
    EXPECT_EQ(Bar().GetButton(Bar().GetCount() - 1), Bar().GetCustomizeButton());
}

TEST_F(MDIFrameTest, TheHelpComboStandsAtTheMenuBarsEndAndBeforeTheDocumentsButtons) {
    Bar().EnableHelpCombobox(ID_MDI_HELP, L"Type a question", 120);
    const std::vector<HWND> docs = NewDocuments({L"Alpha"});
    ASSERT_EQ(docs.size(), 1u);
    CHelpComboBoxButton* pCombo = Bar().GetHelpCombobox();
    ASSERT_NE(pCombo, nullptr) << "the documents' menu brought it onto the bar";
    EXPECT_EQ(pCombo->GetPrompt(), L"Type a question");
    CRect rectBar;
    Bar().GetClientRect(rectBar);
    EXPECT_EQ(pCombo->Rect().right, rectBar.right - 1);
    EXPECT_GT(pCombo->Rect().left, BarItem(L"&Help")->Rect().right);

    ::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(docs[0]), 0);
    Pump();
    ASSERT_NE(MDIButton(SC_MINIMIZE), nullptr);
    EXPECT_EQ(Bar().GetHelpCombobox(), pCombo);
    EXPECT_EQ(pCombo->Rect().right, MDIButton(SC_MINIMIZE)->Rect().left - 2);
    EXPECT_GT(pCombo->Rect().left, BarItem(L"&Help")->Rect().right);
}

TEST_F(MDIFrameTest, MinimisedDocumentsKeepToTheClientsBottomAsTheFrameIsResized) {
    const std::vector<HWND> docs = NewDocuments({L"Alpha", L"Beta"});
    ASSERT_EQ(docs.size(), 2u);
    // Queued whole: the caption button follows the mouse in a loop of its own until the release.
    platform::user::input::Click(
        FramePart(docs[1], &platform::user::NonClientLayout::minButton).CenterPoint());
    Pump();
    ASSERT_TRUE(::IsIconic(docs[1]));
    const CRect rectIcon = InClient(docs[1]);
    const CRect rectAlpha = InClient(docs[0]);

    // The frame made taller, then far shorter, as a window manager resizes it: the icon keeps its
    // distance from the client's bottom, though never above the client's top; the open document
    // stays.
    for (const int dy : {60, -300}) {
        SCOPED_TRACE(dy);
        const int nHeight = ClientHeight();
        const CRect rectBefore = InClient(docs[1]);
        CRect rectFrame;
        m_pFrame->GetWindowRect(rectFrame);
        m_pFrame->SetWindowPos(nullptr, 0, 0, rectFrame.Width(), rectFrame.Height() + dy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        ASSERT_NE(ClientHeight(), nHeight) << "the frame was resized";
        const CRect rectNow = InClient(docs[1]);
        EXPECT_EQ(rectNow.top, std::max(0, rectBefore.top + ClientHeight() - nHeight));
        EXPECT_EQ(rectNow.Size(), rectIcon.Size());
        EXPECT_EQ(rectNow.left, rectIcon.left);
        EXPECT_EQ(InClient(docs[0]), rectAlpha);
    }
}

} // namespace

// User tools: a tool named by a bare program name finds its program along PATH and takes the
// desktop's icon of it, in folders and a desktop of the test's own; ids come from the range, lowest
// free first, and a full range makes no tool; the stored list comes back, and a stored list keeps only
// user tools with ids of the range, each once. A view's double click starts a tool, and a button of a
// tool's command shows the tool's icon.

#include "ui/customize/UserToolsManager.h"

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/shell/FileTypes.h"
#include "platform/user/Clipboard.h"
#include "platform/user/SystemApi.h"
#include "tests/customize/ManagerFixture.h"
#include "tests/customize/ToolDesktop.h"
#include "ui/customize/MouseManager.h"
#include "ui/customize/UserTool.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr UINT kToolsEntry = 34300;
constexpr UINT kFirstTool = 34301;
constexpr UINT kLastTool = 34303;

using customizetest::kScriptRed;
using customizetest::ToolDesktop;

COLORREF MiddleOf(HICON hIcon) {
    return ToolDesktop::MiddleOf(hIcon);
}

// A tool as a stored list may hold it, with any id.
struct StoredTool : CQXVPUserTool {
    explicit StoredTool(UINT uiId) {
        m_uiCmdId = uiId;
        m_strLabel = L"tool";
    }
};

// A tool that counts its starts instead of starting anything.
class CCountedTool : public CQXVPUserTool {
    DECLARE_DYNCREATE(CCountedTool)
public:
    BOOL Invoke() override {
        ++s_nStarts;
        return TRUE;
    }
    static int s_nStarts;
};
IMPLEMENT_DYNCREATE(CCountedTool, CQXVPUserTool)
int CCountedTool::s_nStarts = 0;

std::vector<UINT> IdsOf(const CQXVPUserToolsManager& manager) {
    std::vector<UINT> ids;
    for (const CQXVPUserTool* pTool : manager.GetUserTools())
        ids.push_back(pTool->GetCommandId());
    return ids;
}

class UserToolsManagerTest : public customizetest::ManagerFixture {
protected:
    void SetUp() override { m_pManager = new CQXVPUserToolsManager(kToolsEntry, kFirstTool, kLastTool); }
    void TearDown() override {
        m_workspace.reset();
        EXPECT_EQ(g_pUserToolsManager, nullptr) << "the workspace ended the manager";
    }
    // The stored value "Tools" becomes the list written by the store.
    void StoreTools(const std::function<void(CArchive&)>& store) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            store(ar);
            ar.Close();
        }
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        WriteStoredValue(L"", L"Tools", bytes);
    }
    // A tool whose command is the script on PATH, so that its icon is red.
    CQXVPUserTool* MakeRedTool() {
        CQXVPUserTool* pTool = m_pManager->CreateNewTool();
        if (pTool != nullptr)
            pTool->SetCommand(L"backup.sh");
        return pTool;
    }

    ToolDesktop m_desktop;
    CQXVPUserToolsManager* m_pManager = nullptr;
};

// Whether the point (x, 12) of a white bitmap cx by 24 is red once drawn on.
bool RedAfterDrawing(int cx, int x, const std::function<void(CDC&, const CRect&)>& draw) {
    std::vector<std::uint32_t> white(static_cast<size_t>(cx) * 24, 0xFFFFFFFFu);
    const HBITMAP hBitmap = CreateBitmap(cx, 24, 1, 32, white.data());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = SelectObject(dc.GetSafeHdc(), hBitmap);
    draw(dc, CRect(0, 0, cx, 24));
    const bool bRed = dc.GetPixel(x, 12) == kScriptRed;
    SelectObject(dc.GetSafeHdc(), hOld);
    DeleteObject(hBitmap);
    return bRed;
}

TEST_F(UserToolsManagerTest, ABareNameFoundOnPathGetsItsProgramsIcon) {
    CQXVPUserTool* pTool = m_pManager->CreateNewTool();
    ASSERT_NE(pTool, nullptr);
    CQXVPUserTool* pMissing = m_pManager->CreateNewTool();
    ASSERT_NE(pMissing, nullptr);

    EXPECT_EQ(MiddleOf(pTool->SetCommand(L"backup.sh")), kScriptRed);
    const HICON hDefault = pMissing->SetCommand(L"restore.sh");
    ASSERT_NE(hDefault, nullptr);
    EXPECT_NE(MiddleOf(hDefault), kScriptRed) << "not on PATH: the user-tool icon";
    // A command with a folder is taken as it is, never looked up.
    EXPECT_EQ(pMissing->SetCommand(L"bin/backup.sh"), hDefault);
    EXPECT_EQ(MiddleOf(pMissing->SetCommand((m_desktop.Dir() / "bin" / "backup.sh").wstring().c_str())),
              kScriptRed);
}

TEST_F(UserToolsManagerTest, NewToolsTakeTheLowestFreeIdAndAFullRangeMakesNone) {
    CQXVPUserTool* pFirst = m_pManager->CreateNewTool();
    CQXVPUserTool* pSecond = m_pManager->CreateNewTool();
    m_pManager->CreateNewTool();
    EXPECT_EQ(IdsOf(*m_pManager), (std::vector<UINT>{kFirstTool, kFirstTool + 1, kLastTool}));
    EXPECT_EQ(m_pManager->CreateNewTool(), nullptr) << "three ids, three tools";

    ASSERT_TRUE(m_pManager->RemoveTool(pSecond));
    EXPECT_FALSE(m_pManager->MoveToolUp(pFirst)) << "already first";
    CQXVPUserTool* pNew = m_pManager->CreateNewTool();
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetCommandId(), kFirstTool + 1);
    EXPECT_TRUE(m_pManager->MoveToolUp(pNew));
    EXPECT_EQ(IdsOf(*m_pManager), (std::vector<UINT>{kFirstTool, kFirstTool + 1, kLastTool}));
    EXPECT_EQ(m_pManager->FindTool(kLastTool + 1), nullptr);
    EXPECT_EQ(m_pManager->FindTool(kFirstTool), pFirst);
}

TEST_F(UserToolsManagerTest, TheToolsComeBackAfterASaveAndALoad) {
    CQXVPUserTool* pTool = m_pManager->CreateNewTool();
    pTool->m_strLabel = L"&Backup";
    pTool->SetCommand(L"backup.sh");
    pTool->m_strArguments = L"--all";
    pTool->m_strInitialDirectory = L"/tmp";
    m_pManager->CreateNewTool()->m_strLabel = L"Second";
    m_workspace->SaveState();
    m_pManager->RemoveTool(pTool);

    m_workspace->LoadState();
    ASSERT_EQ(IdsOf(*m_pManager), (std::vector<UINT>{kFirstTool, kFirstTool + 1}));
    const CQXVPUserTool* pLoaded = m_pManager->FindTool(kFirstTool);
    EXPECT_EQ(pLoaded->m_strLabel, L"&Backup");
    EXPECT_EQ(pLoaded->GetCommand(), L"backup.sh");
    EXPECT_EQ(pLoaded->m_strArguments, L"--all");
    EXPECT_EQ(pLoaded->m_strInitialDirectory, L"/tmp");
    EXPECT_EQ(MiddleOf(pLoaded->GetIcon()), kScriptRed) << "the icon follows the loaded command";
}

TEST_F(UserToolsManagerTest, AStoredListKeepsOnlyUserToolsOfTheRangeEachIdOnce) {
    struct Case {
        const char* what;
        std::vector<UINT> stored; // 0: a toolbar button instead of a tool
        std::vector<UINT> kept;
    };
    const std::vector<Case> cases = {
        {"in range", {kFirstTool, kLastTool}, {kFirstTool, kLastTool}},
        {"outside the range", {kFirstTool - 1, kFirstTool + 1, kLastTool + 1, 57600}, {kFirstTool + 1}},
        {"taken twice", {kLastTool, kLastTool, kFirstTool}, {kLastTool, kFirstTool}},
        {"another class", {kFirstTool, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every object alive while the list is written, so that each is a record of its own.
        std::vector<std::unique_ptr<CObject>> objects;
        for (UINT uiId : c.stored) {
            if (uiId == 0)
                objects.push_back(std::make_unique<CQXVPToolbarButton>(kFirstTool + 1, -1, L"not a tool"));
            else
                objects.push_back(std::make_unique<StoredTool>(uiId));
        }
        StoreTools([&](CArchive& ar) {
            ar.WriteCount(objects.size());
            for (const auto& pObject : objects)
                ar << pObject.get();
        });
        m_workspace->LoadState();
        EXPECT_EQ(IdsOf(*m_pManager), c.kept);
    }
}

// A toolbar button of a tool's command shows the tool's icon where its image goes; a button of
// another command shows its own image.
TEST_F(UserToolsManagerTest, AButtonOfAToolsCommandShowsTheToolsIcon) {
    CQXVPUserTool* pTool = MakeRedTool();
    ASSERT_NE(pTool, nullptr);
    CQXVPToolBarImages images;
    images.SetImageSize(CSize(16, 16));
    struct Case {
        UINT uiCmd;
        bool bRed;
    };
    for (const Case& c : {Case{pTool->GetCommandId(), true}, Case{kLastTool, false}, Case{34399, false}}) {
        SCOPED_TRACE(c.uiCmd);
        CQXVPToolbarButton button(c.uiCmd, -1, L"");
        EXPECT_EQ(RedAfterDrawing(24, 12,
                                  [&](CDC& dc, const CRect& rect) {
                                      button.OnDraw(&dc,
                                                    {.rect = rect, .pImages = &images, .bDrawBorder = FALSE});
                                  }),
                  c.bRed);
    }
}

// An item of a popup menu, as the popup's bar makes it.
struct CMenuLine : CQXVPToolbarMenuButton {
    CMenuLine(UINT uiCmd, BOOL bUserButton) : CQXVPToolbarMenuButton(uiCmd, nullptr, -1, L"Backup") {
        m_bMenuMode = TRUE;
        m_bUserButton = bUserButton;
    }
};

TEST_F(UserToolsManagerTest, AMenuLineOfAToolsCommandShowsTheToolsIconInItsImageColumn) {
    CQXVPUserTool* pTool = MakeRedTool();
    ASSERT_NE(pTool, nullptr);
    CQXVPToolBarImages images;
    images.SetImageSize(CSize(16, 16));
    struct Case {
        UINT uiCmd;
        BOOL bUserButton;
        bool bRed;
    } cases[] = {
        {pTool->GetCommandId(), FALSE, true}, // the tool's icon
        {pTool->GetCommandId(), TRUE, false}, // an image the user gave the item instead
        {kLastTool, FALSE, false},            // an id of the range that no tool has
        {34399, FALSE, false},                // a command of the program's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uiCmd << (c.bUserButton ? " user image" : ""));
        CMenuLine line(c.uiCmd, c.bUserButton);
        // The middle of the image column, which starts the look's padding in from the left.
        const int x =
            VisualManagerInstance()->GetMenuButtonPadding() + CQXVPToolBar::GetMenuImageSize().cx / 2;
        EXPECT_EQ(RedAfterDrawing(
                      120, x,
                      [&](CDC& dc, const CRect& rect) {
                          line.OnDraw(
                              &dc, {.rect = rect, .pImages = &images, .bHorz = FALSE, .bDrawBorder = FALSE});
                      }),
                  c.bRed);
    }
}

TEST_F(UserToolsManagerTest, TheToolsIconGoesToTheClipboardAtTheSmallIconSize) {
    CQXVPUserTool* pTool = MakeRedTool();
    ASSERT_NE(pTool, nullptr);
    ASSERT_TRUE(pTool->CopyIconToClipboard());
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const auto hBitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    ASSERT_NE(hBitmap, nullptr);
    BITMAP bmp{};
    ASSERT_NE(::GetObjectW(hBitmap, sizeof bmp, &bmp), 0);
    EXPECT_EQ(CSize(bmp.bmWidth, bmp.bmHeight),
              CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    EXPECT_EQ(dc.GetPixel(bmp.bmWidth / 2, bmp.bmHeight / 2), kScriptRed);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::CloseClipboard();
}

TEST_F(UserToolsManagerTest, AViewsDoubleClickStartsTheToolOfItsCommand) {
    delete m_pManager;
    m_pManager = new CQXVPUserToolsManager(kToolsEntry, kFirstTool, kLastTool, RUNTIME_CLASS(CCountedTool));
    auto* pMouse = new CQXVPMouseManager;
    pMouse->AddView(3, L"Results");
    CQXVPUserTool* pTool = m_pManager->CreateNewTool();
    ASSERT_NE(pTool, nullptr);
    pMouse->SetViewCommand(3, pTool->GetCommandId());
    CCountedTool::s_nStarts = 0;
    EXPECT_TRUE(m_workspace->OnViewDoubleClick(nullptr, 3));
    EXPECT_EQ(CCountedTool::s_nStarts, 1);
}

} // namespace

// What the list view paints: report rows with their colours, images and cut texts, and the
// stages of custom drawing.

#include "tests/controls/ListViewFixture.h"
#include "tests/support/Ink.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Text.h"

#include <filesystem>
#include <tuple>

namespace controlstest {
namespace {

// The parent sits at the screen's origin without a frame, so its pixels are the list's.
COLORREF ParentPixel(int x, int y);

// The image and text colours must differ from each other and from the system colours compared
// below, or a pixel could not be traced to what painted it.
constexpr COLORREF kIconColour = RGB(200, 0, 0);
constexpr COLORREF kTextColour = RGB(0, 0, 255);

// Lets the free function ParentPixel and the static counters reach the current test's window.
// SetUp renews it for each test; it owns nothing.
HWND g_parent = nullptr;

COLORREF ParentPixel(int x, int y) {
    HDC dc = GetDC(g_parent);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(g_parent, dc);
    return colour;
}

// Paints a real list and reads the result back pixel by pixel. A test builds its list, calls
// Repaint, asks Cell for a rectangle and checks single pixels or counts inside it.
class ListViewPaintTest : public ListViewFixture {
protected:
    void TearDown() override {
        // The tests that use images create their list with LVS_SHAREIMAGELISTS, which leaves the
        // image list to its creator, so it is destroyed here. Without that style the list would
        // destroy it as well.
        if (m_images != nullptr) {
            ImageList_Destroy(m_images);
        }
        ListViewFixture::TearDown();
    }

    // A 16 x 16 image list of one solid square.
    HIMAGELIST SolidImages() {
        m_images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
        HDC screen = GetDC(nullptr);
        // Made compatible with the screen and not with the memory DC, which starts out with a
        // monochrome bitmap and would yield another one without colour.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT all{0, 0, 16, 16};
        HBRUSH brush = CreateSolidBrush(kIconColour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        // The bitmap must be out of the DC before ImageList_Add reads it. The image list keeps its
        // own copy, so the bitmap can be deleted afterwards.
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        ImageList_Add(m_images, bitmap, nullptr);
        DeleteObject(bitmap);
        return m_images;
    }

    void SetUp() override {
        ListViewFixture::SetUp();
        g_parent = m_parent;
    }

    // UpdateWindow paints at once instead of waiting for the message loop, so pixels and recorded
    // notifications can be checked right after the call.
    void Repaint() {
        InvalidateRect(m_list, nullptr, TRUE);
        UpdateWindow(m_parent);
    }

    RECT Cell(int row, int column, int code = LVIR_BOUNDS) const {
        RECT rect{};
        // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: the column in top and the
        // wanted part in left.
        rect.top = column;
        rect.left = code;
        Send(LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    // How many pixels of the rectangle have the colour (or, with `other`, do not have it).
    static int Count(const RECT& rect, COLORREF colour, bool other = false) {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                // The comparison with other flips the test: a matching pixel counts when other is
                // false, a differing one when it is true.
                n += (ParentPixel(x, y) == colour) != other ? 1 : 0;
            }
        }
        return n;
    }
    // How many pixels of the rectangle show ink of the colour on the paper, whatever the face.
    static int CountInk(const RECT& rect, COLORREF ink, COLORREF paper) {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += testsupport::IsInk(ParentPixel(x, y), ink, paper);
        return n;
    }

    HIMAGELIST m_images = nullptr;
};

TEST_F(ListViewPaintTest, AReportRowShowsItsImageTextAndSelection) {
    MakeList(LVS_REPORT | LVS_SHAREIMAGELISTS);
    Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(SolidImages()));
    Send(LVM_SETTEXTCOLOR, 0, kTextColour);
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    AddColumn(L"Name", 120);
    AddColumn(L"Path", 70);
    AddRow(L"plain");
    AddRow(L"chosen");
    const std::wstring longText = L"a text far too long for its column";
    SetText(0, 1, longText);
    SetText(1, 1, L"x");
    SetState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The highlight colours checked below need the focus: this list lacks LVS_SHOWSELALWAYS and
    // would hide its selection without it.
    SetFocus(m_list);
    Repaint();

    const RECT icon = Cell(0, 0, LVIR_ICON);
    EXPECT_EQ(ParentPixel((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2), kIconColour);
    const RECT plain = Cell(0, 0, LVIR_LABEL);
    EXPECT_GT(CountInk(plain, kTextColour, GetSysColor(COLOR_WINDOW)), 10);
    // The label's upper right corner lies beyond the short text, so it shows the bare background.
    EXPECT_EQ(ParentPixel(plain.right - 2, plain.top + 1), GetSysColor(COLOR_WINDOW));

    // The selected row: highlight behind every cell, highlight text on it, the image blended.
    const RECT chosen = Cell(1, 1);
    // Column 1 is highlighted only because of LVS_EX_FULLROWSELECT; otherwise the selection would
    // cover just the first column's label.
    EXPECT_EQ(ParentPixel(chosen.right - 3, chosen.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(
        CountInk(Cell(1, 0, LVIR_LABEL), GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)), 10);
    EXPECT_EQ(Count(Cell(1, 0, LVIR_LABEL), kTextColour), 0);
    const RECT chosenIcon = Cell(1, 0, LVIR_ICON);
    EXPECT_NE(ParentPixel((chosenIcon.left + chosenIcon.right) / 2, (chosenIcon.top + chosenIcon.bottom) / 2),
              kIconColour);

    // The cut text stops short of the cell's margin and ends in dots near it.
    const RECT cut = Cell(0, 1);
    // The last five pixel columns must be blank, and the thirteen before them, from right - 18 up
    // to right - 5, must hold some ink.
    EXPECT_EQ(Count(RECT{cut.right - 5, cut.top, cut.right, cut.bottom}, GetSysColor(COLOR_WINDOW), true), 0);
    EXPECT_GT(
        Count(RECT{cut.right - 18, cut.top, cut.right - 5, cut.bottom}, GetSysColor(COLOR_WINDOW), true), 0);
    HDC dc = GetDC(m_list);
    SIZE full{};
    GetTextExtentPoint32W(dc, longText.c_str(), static_cast<int>(longText.size()), &full);
    ReleaseDC(m_list, dc);
    // Confirms that the text had to be cut at all; the two checks above would mean little for one
    // that fits.
    EXPECT_GT(full.cx, cut.right - cut.left);
}

TEST_F(ListViewPaintTest, SelectionWithoutFocusShowsOnlyWhenAskedTo) {
    // Each case pairs a list style with the system colour expected behind the selected label once
    // the focus is elsewhere.
    const std::tuple<DWORD, int> cases[] = {{LVS_SHOWSELALWAYS, COLOR_BTNFACE}, {0, COLOR_WINDOW}};
    for (const auto& [style, colour] : cases) {
        MakeList(LVS_REPORT | style);
        AddColumn(L"Name", 120);
        AddRow(L"row");
        SetState(0, LVIS_SELECTED, LVIS_SELECTED);
        SetFocus(m_parent);
        Repaint();
        const RECT label = Cell(0, 0, LVIR_LABEL);
        EXPECT_EQ(ParentPixel(label.left + 1, label.top + 1), GetSysColor(colour)) << style;
        // The next case makes its own list in the same parent, so this one has to go first.
        DestroyWindow(m_list);
    }
}

TEST_F(ListViewPaintTest, CustomDrawStagesComeInOrderAndSkipWhatTheParentDraws) {
    MakeList();
    Send(LVM_SETTEXTCOLOR, 0, kTextColour);
    AddColumn(L"Name", 100);
    AddColumn(L"Path", 100);
    AddRow(L"first");
    AddRow(L"second");
    SetText(0, 1, L"one");
    SetText(1, 1, L"two");
    std::vector<std::tuple<DWORD, int, int>> stages;
    const COLORREF green = RGB(0, 160, 0);
    OnNotify([&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != NM_CUSTOMDRAW) {
            return 0;
        }
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        const DWORD stage = cd->nmcd.dwDrawStage;
        const int item = static_cast<int>(cd->nmcd.dwItemSpec);
        // Row and column are recorded only for stages that carry them, and -1 stands in otherwise:
        // CDDS_ITEMPREPAINT for row 1 becomes (stage, 1, -1).
        stages.emplace_back(stage, (stage & CDDS_ITEM) != 0 ? item : -1,
                            (stage & CDDS_SUBITEM) != 0 ? cd->iSubItem : -1);
        switch (stage) {
        case CDDS_PREPAINT:
            // Each answer decides which stages follow. Without CDRF_NOTIFYITEMDRAW here, no row or
            // cell stage would come.
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT:
            // Row 0 asks for its cells and its own end stage. Row 1 is skipped whole, so its
            // prepaint is its only entry in the expected list.
            return item == 0 ? CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT : CDRF_SKIPDEFAULT;
        case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
            if (cd->iSubItem == 1) {
                // A colour changed at a cell's prepaint is used for that cell's default drawing,
                // which the green pixel below confirms.
                cd->clrTextBk = green;
            }
            return CDRF_NOTIFYPOSTPAINT;
        default:
            return CDRF_DODEFAULT;
        }
    });
    Repaint();
    const DWORD sub = CDDS_SUBITEM;
    const std::vector<std::tuple<DWORD, int, int>> expected = {
        {CDDS_PREPAINT, -1, -1},          {CDDS_ITEMPREPAINT, 0, -1},      {sub | CDDS_ITEMPREPAINT, 0, 0},
        {sub | CDDS_ITEMPOSTPAINT, 0, 0}, {sub | CDDS_ITEMPREPAINT, 0, 1}, {sub | CDDS_ITEMPOSTPAINT, 0, 1},
        {CDDS_ITEMPOSTPAINT, 0, -1},      {CDDS_ITEMPREPAINT, 1, -1},      {CDDS_POSTPAINT, -1, -1},
    };
    EXPECT_EQ(stages, expected);
    const RECT tinted = Cell(0, 1);
    EXPECT_EQ(ParentPixel(tinted.right - 3, tinted.top + 1), green);
    EXPECT_EQ(Count(Cell(1, 0, LVIR_LABEL), kTextColour), 0); // skipped: the parent drew nothing
    EXPECT_EQ(Count(Cell(1, 1), kTextColour), 0);

    stages.clear();
    OnNotify([&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == NM_CUSTOMDRAW) {
            stages.emplace_back(reinterpret_cast<NMCUSTOMDRAW*>(hdr)->dwDrawStage, -1, -1);
            // Skipping at the first stage drops the whole paint cycle, rows and end stage
            // included, hence the single entry expected.
            return CDRF_SKIPDEFAULT;
        }
        return 0;
    });
    Repaint();
    EXPECT_EQ(stages.size(), 1u);
    EXPECT_EQ(Count(Cell(0, 0, LVIR_LABEL), kTextColour), 0);
}

TEST_F(ListViewPaintTest, OnlyTheRowsInSightAskForTheirTexts) {
    MakeList();
    AddColumn(L"Name", 100);
    for (int i = 0; i < 1000; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        // The list stores no text for such a row and asks the parent with LVN_GETDISPINFOW when it
        // needs one.
        item.pszText = LPSTR_TEXTCALLBACKW;
        Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // Scrolls before the recording handler is installed, so asked holds only requests made from
    // then on. A row far from the top also shows that painting doesn't start at row 0.
    Send(LVM_ENSUREVISIBLE, 500, FALSE);
    std::vector<int> asked;
    OnNotify([&](NMHDR* hdr) {
        if (hdr->code == LVN_GETDISPINFOW) {
            asked.push_back(reinterpret_cast<NMLVDISPINFOW*>(hdr)->item.iItem);
        }
        return 0;
    });
    Repaint();
    const auto top = static_cast<int>(Send(LVM_GETTOPINDEX));
    const auto perPage = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
    ASSERT_FALSE(asked.empty());
    // The page count covers whole rows only; the extra one allows for a row cut off at the bottom
    // edge.
    EXPECT_LE(static_cast<int>(asked.size()), perPage + 1);
    EXPECT_EQ(asked.front(), top);
    EXPECT_LE(top, 500);
    // Together with the check above, this places row 500 on the page: with 10 rows a page, top may
    // be 491 to 500.
    EXPECT_GE(top + perPage, 501);
}

// Checks only that the picture can be saved; its look is left to whoever opens it.
TEST_F(ListViewPaintTest, Screenshot) {
    MakeList(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS);
    Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(SolidImages()));
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    Send(LVM_SETTEXTCOLOR, 0, kTextColour);
    const std::pair<const wchar_t*, int> columns[] = {
        {L"Name", 100}, {L"Path", 110}, {L"Size", 50}, {L"Created", 80}, {L"Modified", 80}};
    for (const auto& [heading, width] : columns) {
        AddColumn(heading, width);
    }
    for (int i = 0; i < 14; ++i) {
        AddRow(L"file" + std::to_wstring(i) + L".txt");
        SetText(i, 1, L"/home/user/documents/projects/");
        SetText(i, 2, std::to_wstring(i * 37) + L" KB");
        SetText(i, 3, L"Mar, 04, 2025");
        SetText(i, 4, L"Apr, 11, 2025");
    }
    SetState(3, LVIS_SELECTED, LVIS_SELECTED);
    // Rows 3 and 4 are both selected but only row 4 has the focus mark, so the picture shows the
    // two side by side.
    SetState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(m_list);
    Repaint();
    // The first parent_path drops the program's name and the other two climb two directories, so
    // /a/b/c/test gives /a.
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    ASSERT_TRUE(platform::display::SaveWindowPng(m_parent, (build / "listview.png").string(), &error))
        << error;
}

} // namespace
} // namespace controlstest

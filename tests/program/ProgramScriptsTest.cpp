// File names in six scripts and with emoji found by the real program and shown in its result list,
// headless (build/program-scripts.png) and on an X server (program-scripts-x11.png): each name cell
// shows its name's ink, as wide as the name measures, no character of it draws the missing box, and
// the emoji show in colour. Find in Result List and the find box find such names, and names with
// characters beyond the first plane, in any case, sorted or not (build/program-scripts-find.png, the
// list after a Find).

#include "platform/controls/FindDialog.h"
#include "platform/gdi/DibSection.h"
#include "platform/gdi/Gdi.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/Picture.h"
#include "ui/controls/HeaderCtrl.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace programtest {
namespace {

const std::vector<std::string>& ScriptNames() {
    static const std::vector<std::string> names{"Ünïcødé.mp3", "Москва.mp3", "Αθήνα.mp3", "東京.mp3",
                                                "שלום.mp3",    "مرحبا.mp3",  "🎵song📁.mp3"};
    return names;
}

// No installed face has this character: a font draws its missing box for it.
constexpr wchar_t kUnassigned = 0x0378;

// A folder holding a file of each name.
class ScriptsTree {
public:
    ScriptsTree() {
        for (const std::string& name : ScriptNames())
            std::ofstream(Root() / name) << name;
    }
    const std::filesystem::path& Root() const { return m_dir.Path(); }

private:
    testsupport::TempDir m_dir;
};

// A picture's pixels, read back from the PNG it was saved as.
class Picture {
public:
    explicit Picture(const std::filesystem::path& png) {
        std::string error;
        m_bitmap = platform::gdi::LoadPng(png.string(), &error);
        EXPECT_NE(m_bitmap, nullptr) << error;
        DIBSECTION section{};
        if (m_bitmap != nullptr && ::GetObjectW(m_bitmap, sizeof section, &section) == sizeof section) {
            m_bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
            m_width = section.dsBm.bmWidth;
            m_height = section.dsBm.bmHeight;
        }
    }
    ~Picture() {
        if (m_bitmap != nullptr)
            ::DeleteObject(m_bitmap);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The pixels of the rectangle that are not its most common colour (the cell's paper), the left
    // and right ends of the columns that hold them, and how many of them are far from grey (text in
    // one colour has none to speak of, an emoji many).
    struct Ink {
        int pixels = 0, left = INT_MAX, right = INT_MIN, coloured = 0;
    };
    Ink InkIn(const CRect& area) const {
        std::map<std::uint32_t, int> colours;
        const CRect r = Clipped(area);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ++colours[Pixel(x, y)];
        if (colours.empty())
            return {};
        const std::uint32_t paper = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                                        return a.second < b.second;
                                    })->first;
        Ink ink;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Pixel(x, y) != paper) {
                    ++ink.pixels;
                    const std::uint32_t px = Pixel(x, y);
                    const int red = (px >> 16) & 0xFF, green = (px >> 8) & 0xFF, blue = px & 0xFF;
                    ink.coloured += std::max({red, green, blue}) - std::min({red, green, blue}) > 80;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x + 1);
                }
        return ink;
    }

private:
    std::uint32_t Pixel(int x, int y) const { return m_bits[y * m_width + x] & 0xFFFFFF; }
    CRect Clipped(const CRect& area) const {
        return CRect(std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                     std::min<LONG>(area.right, m_width), std::min<LONG>(area.bottom, m_height));
    }

    HBITMAP m_bitmap = nullptr;
    const std::uint32_t* m_bits = nullptr;
    int m_width = 0, m_height = 0;
};

// The pixels of the text drawn alone, black on white, in the font.
std::vector<std::uint32_t> Drawn(HFONT font, const std::wstring& text) {
    constexpr int kSide = 64;
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT all{0, 0, kSide, kSide};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, 4, 4, text.c_str(), static_cast<int>(text.size()));
    const auto* bits = static_cast<const std::uint32_t*>(memory);
    std::vector<std::uint32_t> pixels(bits, bits + kSide * kSide);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    return pixels;
}

template <class Fixture> class ScriptsFixture : public Fixture {
protected:
    // The user ticks the folder of names and starts the search with the mask box as it opens
    // ("*.mp3"); every name is a row.
    void SearchTheNames() {
        this->TickFolder(m_tree.Root());
        this->StartAndWait();
        ASSERT_EQ(this->List().GetItemCount(), static_cast<int>(ScriptNames().size()));
        this->m_user.WaitForIdle();
    }

    // Each row's name cell in the picture of the main window holds ink about as wide as the name
    // measures in the list's font, and none of the name's letters draws as the missing box.
    void ExpectEveryNameDrawn(const std::filesystem::path& png) {
        const Picture picture(png);
        CMyQXVPListCtrl& list = this->List();
        CRect window;
        this->Frame().GetWindowRect(window);
        const auto font = reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT));
        const std::vector<std::uint32_t> missing = Drawn(font, std::wstring(1, kUnassigned));
        HDC dc = ::GetDC(list.m_hWnd);
        HGDIOBJ old = ::SelectObject(dc, font);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const CString name = list.GetItemText(row, CMyQXVPListCtrl::kName);
            SCOPED_TRACE(Narrow(name));
            CRect cell;
            ASSERT_TRUE(list.GetSubItemRect(row, CMyQXVPListCtrl::kName, LVIR_LABEL, cell));
            list.ClientToScreen(cell);
            cell.OffsetRect(-window.left, -window.top);
            SIZE extent{};
            ::GetTextExtentPoint32W(dc, name, name.GetLength(), &extent);
            const Picture::Ink ink = picture.InkIn(cell);
            EXPECT_GT(ink.pixels, extent.cx) << "the name cell shows too little ink";
            EXPECT_GE(ink.right - ink.left, std::min<LONG>(extent.cx * 3 / 4, cell.Width() - 8));
            const bool emoji = std::any_of(name.GetString(), name.GetString() + name.GetLength(),
                                           [](wchar_t ch) { return ch >= 0x1F000; });
            if (emoji) {
                EXPECT_GT(ink.coloured, 40) << "the emoji show in colour";
            }
            for (int i = 0; i < name.GetLength(); ++i) {
                if (name[i] != L'.') {
                    EXPECT_NE(Drawn(font, std::wstring(1, name[i])), missing)
                        << "character " << i << " draws the missing box";
                }
            }
        }
        ::SelectObject(dc, old);
        ::ReleaseDC(list.m_hWnd, dc);
    }

    ScriptsTree m_tree;
};

using ProgramScriptsTest = ScriptsFixture<ProgramTest>;
using ProgramScriptsX11Test = ScriptsFixture<ProgramX11Test>;

TEST_F(ProgramScriptsTest, NamesInSixScriptsShowInTheResultList) {
    SearchTheNames();
    CRect window;
    Frame().GetWindowRect(window);
    ASSERT_TRUE(uitest::SavePicture("program-scripts.png", window));
    ExpectEveryNameDrawn(dockingtest::BuildDir() / "program-scripts.png");
}

TEST_F(ProgramScriptsTest, FindingOverNamesBeyondTheFirstPlaneSelectsTheirRows) {
    for (const char* name : {"🚀rocket🚀.txt", "𐐀𐐁.txt"})
        std::ofstream(m_tree.Root() / name) << name;
    TickFolder(m_tree.Root());
    TypeMask(L"*");
    StartAndWait();
    ASSERT_EQ(List().GetItemCount(), static_cast<int>(ScriptNames().size()) + 2);
    const auto selectedName = [this] {
        const int row = List().GetNextItem(-1, LVNI_SELECTED);
        return row < 0 ? std::string() : Narrow(List().GetItemText(row, CMyQXVPListCtrl::kName));
    };

    // Ctrl+F: every name is compared with the text, the emoji's among them.
    m_user.PressKeys({VK_CONTROL}, 'F');
    m_user.WaitForIdle();
    HWND hFind = nullptr;
    for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top != nullptr;
         top = ::GetWindow(top, GW_HWNDNEXT))
        if (::GetWindow(top, GW_OWNER) == Frame().m_hWnd && ::IsWindowVisible(top))
            hFind = top;
    ASSERT_NE(hFind, nullptr) << "Ctrl+F did not open the find dialog";
    ASSERT_TRUE(m_user.TypeInto(hFind, platform::controls::kFindWhatId, L"\U0001F680R"));
    m_user.WaitForIdle();
    ASSERT_TRUE(m_user.Click(hFind, IDOK));
    m_user.WaitForIdle();
    EXPECT_EQ(selectedName(), "🚀rocket🚀.txt");
    ASSERT_TRUE(m_user.Click(hFind, IDCANCEL));
    m_user.WaitForIdle();

    // The find box, before and after the rows are sorted by name.
    struct Case {
        const wchar_t* text;
        const char* found;
    };
    const Case cases[] = {{L"\U00010428\U00010429", "𐐀𐐁.txt"},
                          {L"мОс", "Москва.mp3"},
                          {L"東京", "東京.mp3"},
                          {L"ÜNÏ", "Ünïcødé.mp3"},
                          {L"\U0001F680", "🚀rocket🚀.txt"}};
    ClickTab(Frame(), L"Result List");
    CQXVPToolbarComboBoxButton* pBox = Frame().FindComboButton(ID_FIND_COMBO);
    ASSERT_TRUE(pBox != nullptr && pBox->GetEditCtrl() != nullptr) << "no find box";
    for (const bool sorted : {false, true}) {
        if (sorted) {
            CRect heading;
            List().GetHeaderCtrl().GetItemRect(CMyQXVPListCtrl::kName, heading);
            List().GetHeaderCtrl().ClientToScreen(heading);
            Wait(::GetDoubleClickTime() + 1);
            input::Click(heading.CenterPoint());
            m_user.WaitForIdle();
            ASSERT_EQ(List().GetSortColumn(), CMyQXVPListCtrl::kName) << "the click did not sort";
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.found);
            TypeOver(pBox->GetEditCtrl()->m_hWnd, c.text);
            input::TypeKey(VK_RETURN);
            m_user.WaitForIdle();
            EXPECT_EQ(selectedName(), c.found) << (sorted ? "sorted" : "as found");
        }
    }
    CRect window;
    Frame().GetWindowRect(window);
    EXPECT_TRUE(uitest::SavePicture("program-scripts-find.png", window));
}

TEST_F(ProgramScriptsX11Test, NamesInSixScriptsShowInTheResultListOnX11) {
    SearchTheNames();
    CRect window;
    Frame().GetWindowRect(window);
    ASSERT_TRUE(uitest::SavePicture(m_x->Probe(), "program-scripts-x11.png", window));
    ExpectEveryNameDrawn(dockingtest::BuildDir() / "program-scripts-x11.png");
}

} // namespace
} // namespace programtest

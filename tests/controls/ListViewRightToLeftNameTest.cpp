// A Hebrew or Arabic file name in a left-to-right list: the name reads right to left inside the
// line and its extension stays on its right, as in every left-to-right window.

#include "tests/controls/ListViewFixture.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Gdi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace controlstest {
namespace {

struct RtlName {
    const char* script;
    std::wstring words; // the name without its extension
};

const RtlName kNames[] = {
    {"Hebrew", L"\u05E7\u05D5\u05D1\u05E5 \u05D8\u05E7\u05E1\u05D8"},
    {"Arabic", L"\u0645\u0644\u0641 \u0646\u0635\u064A"},
};

class ListViewRightToLeftNameTest : public ListViewFixture {
protected:
    // The rows: each name without its extension, then with it; a narrow second column shortens it.
    void MakeNameList() {
        MakeList(LVS_REPORT);
        AddColumn(L"Name", 220);
        AddColumn(L"Short", 64);
        for (const RtlName& n : kNames) {
            for (const std::wstring& text : {n.words, n.words + L".txt"}) {
                SetText(AddRow(text), 1, text);
            }
        }
        InvalidateRect(m_list, nullptr, TRUE);
        UpdateWindow(m_parent);
    }
    RECT Label(int row) const {
        RECT rect{};
        rect.left = LVIR_LABEL;
        Send(LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // The pixels of the row's label, column by column.
    std::vector<std::vector<COLORREF>> Columns(int row) const {
        const RECT label = Label(row);
        HDC dc = GetDC(m_list);
        std::vector<std::vector<COLORREF>> columns;
        for (int x = label.left; x < label.right; ++x) {
            std::vector<COLORREF>& column = columns.emplace_back();
            for (int y = label.top; y < label.bottom; ++y) {
                column.push_back(GetPixel(dc, x, y));
            }
        }
        ReleaseDC(m_list, dc);
        return columns;
    }
};

// The ink the extension adds to a row lies right of all the name's own ink: the list draws the
// name where it drew it without the extension, and ".txt" after it.
TEST_F(ListViewRightToLeftNameTest, TheExtensionIsDrawnRightOfTheName) {
    MakeNameList();
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        SCOPED_TRACE(kNames[i].script);
        const int row = static_cast<int>(2 * i);
        const std::vector<std::vector<COLORREF>> words = Columns(row);
        const std::vector<std::vector<COLORREF>> name = Columns(row + 1);
        ASSERT_EQ(words.size(), name.size());
        int wordsRight = 0;
        int firstChange = static_cast<int>(name.size());
        for (std::size_t x = 0; x < words.size(); ++x) {
            for (const COLORREF c : words[x]) {
                if (c != background) {
                    wordsRight = static_cast<int>(x) + 1;
                }
            }
            if (words[x] != name[x] && firstChange == static_cast<int>(name.size())) {
                firstChange = static_cast<int>(x);
            }
        }
        ASSERT_GT(wordsRight, 10) << "the name shows";
        ASSERT_LT(firstChange, static_cast<int>(name.size())) << "the extension shows";
        EXPECT_GE(firstChange + 1, wordsRight) << "the extension's ink starts right of the name's";
    }
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    ASSERT_TRUE(
        platform::display::SaveWindowPng(m_parent, (build / "listview-rtl-names.png").string(), &error))
        << error;
}

} // namespace
} // namespace controlstest

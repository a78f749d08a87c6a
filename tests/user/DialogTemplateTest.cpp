/*
 * Checks the parser that turns a binary dialog template into a DialogTemplate. One test loads a
 * compiled resource by its id and compares every header field and control with the values expected
 * of it. Another feeds the parser each shorter prefix of that same resource and expects a refusal.
 * The last builds an extended template byte by byte, because that form carries fields the plain
 * one lacks: help ids, font weight and italics, and 32-bit control ids.
 */
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceApi.h"
#include "tests/fixtures/resources/ids.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::user::DialogName;
using platform::user::DialogTemplate;

constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;

// A name given as a string. In a DialogName the first member tells a number from a string, so menu
// 300 is {true, 300, L""}.
DialogName Text(const wchar_t* text) {
    return DialogName{false, 0, text};
}

TEST(DialogTemplateTest, CompiledDialogReadsBackAsWritten) {
    const auto dialog = DialogTemplate::Load(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SEARCH));
    ASSERT_TRUE(dialog.has_value());
    EXPECT_FALSE(dialog->extended);
    // DS_MODALFRAME | WS_POPUP | WS_SYSMENU, plus WS_CAPTION for the caption and DS_SETFONT for the font.
    EXPECT_EQ(dialog->style, 0x80u | WS_POPUP | WS_SYSMENU | WS_CAPTION | 0x40u);
    EXPECT_EQ(dialog->exStyle, WS_EX_TOOLWINDOW);
    EXPECT_EQ((std::vector<short>{dialog->x, dialog->y, dialog->cx, dialog->cy}),
              (std::vector<short>{10, 20, 240, 120}));
    // A default DialogName stands for a menu or window class the template does not give.
    EXPECT_EQ(dialog->menu, DialogName{});
    EXPECT_EQ(dialog->windowClass, DialogName{});
    EXPECT_EQ(dialog->caption, L"Search ü");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->fontName, L"MS Shell Dlg");

    struct Expected {
        const wchar_t* className;
        DialogName text;
        DWORD id;
        DWORD style;
        DWORD exStyle;
        std::vector<short> rect;
    };
    // The controls in template order. The plain form stores ids in 16 bits, so a label with the id
    // -1 reads back as 0xFFFF. The last entry names its icon by number, not by text.
    const Expected expected[] = {
        {L"Static", Text(L"&Name:"), 0xFFFF, kChildVisible | WS_GROUP, 0, {7, 9, 40, 8}},
        {L"Edit", Text(L""), IDC_NAME, kChildVisible | WS_BORDER | WS_TABSTOP | 0x80, 0, {50, 7, 120, 14}},
        {L"Button", Text(L"&Subfolders"), IDC_SUBFOLDERS, kChildVisible | 0x3, 0, {50, 25, 80, 10}},
        {L"SysListView32",
         Text(L""),
         IDC_RESULTS,
         kChildVisible | 0x1 | WS_BORDER | WS_TABSTOP,
         WS_EX_CLIENTEDGE,
         {7, 40, 226, 50}},
        {L"Button", Text(L"OK"), 1, kChildVisible | WS_TABSTOP | 0x1, 0, {129, 99, 50, 14}},
        {L"Button", Text(L"Cancel"), 2, kChildVisible | WS_TABSTOP, 0, {183, 99, 50, 14}},
        {L"Static", DialogName{true, IDI_DOT, L""}, 0xFFFF, kChildVisible | 0x3, 0, {200, 7, 20, 20}},
    };
    // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(dialog->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& item = dialog->items[i];
        EXPECT_EQ(item.className, expected[i].className);
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.style, expected[i].style);
        EXPECT_EQ(item.exStyle, expected[i].exStyle);
        EXPECT_EQ((std::vector<short>{item.x, item.y, item.cx, item.cy}), expected[i].rect);
        EXPECT_TRUE(item.creationData.empty());
    }
}

TEST(DialogTemplateTest, EveryCutShortTemplateIsRefused) {
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_SEARCH), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    const DWORD size = SizeofResource(nullptr, found);
    // Runs from the empty prefix to one byte short of the whole, so it also demands that the
    // resource's last byte be needed.
    for (DWORD cut = 0; cut < size; ++cut) {
        // Copied, so that a read past the cut is a read past the allocation.
        const std::vector<BYTE> prefix(bytes, bytes + cut);
        EXPECT_FALSE(DialogTemplate::Parse(prefix.data(), prefix.size()).has_value()) << cut;
    }
}

TEST(DialogTemplateTest, ExtendedFormWithCreationData) {
    std::vector<BYTE> t;
    // Appends a 16-bit value low byte first, the order templates are stored in; dword does the
    // same with its low word first.
    const auto word = [&](WORD w) {
        t.push_back(static_cast<BYTE>(w));
        t.push_back(static_cast<BYTE>(w >> 8));
    };
    const auto dword = [&](DWORD d) {
        word(static_cast<WORD>(d));
        word(static_cast<WORD>(d >> 16));
    };
    // Takes char16_t because template text is in 16-bit units, whatever the width of wchar_t.
    const auto text = [&](const char16_t* s) {
        for (; *s; ++s)
            word(*s);
        word(0);
    };
    // A version of 1 followed by 0xFFFF marks the extended form. In the plain form these four
    // bytes would be the style.
    word(1);
    word(0xFFFF);
    dword(55);              // help id
    dword(WS_EX_TOPMOST);   // extended style
    dword(WS_POPUP | 0x40); // style with DS_SETFONT
    word(1);                // one item
    word(1), word(2), word(30), word(40);
    // 0xFFFF announces a number where a string could stand. The class and caption below are
    // strings and end with a zero word.
    word(0xFFFF), word(300); // menu 300
    text(u"MyClass");
    text(u"Title");
    // Point size 9, weight 700, then single bytes for italic and the character set.
    word(9), word(700), t.push_back(1), t.push_back(0);
    text(u"Tahoma");
    // Each item starts on a multiple of four bytes, and the font name can end between two.
    while (t.size() % 4)
        t.push_back(0);
    dword(77);       // help id
    dword(0);        // extended style
    dword(WS_CHILD); // style
    word(1), word(2), word(3), word(4);
    // In 16 bits this id would shrink to 0x2345, so the check below shows that all of it is read.
    dword(0x12345);           // a 32-bit id
    // 0x85 is the predefined number of the combo box class; the parser is expected to give back
    // its name.
    word(0xFFFF), word(0x85); // ComboBox
    text(u"");
    // The count covers only the three bytes that follow it, not itself.
    word(3), t.push_back(9), t.push_back(8), t.push_back(7);

    const auto dialog = DialogTemplate::Parse(t.data(), t.size());
    ASSERT_TRUE(dialog.has_value());
    EXPECT_TRUE(dialog->extended);
    EXPECT_EQ(dialog->helpId, 55u);
    EXPECT_EQ(dialog->exStyle, WS_EX_TOPMOST);
    EXPECT_EQ(dialog->menu, (DialogName{true, 300, L""}));
    EXPECT_EQ(dialog->windowClass, Text(L"MyClass"));
    EXPECT_EQ(dialog->caption, L"Title");
    EXPECT_EQ(dialog->weight, 700);
    EXPECT_EQ(dialog->italic, 1);
    EXPECT_EQ(dialog->fontName, L"Tahoma");
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_EQ(dialog->items[0].helpId, 77u);
    EXPECT_EQ(dialog->items[0].id, 0x12345u);
    EXPECT_EQ(dialog->items[0].className, L"ComboBox");
    EXPECT_EQ(dialog->items[0].creationData, (std::vector<BYTE>{9, 8, 7}));
}

} // namespace

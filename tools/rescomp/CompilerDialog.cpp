/*
 * Parses a DIALOG block and writes it as a binary dialog template. CompileDialog reads the whole
 * block before it writes a byte, because the style and the item count come first in the output yet
 * depend on lines further down. Lines that are not dialog settings go to ReadControl, which
 * resolves a keyword through kControlKinds or takes the spelled-out CONTROL form. The helpers
 * consume tokens as they go, so the order of the calls is the order of the arguments on the line.
 */
#include "Compiler.h"

#include "ResourceKinds.h"

#include "platform/controls/ListBoxApi.h"
#include "platform/user/WinUser.h"

#include <optional>

namespace rescomp {
namespace {

// The short forms of the usual controls: their class, the style bits they start from, and
// whether they take a text.
struct ControlKind {
    const char* keyword;
    const char16_t* className;
    std::uint32_t style;
    // When false, the line goes straight from the keyword to the id, and the template gets an
    // empty text.
    bool hasText;
};

constexpr ControlKind kControlKinds[] = {
    {"LTEXT", u"Static", SS_LEFT | WS_GROUP, true},
    {"CTEXT", u"Static", SS_CENTER | WS_GROUP, true},
    {"RTEXT", u"Static", SS_RIGHT | WS_GROUP, true},
    {"ICON", u"Static", SS_ICON, true},
    {"PUSHBUTTON", u"Button", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", u"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", u"Button", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", u"Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"RADIOBUTTON", u"Button", BS_RADIOBUTTON | WS_TABSTOP, true},
    {"AUTORADIOBUTTON", u"Button", BS_AUTORADIOBUTTON | WS_TABSTOP, true},
    {"GROUPBOX", u"Button", BS_GROUPBOX, true},
    {"EDITTEXT", u"Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"COMBOBOX", u"ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
    {"LISTBOX", u"ListBox", LBS_NOTIFY | WS_BORDER, false},
};

// The window system's own classes travel as numbers.
constexpr std::pair<const char16_t*, std::uint16_t> kClassAtoms[] = {
    {u"Button", 0x80},  {u"Edit", 0x81},      {u"Static", 0x82},
    {u"ListBox", 0x83}, {u"ScrollBar", 0x84}, {u"ComboBox", 0x85}};

// Folds only A to Z, which is enough because the class names it is compared with are plain ASCII.
bool SameNoCase(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// "button" and "BUTTON" both become 0x80, while a class not in the table keeps its name as text.
Key ClassKey(const std::u16string& name) {
    for (const auto& [className, atom] : kClassAtoms)
        if (SameNoCase(name, className))
            return Key::Number(atom);
    return Key::Text(name);
}

// A name that is either a number (0xFFFF and the number) or zero-terminated text.
void WriteNameOrNumber(ByteWriter& out, const Key& key) {
    // An empty text comes out as a single zero word, which in a dialog template means no menu, the
    // default dialog class or no text.
    if (key.isNumber) {
        out.Word(0xFFFF);
        out.Word(key.number);
    } else {
        out.Text(key.text);
    }
}

std::int16_t Coordinate(Statement& args, const char* what) {
    const std::int64_t value = args.Value(what);
    // Negative positions are allowed and are written in two's complement: -5 becomes the word
    // 0xFFFB.
    if (value < -32768 || value > 32767)
        args.Fail(std::string(what) + " out of range");
    return static_cast<std::int16_t>(value);
}

std::uint32_t Style(Statement& args, const char* what, std::int64_t start) {
    const std::int64_t value = args.Value(what, start);
    // The range covers both signed and unsigned spellings of a 32-bit value, so a style with the
    // top bit set passes either way: -0x80000000 and 0x80000000 give the same bits.
    if (value < -0x80000000LL || value > 0xFFFFFFFFLL)
        args.Fail(std::string(what) + " out of range");
    return static_cast<std::uint32_t>(value);
}

struct Rect {
    std::int16_t x, y, cx, cy;
};

Rect ReadRect(Statement& args) {
    Rect r{};
    r.x = Coordinate(args, "x");
    r.y = Coordinate(args, "y");
    r.cx = Coordinate(args, "the width");
    r.cy = Coordinate(args, "the height");
    return r;
}

void WriteRect(ByteWriter& out, const Rect& r) {
    out.Word(static_cast<std::uint16_t>(r.x));
    out.Word(static_cast<std::uint16_t>(r.y));
    out.Word(static_cast<std::uint16_t>(r.cx));
    out.Word(static_cast<std::uint16_t>(r.cy));
}

// Text in quotes, or a number (an icon or bitmap id for statics that show one).
Key ControlText(Statement& args) {
    if (args.NextIs(TokenKind::String))
        return Key::Text(args.String("the control text"));
    // Going through Id admits -1 as well, stored as 0xFFFF.
    return Key::Number(args.Id("the control text or image id"));
}

struct Control {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    Rect rect{};
    std::uint16_t id = 0;
    Key className;
    Key text;
};

// The two forms order their arguments differently. CONTROL takes text, id, class, style, rectangle
// and an optional extended style; the short forms take the text if they have one, id, rectangle,
// then an optional style and extended style.
Control ReadControl(Statement& args, const std::string& keyword) {
    Control c;
    if (keyword == "CONTROL") {
        c.text = ControlText(args);
        c.id = args.Id("the control id");
        c.className = ClassKey(args.String("the class name"));
        c.style = Style(args, "the style", WS_CHILD | WS_VISIBLE);
        c.rect = ReadRect(args);
        if (!args.AtEnd())
            c.exStyle = Style(args, "the extended style", 0);
        return c;
    }
    const ControlKind* kind = nullptr;
    for (const ControlKind& k : kControlKinds)
        if (keyword == k.keyword)
            kind = &k;
    if (!kind)
        args.Fail("unknown dialog statement " + keyword);
    c.className = ClassKey(kind->className);
    c.text = kind->hasText ? ControlText(args) : Key::Text(u"");
    c.id = args.Id("the control id");
    c.rect = ReadRect(args);
    c.style = WS_CHILD | WS_VISIBLE | kind->style;
    // Starting from the defaults means that a style on the line adds to them, and only NOT removes
    // any: "NOT WS_TABSTOP" on a PUSHBUTTON keeps it a visible child but takes it out of the tab
    // order.
    if (!args.AtEnd())
        c.style = Style(args, "the style", c.style);
    if (!args.AtEnd())
        c.exStyle = Style(args, "the extended style", 0);
    return c;
}

} // namespace

// The dialog is written as a DLGTEMPLATE (not the extended form): style, extended style, item
// count, rectangle, menu, class, caption, the font when DS_SETFONT is set, then each item on a
// four-byte boundary.
void Compiler::CompileDialog(Source& source, const Line& header) {
    Statement args(header, m_symbols);
    args.Word("DIALOG");
    const Key name = args.Name("the dialog name");
    const Rect rect = ReadRect(args);
    args.End();

    // Optional, so that an explicit STYLE 0 stays distinct from no STYLE at all; only the latter
    // gets the default style. When a setting is repeated, the last one wins.
    std::optional<std::uint32_t> style;
    std::uint32_t exStyle = 0;
    std::optional<std::u16string> caption;
    std::optional<std::pair<std::uint16_t, std::u16string>> font;
    Key menu = Key::Text(u"");
    Key windowClass = Key::Text(u"");
    std::vector<Control> controls;
    for (;;) {
        const Line& line = BlockLine(source, header);
        if (IsEnd(line))
            break;
        Statement item(line, m_symbols);
        const std::string keyword = item.Word("a dialog statement or control");
        if (keyword == "STYLE") {
            style = Style(item, "the style", 0);
        } else if (keyword == "EXSTYLE") {
            exStyle = Style(item, "the extended style", 0);
        } else if (keyword == "CAPTION") {
            caption = item.String("the caption");
        } else if (keyword == "FONT") {
            const std::int64_t size = item.Value("the point size");
            if (size < 1 || size > 0xFFFF)
                item.Fail("point size out of range");
            font.emplace(static_cast<std::uint16_t>(size), item.String("the font name"));
        } else if (keyword == "CLASS") {
            windowClass = Key::Text(item.String("the class name"));
        } else if (keyword == "MENU") {
            menu = item.Name("the menu name");
        } else {
            // Unknown keywords end up here too, and ReadControl rejects them.
            controls.push_back(ReadControl(item, keyword));
        }
        item.End();
    }
    // The template stores the count in one word, so a larger number would be cut off by the cast
    // below.
    if (controls.size() > 0xFFFF)
        args.Fail("too many controls");

    std::uint32_t dialogStyle = style.value_or(WS_POPUP | WS_BORDER | WS_SYSMENU);
    // CAPTION and FONT set their style bits themselves, even when a STYLE line leaves them out.
    if (caption)
        dialogStyle |= WS_CAPTION;
    if (font)
        dialogStyle |= DS_SETFONT;
    Bytes bytes;
    ByteWriter out(bytes);
    out.DWord(dialogStyle);
    out.DWord(exStyle);
    out.Word(static_cast<std::uint16_t>(controls.size()));
    WriteRect(out, rect);
    WriteNameOrNumber(out, menu);
    WriteNameOrNumber(out, windowClass);
    out.Text(caption.value_or(u""));
    // Tests the bit and not the font, since STYLE can set DS_SETFONT without a FONT line. A reader
    // that sees the bit expects a size and a name, so 8 and "MS Shell Dlg" fill in; otherwise it
    // would take the first item's bytes for them.
    if (dialogStyle & DS_SETFONT) {
        out.Word(font ? font->first : 8);
        out.Text(font ? font->second : u"MS Shell Dlg");
    }
    for (const Control& c : controls) {
        // Names and texts vary in length, so an item may end off the boundary: after one that ends
        // at byte 90, two zeros put the next at 92. Padding goes before each item, so none follows
        // the last.
        out.AlignDWord();
        out.DWord(c.style);
        out.DWord(c.exStyle);
        WriteRect(out, c.rect);
        out.Word(c.id);
        WriteNameOrNumber(out, c.className);
        WriteNameOrNumber(out, c.text);
        out.Word(0); // no creation data
    }
    Add(Key::Number(kTypeDialog), name, std::move(bytes), header.where);
}

} // namespace rescomp

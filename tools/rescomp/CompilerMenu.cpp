/*
 * Turns the MENU and ACCELERATORS blocks of a resource file into binary templates. Each block is
 * first read in full into a list, because the last entry carries an end flag and is known only
 * once the closing line has been seen; the list is then written out and handed to Add. Popups
 * nest: MenuItems calls itself on the same Source, and WriteMenuItems walks the resulting tree in
 * the same order. Both kinds of block read their trailing keywords through ReadFlags, which uses
 * up the rest of the line.
 */
#include "Compiler.h"

#include "ResourceKinds.h"

#include "platform/user/MenuTypes.h"
#include "platform/user/ResourceTypes.h"

namespace rescomp {
namespace {

struct FlagWord {
    const char* word;
    std::uint16_t bit;
};

constexpr FlagWord kMenuFlags[] = {{"GRAYED", MF_GRAYED},       {"INACTIVE", MF_DISABLED},
                                   {"CHECKED", MF_CHECKED},     {"MENUBARBREAK", MF_MENUBARBREAK},
                                   {"MENUBREAK", MF_MENUBREAK}, {"HELP", MF_HELP}};

// ASCII maps to 0: the word is accepted but leaves the flags as they are, because an entry without
// VIRTKEY is a character key anyway.
constexpr FlagWord kAcceleratorFlags[] = {{"VIRTKEY", FVIRTKEY}, {"NOINVERT", FNOINVERT}, {"SHIFT", FSHIFT},
                                          {"CONTROL", FCONTROL}, {"ALT", FALT},           {"ASCII", 0}};

// Reads words until the statement ends and joins their bits, so order and repeats do not matter.
// Call it last on a line, since nothing is left to read afterwards.
template <size_t N> std::uint16_t ReadFlags(Statement& args, const FlagWord (&table)[N], const char* what) {
    std::uint16_t flags = 0;
    while (!args.AtEnd()) {
        const std::string word = args.Word(what);
        const FlagWord* found = nullptr;
        for (const FlagWord& f : table)
            if (word == f.word)
                found = &f;
        if (!found)
            args.Fail("unknown " + std::string(what) + " " + word);
        // Relies on Fail not returning, because found is null for an unknown word.
        flags |= found->bit;
    }
    return flags;
}

} // namespace

void Compiler::CompileMenu(Source& source, const Line& header) {
    Statement args(header, m_symbols);
    args.Word("MENU");
    const Key name = args.Name("the menu name");
    args.End();
    const std::vector<MenuNode> items = MenuItems(source, header);
    Bytes bytes;
    ByteWriter out(bytes);
    out.Word(0); // template version
    out.Word(0); // offset of the items after the header
    WriteMenuItems(out, items);
    Add(Key::Number(kTypeMenu), name, std::move(bytes), header.where);
}

// Reads items up to the line that ends the block; header is used for error positions. A nested
// call also takes the end line of its own popup, so the outer loop carries on with the next
// sibling.
std::vector<Compiler::MenuNode> Compiler::MenuItems(Source& source, const Line& header) {
    std::vector<MenuNode> items;
    for (;;) {
        const Line& line = BlockLine(source, header);
        if (IsEnd(line))
            break;
        Statement args(line, m_symbols);
        MenuNode node;
        const std::string kind = args.Word("MENUITEM or POPUP");
        if (kind == "POPUP") {
            node.popup = true;
            node.text = args.String("the popup text");
            // The flags stand on the popup's own line and are read before the call that moves
            // source on to the child lines.
            node.flags = ReadFlags(args, kMenuFlags, "menu flag");
            node.children = MenuItems(source, line);
        } else if (kind == "MENUITEM") {
            // A separator takes no text, id or flags, so its node keeps the values MenuNode starts
            // with.
            if (args.NextIsWord("SEPARATOR")) {
                args.Word("SEPARATOR");
                args.End();
            } else {
                node.text = args.String("the item text");
                node.id = args.Id("the command id");
                node.flags = ReadFlags(args, kMenuFlags, "menu flag");
            }
        } else {
            args.Fail("expected MENUITEM or POPUP, not " + kind);
        }
        items.push_back(std::move(node));
    }
    // The end of a list is marked on its last item, so an empty list would have nothing to carry
    // the mark.
    if (items.empty())
        throw CompileError(header.where, "a menu or popup needs at least one item");
    return items;
}

// Writes one level of the tree, depth first. MF_END marks the last item of each level, not just of
// the whole menu: with popup File (Open, Exit) followed by popup Help, both Exit and Help carry
// it. A popup has no id word; its children follow its text directly.
void Compiler::WriteMenuItems(ByteWriter& out, const std::vector<MenuNode>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuNode& item = items[i];
        const std::uint16_t end = i + 1 == items.size() ? MF_END : 0;
        if (item.popup) {
            out.Word(item.flags | MF_POPUP | end);
            out.Text(item.text);
            WriteMenuItems(out, item.children);
        } else {
            out.Word(item.flags | end);
            out.Word(item.id);
            out.Text(item.text);
        }
    }
}

// Each line gives the key, the command id and then the flags. Each entry is written as four words.
void Compiler::CompileAccelerators(Source& source, const Line& header) {
    Statement args(header, m_symbols);
    args.Word("ACCELERATORS");
    const Key name = args.Name("the accelerator table name");
    args.End();
    struct Entry {
        std::uint16_t flags, key, id;
    };
    std::vector<Entry> entries;
    for (;;) {
        const Line& line = BlockLine(source, header);
        if (IsEnd(line))
            break;
        Statement item(line, m_symbols);
        std::u16string character;
        std::int64_t key = 0;
        if (item.NextIs(TokenKind::String)) {
            character = item.String("the key");
            // "^C" and "^c" both become control character 3: 0x43 - 0x40, or 0x63 - 0x61 + 1. A
            // lone "^" stays itself, while "^1" keeps two characters and fails the length test
            // below.
            if (character.size() == 2 && character[0] == u'^' && character[1] >= u'@' && character[1] <= u'_')
                character = std::u16string(1, static_cast<char16_t>(character[1] - u'@'));
            else if (character.size() == 2 && character[0] == u'^' && character[1] >= u'a' &&
                     character[1] <= u'z')
                character = std::u16string(1, static_cast<char16_t>(character[1] - u'a' + 1));
            if (character.size() != 1)
                item.Fail("the key must be one character, \"^X\" or a virtual-key code");
            key = character[0];
        } else {
            key = item.Value("the key");
            // The key is stored in a 16-bit word, so a larger value would be cut off.
            if (key < 0 || key > 0xFFFF)
                item.Fail("key out of range");
        }
        const std::uint16_t id = item.Id("the command id");
        // Whether the key is a virtual key is known only now. With VIRTKEY, "c" (0x63) becomes
        // 0x43. A key given as a number must stay as it is, because VK_F1 (0x70) is also the code
        // of "p"; that is why the test below asks for a character.
        const std::uint16_t flags = ReadFlags(item, kAcceleratorFlags, "accelerator flag");
        // A virtual key named by its character is the upper-case letter's code.
        if ((flags & FVIRTKEY) && !character.empty() && key >= u'a' && key <= u'z')
            key -= u'a' - u'A';
        entries.push_back(Entry{flags, static_cast<std::uint16_t>(key), id});
    }
    if (entries.empty())
        throw CompileError(header.where, "an accelerator table needs at least one entry");
    Bytes bytes;
    ByteWriter out(bytes);
    for (size_t i = 0; i < entries.size(); ++i) {
        // The table holds no count, so the flag on the last entry shows where it stops.
        out.Word(entries[i].flags | (i + 1 == entries.size() ? platform::user::kAcceleratorLastEntry : 0));
        out.Word(entries[i].key);
        out.Word(entries[i].id);
        out.Word(0);
    }
    Add(Key::Number(kTypeAccelerator), name, std::move(bytes), header.where);
}

} // namespace rescomp

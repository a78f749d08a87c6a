#include "Compiler.h"

#include "ResourceKinds.h"

namespace rescomp {
namespace {

std::uint16_t ReadWord(const Bytes& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t ReadDWord(const Bytes& b, size_t at) {
    return ReadWord(b, at) | (static_cast<std::uint32_t>(ReadWord(b, at + 2)) << 16);
}

} // namespace

// An .ico or .cur file becomes what the program's icon and cursor loaders expect: one RT_ICON
// (RT_CURSOR) resource per image, numbered from 1 across all files of the build, and an
// RT_GROUP_ICON (RT_GROUP_CURSOR) resource under the given name that lists them. A cursor image
// starts with its hot spot; its group entry holds the doubled height of the image's two masks.
void Compiler::AddIconGroup(const Key& name, const Bytes& file, bool cursor, const Location& where) {
    constexpr size_t kHeader = 6;
    constexpr size_t kEntry = 16;
    if (file.size() < kHeader || ReadWord(file, 0) != 0 || ReadWord(file, 2) != (cursor ? 2 : 1))
        throw CompileError(where, cursor ? "not a cursor file" : "not an icon file");
    const std::uint16_t count = ReadWord(file, 4);
    if (count == 0 || file.size() < kHeader + size_t{count} * kEntry)
        throw CompileError(where, "icon or cursor file cut short");

    Bytes group;
    ByteWriter out(group);
    out.Word(0);
    out.Word(cursor ? 2 : 1);
    out.Word(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        const size_t entry = kHeader + size_t{i} * kEntry;
        const std::uint32_t size = ReadDWord(file, entry + 8);
        const std::uint32_t offset = ReadDWord(file, entry + 12);
        if (offset > file.size() || size > file.size() - offset)
            throw CompileError(where, "icon or cursor image lies outside the file");
        const Bytes image(file.begin() + offset, file.begin() + offset + size);
        std::uint16_t& nextId = cursor ? m_nextCursorId : m_nextIconId;
        const std::uint16_t id = nextId++;
        if (cursor) {
            Bytes data;
            ByteWriter cursorOut(data);
            cursorOut.Word(ReadWord(file, entry + 4)); // hot spot x
            cursorOut.Word(ReadWord(file, entry + 6)); // hot spot y
            cursorOut.Append(image);
            const bool dib = image.size() >= 16 && ReadDWord(image, 0) == 40;
            const std::uint16_t width = file[entry] ? file[entry] : 256;
            const std::uint16_t height = file[entry + 1] ? file[entry + 1] : 256;
            out.Word(width);
            out.Word(static_cast<std::uint16_t>(height * 2));
            out.Word(dib ? ReadWord(image, 12) : 1);
            out.Word(dib ? ReadWord(image, 14) : 32);
            out.DWord(size + 4);
            Add(Key::Number(kTypeCursor), Key::Number(id), std::move(data), where);
        } else {
            for (size_t b = 0; b < 8; ++b) // width, height, colours, reserved, planes, bit count
                out.Byte(file[entry + b]);
            out.DWord(size);
            Add(Key::Number(kTypeIcon), Key::Number(id), image, where);
        }
        out.Word(id);
    }
    Add(Key::Number(cursor ? kTypeGroupCursor : kTypeGroupIcon), name, std::move(group), where);
}

} // namespace rescomp

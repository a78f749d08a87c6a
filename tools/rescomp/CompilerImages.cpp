#include "Compiler.h"

#include "ResourceKinds.h"

#include "platform/base/ByteReader.h"

namespace rescomp {

// An .ico or .cur file becomes what the program's icon and cursor loaders expect: one RT_ICON
// (RT_CURSOR) resource per image, numbered from 1 across all files of the build, and an
// RT_GROUP_ICON (RT_GROUP_CURSOR) resource under the given name that lists them. A cursor image
// starts with its hot spot; its group entry holds the doubled height of the image's two masks.
void Compiler::AddIconGroup(const Key& name, const Bytes& file, bool cursor, const Location& where) {
    platform::ByteReader in(file);
    std::uint16_t reserved = 0, kind = 0, count = 0;
    if (!in.U16(reserved) || !in.U16(kind) || reserved != 0 || kind != (cursor ? 2 : 1))
        throw CompileError(where, cursor ? "not a cursor file" : "not an icon file");
    constexpr size_t kEntry = 16;
    if (!in.U16(count) || count == 0 || count > in.Remaining() / kEntry)
        throw CompileError(where, "icon or cursor file cut short");

    Bytes group;
    ByteWriter out(group);
    out.Word(0);
    out.Word(cursor ? 2 : 1);
    out.Word(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        // Width, height, colours, reserved, then planes and bit count (a cursor's hot spot).
        std::span<const std::uint8_t> head;
        std::uint16_t first = 0, second = 0;
        std::uint32_t size = 0, offset = 0;
        in.Bytes(4, head);
        in.U16(first);
        in.U16(second);
        in.U32(size);
        in.U32(offset);
        platform::ByteReader whole(file);
        std::span<const std::uint8_t> imageBytes;
        if (!whole.Seek(offset) || !whole.Bytes(size, imageBytes))
            throw CompileError(where, "icon or cursor image lies outside the file");
        const Bytes image(imageBytes.begin(), imageBytes.end());
        std::uint16_t& nextId = cursor ? m_nextCursorId : m_nextIconId;
        const std::uint16_t id = nextId++;
        if (cursor) {
            Bytes data;
            ByteWriter cursorOut(data);
            cursorOut.Word(first);  // hot spot x
            cursorOut.Word(second); // hot spot y
            cursorOut.Append(image);
            // A DIB's header gives the planes and depth; a PNG image counts as one plane of 32 bits.
            platform::ByteReader dib(image);
            std::uint32_t headerSize = 0;
            std::uint16_t planes = 1, bits = 32;
            if (image.size() >= 16 && dib.U32(headerSize) && headerSize == 40 && dib.Skip(8)) {
                dib.U16(planes);
                dib.U16(bits);
            }
            out.Word(head[0] ? head[0] : 256);
            out.Word(static_cast<std::uint16_t>((head[1] ? head[1] : 256) * 2));
            out.Word(planes);
            out.Word(bits);
            out.DWord(size + 4);
            Add(Key::Number(kTypeCursor), Key::Number(id), std::move(data), where);
        } else {
            for (const std::uint8_t b : head)
                out.Byte(b);
            out.Word(first);
            out.Word(second);
            out.DWord(size);
            Add(Key::Number(kTypeIcon), Key::Number(id), image, where);
        }
        out.Word(id);
    }
    Add(Key::Number(cursor ? kTypeGroupCursor : kTypeGroupIcon), name, std::move(group), where);
}

} // namespace rescomp

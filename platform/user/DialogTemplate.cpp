/*
 * Turns the bytes of a dialog resource into a DialogTemplate in one forward pass. Load finds the
 * resource and hands its bytes to Parse, which reads the header and then calls ReadItem for each
 * control. The helpers share one ByteReader, so the order of the reads is the stored layout and
 * must not change. Most single reads go unchecked; in.Ok() is asked after the header and after
 * each item.
 */
#include "platform/user/DialogTemplate.h"

#include "platform/base/ByteReader.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/user/ResourceApi.h"

namespace platform::user {
namespace {

constexpr DWORD kSetFont = 0x40;
constexpr WORD kExtendedSignature = 0xFFFF;

// A zero-terminated UTF-16 text.
void ReadText(ByteReader& in, std::wstring& text) {
    std::u16string units;
    WORD unit = 0;
    // Also stops when the bytes run out, keeping the units read so far; the caller notices through
    // in.Ok().
    while (in.U16(unit) && unit != 0)
        units += static_cast<char16_t>(unit);
    text = text::Utf16ToWide(units);
}

// 0 for none, 0xFFFF and a number, or text.
void ReadName(ByteReader& in, DialogName& name) {
    const std::size_t start = in.Offset();
    WORD first = 0;
    in.U16(first);
    if (first == 0xFFFF) {
        name.isNumber = true;
        in.U16(name.number);
    } else if (first != 0) {
        // The word just read is the text's first character, so step back and read it again as part
        // of the text.
        in.Seek(start);
        ReadText(in, name.text);
    }
}

void ReadBytes(ByteReader& in, std::size_t count, std::vector<BYTE>& bytes) {
    std::span<const BYTE> span;
    if (in.Bytes(count, span))
        bytes.assign(span.begin(), span.end());
}

std::wstring ClassName(const DialogName& name) {
    if (!name.isNumber)
        return name.text;
    static const wchar_t* const kPredefined[] = {L"Button",  L"Edit",      L"Static",
                                                 L"ListBox", L"ScrollBar", L"ComboBox"};
    // 0x80 gives "Button" and 0x85 "ComboBox"; 0x86 falls through and gives "#134".
    if (name.number >= 0x80 && name.number <= 0x85)
        return kPredefined[name.number - 0x80];
    return L"#" + std::to_wstring(name.number);
}

bool ReadItem(ByteReader& in, bool extended, DialogItemTemplate& item) {
    in.Align(4);
    // The two forms store the style words in opposite order.
    if (extended) {
        in.U32(item.helpId);
        in.U32(item.exStyle);
        in.U32(item.style);
    } else {
        in.U32(item.style);
        in.U32(item.exStyle);
    }
    in.I16(item.x);
    in.I16(item.y);
    in.I16(item.cx);
    in.I16(item.cy);
    if (extended) {
        in.U32(item.id);
    } else {
        WORD id = 0;
        in.U16(id);
        // Widened without sign: a stored 0xFFFF becomes 65535, not -1.
        item.id = id;
    }
    DialogName className;
    ReadName(in, className);
    item.className = ClassName(className);
    ReadName(in, item.text);
    // The classic form counts its size word in; the extended form counts what follows.
    WORD count = 0;
    in.U16(count);
    // A classic count of 6 means 4 bytes follow. Counts of 0 to 2 mean none, and testing first
    // keeps the subtraction from wrapping.
    if (extended)
        ReadBytes(in, count, item.creationData);
    else if (count > 2)
        ReadBytes(in, count - 2u, item.creationData);
    return in.Ok();
}

} // namespace

std::optional<DialogTemplate> DialogTemplate::Parse(const BYTE* data, size_t size) {
    ByteReader in(std::span<const BYTE>(data, size));
    DialogTemplate t;
    WORD version = 0, signature = 0;
    in.U16(version);
    in.U16(signature);
    t.extended = version == 1 && signature == kExtendedSignature;
    if (t.extended) {
        in.U32(t.helpId);
        in.U32(t.exStyle);
        in.U32(t.style);
    } else {
        // In the classic form these two words were the style's halves: 0x00C0 and 0x80C8 make
        // 0x80C800C0.
        t.style = version | (static_cast<DWORD>(signature) << 16);
        in.U32(t.exStyle);
    }
    WORD count = 0;
    in.U16(count);
    in.I16(t.x);
    in.I16(t.y);
    in.I16(t.cx);
    in.I16(t.cy);
    ReadName(in, t.menu);
    ReadName(in, t.windowClass);
    ReadText(in, t.caption);
    // Without this bit the font fields are absent, and reading them would eat into the first item.
    if (t.style & kSetFont) {
        in.U16(t.pointSize);
        if (t.extended) {
            in.U16(t.weight);
            in.U8(t.italic);
            in.U8(t.charSet);
        }
        ReadText(in, t.fontName);
    }
    if (!in.Ok())
        return std::nullopt;
    for (WORD i = 0; i < count; ++i) {
        DialogItemTemplate item;
        if (!ReadItem(in, t.extended, item))
            return std::nullopt;
        t.items.push_back(std::move(item));
    }
    return t;
}

std::optional<DialogTemplate> DialogTemplate::Load(HINSTANCE module, LPCWSTR name) {
    const HRSRC resource = FindResourceW(module, name, RT_DIALOG);
    if (!resource)
        return std::nullopt;
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    auto parsed = Parse(data, SizeofResource(module, resource));
    // Parse sets no error code itself.
    if (!parsed)
        SetLastError(ERROR_INVALID_DATA);
    return parsed;
}

} // namespace platform::user

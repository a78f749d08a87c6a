#include "platform/user/DialogTemplate.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/user/ResourceApi.h"

namespace platform::user {
namespace {

constexpr DWORD kSetFont = 0x40;
constexpr WORD kExtendedSignature = 0xFFFF;

// Reads little-endian fields and stops at the end of the bytes; once a read fails, every later
// one fails too, so a caller checks once at the end of a record.
class Reader {
public:
    Reader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    bool Ok() const { return m_ok; }

    WORD Word() {
        if (!m_ok || m_size - m_pos < 2) {
            m_ok = false;
            return 0;
        }
        const WORD value = static_cast<WORD>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return value;
    }
    DWORD DWord() {
        const WORD low = Word();
        return low | (static_cast<DWORD>(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte() {
        if (!m_ok || m_pos >= m_size) {
            m_ok = false;
            return 0;
        }
        return m_data[m_pos++];
    }

    std::wstring Text() {
        std::u16string units;
        for (WORD unit = Word(); m_ok && unit != 0; unit = Word())
            units += static_cast<char16_t>(unit);
        return text::Utf16ToWide(units);
    }

    // 0 for none, 0xFFFF and a number, or text.
    DialogName Name() {
        DialogName name;
        const WORD first = Word();
        if (first == 0xFFFF) {
            name.isNumber = true;
            name.number = Word();
        } else if (first != 0) {
            m_pos -= 2;
            name.text = Text();
        }
        return name;
    }

    std::vector<BYTE> Bytes(size_t count) {
        if (!m_ok || m_size - m_pos < count) {
            m_ok = false;
            return {};
        }
        std::vector<BYTE> bytes(m_data + m_pos, m_data + m_pos + count);
        m_pos += count;
        return bytes;
    }

    void AlignDWord() {
        const size_t aligned = (m_pos + 3) & ~size_t{3};
        if (aligned > m_size)
            m_ok = false;
        else
            m_pos = aligned;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

std::wstring ClassName(const DialogName& name) {
    if (!name.isNumber)
        return name.text;
    static const wchar_t* const kPredefined[] = {L"Button",  L"Edit",      L"Static",
                                                 L"ListBox", L"ScrollBar", L"ComboBox"};
    if (name.number >= 0x80 && name.number <= 0x85)
        return kPredefined[name.number - 0x80];
    return L"#" + std::to_wstring(name.number);
}

bool ReadItem(Reader& in, bool extended, DialogItemTemplate& item) {
    in.AlignDWord();
    if (extended) {
        item.helpId = in.DWord();
        item.exStyle = in.DWord();
        item.style = in.DWord();
    } else {
        item.style = in.DWord();
        item.exStyle = in.DWord();
    }
    item.x = in.Short();
    item.y = in.Short();
    item.cx = in.Short();
    item.cy = in.Short();
    item.id = extended ? in.DWord() : in.Word();
    item.className = ClassName(in.Name());
    item.text = in.Name();
    // The classic form counts its size word in; the extended form counts what follows.
    const WORD count = in.Word();
    if (extended)
        item.creationData = in.Bytes(count);
    else if (count > 2)
        item.creationData = in.Bytes(count - 2u);
    return in.Ok();
}

} // namespace

std::optional<DialogTemplate> DialogTemplate::Parse(const BYTE* data, size_t size) {
    Reader in(data, size);
    DialogTemplate t;
    const WORD version = in.Word();
    const WORD signature = in.Word();
    t.extended = version == 1 && signature == kExtendedSignature;
    if (t.extended) {
        t.helpId = in.DWord();
        t.exStyle = in.DWord();
        t.style = in.DWord();
    } else {
        t.style = version | (static_cast<DWORD>(signature) << 16);
        t.exStyle = in.DWord();
    }
    const WORD count = in.Word();
    t.x = in.Short();
    t.y = in.Short();
    t.cx = in.Short();
    t.cy = in.Short();
    t.menu = in.Name();
    t.windowClass = in.Name();
    t.caption = in.Text();
    if (t.style & kSetFont) {
        t.pointSize = in.Word();
        if (t.extended) {
            t.weight = in.Word();
            t.italic = in.Byte();
            t.charSet = in.Byte();
        }
        t.fontName = in.Text();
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
    if (!parsed)
        SetLastError(ERROR_INVALID_DATA);
    return parsed;
}

} // namespace platform::user

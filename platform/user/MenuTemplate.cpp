// Menus from standard menu templates: a header of two words (version 0, offset of the items),
// then the items in order, each popup followed by its own items, the last of each level flagged
// MF_END. Everything is read against the bytes that remain.

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTable.h"
#include "platform/user/ResourceApi.h"
#include "platform/user/ResourceTable.h"

#include <limits>
#include <string>

namespace {

class TemplateReader {
public:
    TemplateReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    bool Word(WORD& value) {
        if (m_size - m_pos < 2)
            return false;
        value = static_cast<WORD>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }

    bool Skip(size_t bytes) {
        if (m_size - m_pos < bytes)
            return false;
        m_pos += bytes;
        return true;
    }

    // Zero-terminated UTF-16LE.
    bool Text(std::wstring& text) {
        std::u16string units;
        for (WORD unit = 0;;) {
            if (!Word(unit))
                return false;
            if (unit == 0)
                break;
            units += static_cast<char16_t>(unit);
        }
        text = platform::text::Utf16ToWide(units);
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

bool ReadItems(TemplateReader& reader, HMENU menu, int depth) {
    if (depth > platform::user::kMaxMenuDepth)
        return false;
    for (;;) {
        WORD flags = 0;
        WORD id = 0;
        std::wstring text;
        if (!reader.Word(flags))
            return false;
        const UINT itemFlags = flags & ~(MF_END | MF_POPUP);
        if (flags & MF_POPUP) {
            if (!reader.Text(text))
                return false;
            const HMENU submenu = CreatePopupMenu();
            AppendMenuW(menu, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text.c_str());
            if (!ReadItems(reader, submenu, depth + 1))
                return false;
        } else {
            if (!reader.Word(id) || !reader.Text(text))
                return false;
            const bool separator = id == 0 && text.empty() && itemFlags == 0;
            AppendMenuW(menu, itemFlags, id, separator ? nullptr : text.c_str());
        }
        if (flags & MF_END)
            return true;
    }
}

HMENU ParseTemplate(const BYTE* data, size_t size) {
    TemplateReader reader(data, size);
    WORD version = 0;
    WORD offset = 0;
    if (!reader.Word(version) || !reader.Word(offset) || version != 0 || !reader.Skip(offset)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    const HMENU menu = CreateMenu();
    if (!ReadItems(reader, menu, 0)) {
        DestroyMenu(menu);
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return menu;
}

} // namespace

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName) {
    const HRSRC resource = FindResourceW(hInstance, lpMenuName, RT_MENU);
    if (!resource)
        return nullptr;
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, resource)));
    const auto lock = platform::user::MenuTable::Lock();
    return ParseTemplate(data, SizeofResource(hInstance, resource));
}

HMENU LoadMenuIndirectW(const void* lpMenuTemplate) {
    if (lpMenuTemplate == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A template from the resources is read within its resource; one the caller built in memory
    // is taken on trust, as its size is not passed.
    const size_t size = platform::user::ResourceTable::Instance()
                            .BytesFrom(lpMenuTemplate)
                            .value_or(std::numeric_limits<size_t>::max());
    const auto lock = platform::user::MenuTable::Lock();
    return ParseTemplate(static_cast<const BYTE*>(lpMenuTemplate), size);
}

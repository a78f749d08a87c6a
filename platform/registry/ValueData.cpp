/*
 * Converts value data between the caller's wchar_t form and the stored UTF-16LE form, and hands
 * results out through a buffer and size pair. ToCallerForm notes the text's size before it adds
 * terminators, and CopyToCaller uses that size to decide whether a buffer with no room for them
 * still gets the text. Types other than the three string types pass through byte for byte.
 */
#include "platform/registry/ValueData.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/registry/Registry.h"

#include <cstring>
#include <string>

namespace platform::registry {

namespace {

// A list ends with two nulls, but an empty list may be one null alone, so the padding in
// ToCallerForm adds one null to empty data and two to "a".
bool IsTerminated(DWORD type, const std::wstring& text) {
    if (type == REG_MULTI_SZ)
        return text == std::wstring(1, L'\0') ||
               (text.size() >= 2 && text[text.size() - 1] == L'\0' && text[text.size() - 2] == L'\0');
    return !text.empty() && text.back() == L'\0';
}

std::vector<BYTE> WideBytes(const std::wstring& text) {
    std::vector<BYTE> bytes(text.size() * sizeof(wchar_t));
    if (!text.empty())
        std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

} // namespace

bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::vector<BYTE> ToStoredForm(DWORD type, const BYTE* data, DWORD cbData) {
    if (!IsStringType(type))
        return std::vector<BYTE>(data, data + cbData);
    // A trailing partial wchar_t cannot be a character; it is dropped rather than guessed at.
    std::wstring text(cbData / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
    const std::u16string units = text::WideToUtf16(text);
    std::vector<BYTE> stored;
    stored.reserve(units.size() * 2);
    // The low byte goes first whatever the machine's byte order: 0x20AC is stored as AC 20.
    for (char16_t unit : units) {
        stored.push_back(static_cast<BYTE>(unit & 0xFF));
        stored.push_back(static_cast<BYTE>(unit >> 8));
    }
    return stored;
}

CallerData ToCallerForm(DWORD type, std::span<const BYTE> stored) {
    CallerData result;
    if (!IsStringType(type)) {
        result.bytes.assign(stored.begin(), stored.end());
        result.unterminatedSize = result.bytes.size();
        return result;
    }
    // An odd last byte is half a code unit and carries no character.
    std::u16string units(stored.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(stored[2 * i] | (stored[2 * i + 1] << 8));
    std::wstring text = text::Utf16ToWide(units);
    result.unterminatedSize = text.size() * sizeof(wchar_t);
    while (!IsTerminated(type, text))
        text.push_back(L'\0');
    result.bytes = WideBytes(text);
    return result;
}

LONG CopyToCaller(const CallerData& data, LPBYTE lpData, LPDWORD lpcbData) {
    if (!lpcbData)
        return ERROR_SUCCESS;
    const size_t room = *lpcbData;
    size_t count = data.bytes.size();
    // With a 4-byte wchar_t, "abc" takes 16 bytes, 12 without its terminator: room for 12 to 15
    // gets 12 bytes and success, while room for 11 gets ERROR_MORE_DATA and the size 16. A size
    // query has no buffer, so it also reports 16.
    if (lpData && room < count && room >= data.unterminatedSize)
        count = data.unterminatedSize;
    *lpcbData = static_cast<DWORD>(count);
    if (!lpData)
        return ERROR_SUCCESS;
    if (room < count)
        return ERROR_MORE_DATA;
    if (count)
        std::memcpy(lpData, data.bytes.data(), count);
    return ERROR_SUCCESS;
}

} // namespace platform::registry

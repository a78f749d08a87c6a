/*
 * Finds the printed name of a key from the scan code and extended bit packed into a key message's
 * lParam. NameOf tries the fixed table first, then the two runs of function keys, and last the
 * character the layout gives the key. GetKeyNameTextW unpacks the bits and copies the result, cut
 * to fit, into the caller's buffer.
 */
#include "platform/user/Keyboard.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

struct KeyName {
    BYTE scan;
    bool extended;
    const wchar_t* name;
};

// The keys that type no character, and those the number pad shares with the editing keys, which
// the extended bit tells apart. Keys that type a character are named by it.
constexpr KeyName kNames[] = {
    {0x01, false, L"Esc"},         {0x0E, false, L"Backspace"},   {0x0F, false, L"Tab"},
    {0x1C, false, L"Enter"},       {0x1C, true, L"Num Enter"},    {0x1D, false, L"Ctrl"},
    {0x1D, true, L"Right Ctrl"},   {0x2A, false, L"Shift"},       {0x35, true, L"Num /"},
    {0x36, false, L"Right Shift"}, {0x37, false, L"Num *"},       {0x37, true, L"Prnt Scrn"},
    {0x38, false, L"Alt"},         {0x38, true, L"Right Alt"},    {0x39, false, L"Space"},
    {0x3A, false, L"Caps Lock"},   {0x45, false, L"Pause"},       {0x45, true, L"Num Lock"},
    {0x46, false, L"Scroll Lock"}, {0x46, true, L"Break"},        {0x47, false, L"Num 7"},
    {0x47, true, L"Home"},         {0x48, false, L"Num 8"},       {0x48, true, L"Up"},
    {0x49, false, L"Num 9"},       {0x49, true, L"Page Up"},      {0x4A, false, L"Num -"},
    {0x4B, false, L"Num 4"},       {0x4B, true, L"Left"},         {0x4C, false, L"Num 5"},
    {0x4D, false, L"Num 6"},       {0x4D, true, L"Right"},        {0x4E, false, L"Num +"},
    {0x4F, false, L"Num 1"},       {0x4F, true, L"End"},          {0x50, false, L"Num 2"},
    {0x50, true, L"Down"},         {0x51, false, L"Num 3"},       {0x51, true, L"Page Down"},
    {0x52, false, L"Num 0"},       {0x52, true, L"Insert"},       {0x53, false, L"Num Del"},
    {0x53, true, L"Delete"},       {0x5B, true, L"Left Windows"}, {0x5C, true, L"Right Windows"},
    {0x5D, true, L"Application"},
};

constexpr BYTE kF1Scan = 0x3B;
constexpr BYTE kF11Scan = 0x57;

// Scan code and extended bit must both match, as 0x47 is "Num 7" without the bit and "Home" with
// it. An empty string means the key has no name.
std::wstring NameOf(BYTE scan, bool extended) {
    const auto* named = std::find_if(std::begin(kNames), std::end(kNames), [&](const KeyName& k) {
        return k.scan == scan && k.extended == extended;
    });
    if (named != std::end(kNames)) {
        return named->name;
    }
    // F1 to F10 have consecutive codes, so 0x3F gives 0x3F - 0x3B + 1 = 5, "F5".
    if (!extended && scan >= kF1Scan && scan < kF1Scan + 10) {
        return L"F" + std::to_wstring(scan - kF1Scan + 1);
    }
    // F11 and F12 sit apart from the first ten: 0x58 gives 0x58 - 0x57 + 11 = 12.
    if (!extended && (scan == kF11Scan || scan == kF11Scan + 1)) {
        return L"F" + std::to_wstring(scan - kF11Scan + 11);
    }
    // Goes from scan code to virtual key to character: 0x1E gives 'A', so the name is "A".
    // Extended codes are kept out, since the layout's scan codes carry no extended bit, and blanks
    // and control characters are no names.
    const UINT vk = MapVirtualKeyW(scan, MAPVK_VSC_TO_VK);
    const auto ch = static_cast<wchar_t>(vk != 0 && !extended ? MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) : 0);
    return ch > L' ' ? std::wstring(1, ch) : std::wstring();
}

} // namespace

int GetKeyNameTextW(LONG lParam, LPWSTR lpString, int cchSize) {
    if (lpString == nullptr || cchSize <= 0) {
        return 0;
    }
    const auto bits = static_cast<DWORD>(lParam);
    // For example, 0x01490000 holds scan code 0x49 with the extended bit set, which is "Page Up".
    const std::wstring name = NameOf(static_cast<BYTE>((bits >> 16) & 0xFF), (bits & (1u << 24)) != 0);
    // One place is kept for the terminator: "Page Up" with cchSize 5 is copied as "Page" and 4 is
    // returned.
    const std::size_t count = std::min(name.size(), static_cast<std::size_t>(cchSize - 1));
    std::wmemcpy(lpString, name.data(), count);
    lpString[count] = L'\0';
    return static_cast<int>(count);
}

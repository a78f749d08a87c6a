/*
 * Keeps the key state and turns key events into messages, characters and commands. PostKeyInput
 * changes the process-wide g_asyncDown at once and queues a message; the thread's own table
 * follows only when NoteRetrievedKey is told of that message, or when SetKeyboardState replaces
 * it. TranslateMessage and TranslateAcceleratorW read the thread's table, so they must run after
 * the message was noted and before a later key changes the state. KeyFor is the one source of the
 * built-in layout, and the mappings in both directions are searches through it.
 */
#include "platform/user/Keyboard.h"

#include "platform/display/Display.h"
#include "platform/kernel/LastError.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The two bits of a byte in the thread's table, in the form GetKeyboardState hands out.
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

struct Key {
    BYTE vk;
    BYTE scan;
    wchar_t plain; // 0: the key types nothing
    wchar_t shifted;
};

// Letters and digits are added by KeyFor; these are the rest of the layout.
constexpr Key kKeys[] = {
    {VK_ESCAPE, 0x01, 0x1B, 0x1B},
    {VK_BACK, 0x0E, 0x08, 0x08},
    {VK_TAB, 0x0F, L'\t', L'\t'},
    {VK_RETURN, 0x1C, L'\r', L'\r'},
    {VK_CONTROL, 0x1D, 0, 0},
    {VK_SHIFT, 0x2A, 0, 0},
    {VK_MENU, 0x38, 0, 0},
    {VK_SPACE, 0x39, L' ', L' '},
    {VK_CAPITAL, 0x3A, 0, 0},
    {VK_OEM_MINUS, 0x0C, L'-', L'_'},
    {VK_OEM_PLUS, 0x0D, L'=', L'+'},
    {VK_OEM_4, 0x1A, L'[', L'{'},
    {VK_OEM_6, 0x1B, L']', L'}'},
    {VK_OEM_1, 0x27, L';', L':'},
    {VK_OEM_7, 0x28, L'\'', L'"'},
    {VK_OEM_3, 0x29, L'`', L'~'},
    {VK_OEM_5, 0x2B, L'\\', L'|'},
    {VK_OEM_COMMA, 0x33, L',', L'<'},
    {VK_OEM_PERIOD, 0x34, L'.', L'>'},
    {VK_OEM_2, 0x35, L'/', L'?'},
    {VK_HOME, 0x47, 0, 0},
    {VK_UP, 0x48, 0, 0},
    {VK_PRIOR, 0x49, 0, 0},
    {VK_LEFT, 0x4B, 0, 0},
    {VK_RIGHT, 0x4D, 0, 0},
    {VK_END, 0x4F, 0, 0},
    {VK_DOWN, 0x50, 0, 0},
    {VK_NEXT, 0x51, 0, 0},
    {VK_INSERT, 0x52, 0, 0},
    {VK_DELETE, 0x53, 0, 0},
};

// A letter's index plus 0x10 is its scan code, and the zeros fill the codes between the rows that
// belong to other keys. 'A' is at index 14, so its code is 0x1E; 'Z' is at 28, so its code is
// 0x2C. Changing the number of zeros would shift the rows after them.
constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
constexpr BYTE kFirstLetterScan = 0x10;
// Indexed by the digit itself, so ')' for 0 comes first and '$' is at 4.
constexpr wchar_t kShiftedDigits[] = L")!@#$%^&*(";

// Gives scan code and characters of a virtual key in the built-in layout, or nothing for a key it
// lacks. Letters, digits and function keys are worked out; the rest is looked up in kKeys.
std::optional<Key> KeyFor(BYTE vk) {
    if (vk >= 'A' && vk <= 'Z') {
        const char* at = std::find(kLetterRows, kLetterRows + sizeof kLetterRows, static_cast<char>(vk));
        return Key{vk, static_cast<BYTE>(kFirstLetterScan + (at - kLetterRows)),
                   static_cast<wchar_t>(vk + 32), static_cast<wchar_t>(vk)};
    }
    if (vk >= '0' && vk <= '9') {
        // '1' sits at scan code 2 and '0' after '9'.
        const BYTE scan = vk == '0' ? 0x0B : static_cast<BYTE>(vk - '1' + 0x02);
        return Key{vk, scan, static_cast<wchar_t>(vk), kShiftedDigits[vk - '0']};
    }
    if (vk >= VK_F1 && vk <= VK_F12) {
        const int n = vk - VK_F1;
        // The codes jump after F10: F5 has n = 4 and gets 0x3F, while F11 has n = 10 and gets
        // 0x57.
        return Key{vk, static_cast<BYTE>(n < 10 ? 0x3B + n : 0x57 + n - 10), 0, 0};
    }
    const auto* found =
        std::find_if(std::begin(kKeys), std::end(kKeys), [vk](const Key& k) { return k.vk == vk; });
    return found != std::end(kKeys) ? std::optional<Key>(*found) : std::nullopt;
}

struct KeyTable {
    std::array<BYTE, 256> keys{};
};

// Each thread gets its own table, with all keys up and untoggled at first, so it is read and
// written without a lock.
KeyTable& ThreadKeys() {
    thread_local KeyTable table;
    return table;
}

// Shared by all threads, hence atomic. It records only whether a key is down, so GetAsyncKeyState
// has no toggle bit to report.
std::array<std::atomic<bool>, 256> g_asyncDown{};

bool Down(const BYTE* keys, BYTE vk) {
    return (keys[vk] & kDown) != 0;
}

// The character a key types in the built-in layout with the modifiers of the key state, or 0.
wchar_t CharFor(BYTE vk, const BYTE* keys) {
    const auto key = KeyFor(vk);
    if (!key || key->plain == 0) {
        return 0;
    }
    const bool letter = vk >= 'A' && vk <= 'Z';
    // Ctrl turns a letter into control character 1 to 26, so Ctrl+C gives 3, and other keys type
    // nothing with it. Ctrl together with Alt is left out and types as if neither were held.
    if (Down(keys, VK_CONTROL) && !Down(keys, VK_MENU)) {
        return letter ? static_cast<wchar_t>(vk - 'A' + 1) : 0;
    }
    bool shift = Down(keys, VK_SHIFT);
    // Caps Lock reverses Shift for letters alone: with both on, A types 'a', while 1 with Shift
    // still types '!'.
    if (letter && (keys[VK_CAPITAL] & kToggled) != 0) {
        shift = !shift;
    }
    return shift ? key->shifted : key->plain;
}

// What a key types with the modifiers of the key state, in the display's layout where it keeps
// one: the layout decides the printable characters, while the control characters (Ctrl with a
// letter, Escape, Enter, Tab, Backspace) are those of every layout.
std::wstring TextFor(BYTE vk, const BYTE* keys) {
    const wchar_t ch = CharFor(vk, keys);
    // Control characters are settled before the display is asked, so no layout can replace them.
    if (ch != 0 && ch < L' ') {
        return std::wstring(1, ch);
    }
    if (Down(keys, VK_CONTROL) && !Down(keys, VK_MENU)) {
        return std::wstring();
    }
    bool shift = Down(keys, VK_SHIFT);
    if (vk >= 'A' && vk <= 'Z' && (keys[VK_CAPITAL] & kToggled) != 0) {
        shift = !shift;
    }
    // Any answer of the display counts, even an empty one; the built-in character is used only
    // when there is no answer at all.
    if (const std::optional<std::wstring> text = platform::display::CurrentKept()->KeyText(vk, shift)) {
        return *text;
    }
    return ch != 0 ? std::wstring(1, ch) : std::wstring();
}

bool IsKeyDownMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool IsKeyUpMessage(UINT message) {
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

bool AsyncDown(BYTE vk) {
    return g_asyncDown[vk];
}

// The bits Windows packs into a key message's lParam: repeat count, scan code, extended key,
// Alt held, previous state and transition.
LPARAM KeyData(BYTE vk, bool wasDown, bool up) {
    // The scan code fills the low byte of the flags, and the flags become the high word above a
    // repeat count of 1. A first press of Page Up without Alt gives 0x01490001; releasing A gives
    // 0xC01E0001, as the key was down before and is now going up.
    WORD flags = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    if (platform::user::IsExtendedKey(vk)) {
        flags |= KF_EXTENDED;
    }
    if (AsyncDown(VK_MENU)) {
        flags |= KF_ALTDOWN;
    }
    if (wasDown) {
        flags |= KF_REPEAT;
    }
    if (up) {
        flags |= KF_UP;
    }
    return static_cast<LPARAM>(MAKELONG(1, flags));
}

// Judged by the input state and not the thread's table, since the message is made when the key
// moves, before a thread retrieves it. F10 counts whatever the modifiers are.
bool IsSystemKey(BYTE vk) {
    return (AsyncDown(VK_MENU) && !AsyncDown(VK_CONTROL)) || vk == VK_F10;
}

// The message goes to the queue of the thread that owns the window, whichever thread calls. With
// no target or no queue it is dropped silently.
void PostToOwner(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (target == nullptr) {
        return;
    }
    if (const auto queue =
            platform::user::MessageQueue::ForThread(GetWindowThreadProcessId(target, nullptr))) {
        queue->PostInput(target, message, wParam, lParam);
    }
}

bool Matches(const ACCEL& entry, const MSG& msg) {
    if (IsKeyDownMessage(msg.message)) {
        // Masking with these bits removes FVIRTKEY and other flags before the comparison. As the
        // sets must be equal, Ctrl+Shift+S does not match an entry for Ctrl+S.
        constexpr BYTE kModifiers = FCONTROL | FSHIFT | FALT;
        const BYTE* keys = ThreadKeys().keys.data();
        const BYTE held =
            static_cast<BYTE>((Down(keys, VK_CONTROL) ? FCONTROL : 0) | (Down(keys, VK_SHIFT) ? FSHIFT : 0) |
                              (Down(keys, VK_MENU) ? FALT : 0));
        return (entry.fVirt & FVIRTKEY) != 0 && entry.key == msg.wParam && (entry.fVirt & kModifiers) == held;
    }
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        const bool alt = msg.message == WM_SYSCHAR;
        // Shift and Ctrl are not compared here, because the character already reflects them; only
        // Alt is, through the kind of message.
        return (entry.fVirt & FVIRTKEY) == 0 && entry.key == msg.wParam && ((entry.fVirt & FALT) != 0) == alt;
    }
    return false;
}

} // namespace

SHORT GetKeyState(int nVirtKey) {
    if (nVirtKey < 0 || nVirtKey > 0xFF) {
        return 0;
    }
    const BYTE state = ThreadKeys().keys[static_cast<std::size_t>(nVirtKey)];
    // Bit 15 makes the SHORT negative while the key is down, which is why TranslateMessage tests
    // for >= 0 to mean up.
    return static_cast<SHORT>(((state & kDown) != 0 ? 0x8000 : 0) | (state & kToggled));
}

SHORT GetAsyncKeyState(int vKey) {
    if (vKey < 0 || vKey > 0xFF) {
        return 0;
    }
    return g_asyncDown[static_cast<std::size_t>(vKey)] ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetKeyboardState(LPBYTE lpKeyState) {
    if (lpKeyState == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::memcpy(lpKeyState, ThreadKeys().keys.data(), ThreadKeys().keys.size());
    return TRUE;
}

BOOL SetKeyboardState(LPBYTE lpKeyState) {
    if (lpKeyState == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::memcpy(ThreadKeys().keys.data(), lpKeyState, ThreadKeys().keys.size());
    return TRUE;
}

// TRUE means the message was a key message, not that a character was posted: releases and keys
// that type nothing return it too.
BOOL TranslateMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        return FALSE;
    }
    if (IsKeyUpMessage(lpMsg->message)) {
        return TRUE;
    }
    if (!IsKeyDownMessage(lpMsg->message)) {
        return FALSE;
    }
    // A plain F1 asks the window with the keys for help.
    if (lpMsg->message == WM_KEYDOWN && lpMsg->wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0 &&
        GetKeyState(VK_CONTROL) >= 0) {
        PostMessageW(lpMsg->hwnd, WM_KEYF1, 0, 0);
        return TRUE;
    }
    const wchar_t ch = CharFor(static_cast<BYTE>(lpMsg->wParam), ThreadKeys().keys.data());
    if (ch != 0) {
        // The character is posted, so it arrives through the queue after the key message itself,
        // with the same lParam and so the same repeat count and scan code.
        PostMessageW(lpMsg->hwnd, lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR,
                     static_cast<WPARAM>(ch), lpMsg->lParam);
    }
    return TRUE;
}

int ToUnicode(UINT wVirtKey, UINT, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff, UINT) {
    if (lpKeyState == nullptr || pwszBuff == nullptr || cchBuff <= 0 || wVirtKey > 0xFF) {
        return 0;
    }
    const std::wstring text = TextFor(static_cast<BYTE>(wVirtKey), lpKeyState);
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(cchBuff));
    std::wmemcpy(pwszBuff, text.data(), count);
    // A result that fills the buffer has no terminator, so callers must go by the returned count.
    if (count < static_cast<std::size_t>(cchBuff)) {
        pwszBuff[count] = L'\0';
    }
    return static_cast<int>(count);
}

int TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    if (lpMsg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The first call only asks for the number of entries, the second fills them in. An empty table
    // is reported in the same way as a bad handle.
    std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableW(hAccTable, nullptr, 0)));
    if (entries.empty()) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return FALSE;
    }
    CopyAcceleratorTableW(hAccTable, entries.data(), static_cast<int>(entries.size()));
    const auto found =
        std::find_if(entries.begin(), entries.end(), [lpMsg](const ACCEL& e) { return Matches(e, *lpMsg); });
    if (found == entries.end()) {
        return FALSE;
    }
    // The first matching entry in table order wins. The command is sent, so its handler has
    // finished before TRUE tells the caller that the message is used up.
    SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(found->cmd, 1), 0);
    return TRUE;
}

UINT MapVirtualKeyW(UINT uCode, UINT uMapType) {
    switch (uMapType) {
    case MAPVK_VK_TO_VSC: {
        const auto key = uCode <= 0xFF ? KeyFor(static_cast<BYTE>(uCode)) : std::nullopt;
        return key ? key->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
        // The search starts at 1 because 0 is the answer for a code that no key has.
        for (UINT vk = 1; vk <= 0xFF; ++vk) {
            const auto key = KeyFor(static_cast<BYTE>(vk));
            if (key && key->scan == uCode) {
                return vk;
            }
        }
        return 0;
    case MAPVK_VK_TO_CHAR: {
        const auto key = uCode <= 0xFF ? KeyFor(static_cast<BYTE>(uCode)) : std::nullopt;
        // Letters come out in capitals, as the key caps show them.
        return key ? (uCode >= 'A' && uCode <= 'Z' ? uCode : key->plain) : 0;
    }
    default:
        return 0;
    }
}

namespace platform::user {

std::optional<KeyStroke> KeyForChar(wchar_t ch) {
    // Zero marks a key that types nothing, so without this test it would match such a key, Ctrl or
    // F1 for instance.
    if (ch == 0) {
        return std::nullopt;
    }
    for (UINT vk = 1; vk <= 0xFF; ++vk) {
        const auto key = KeyFor(static_cast<BYTE>(vk));
        // The plain character is tried first, so a space, which is the same in both columns, needs
        // no Shift; 'A' is found as the shifted character of its key.
        if (key && key->plain == ch) {
            return KeyStroke{key->vk, false};
        }
        if (key && key->shifted == ch) {
            return KeyStroke{key->vk, true};
        }
    }
    return std::nullopt;
}

// Relies on the virtual keys from Page Up to Down being consecutive: Page Up, Page Down, End, Home
// and the four arrows.
bool IsExtendedKey(BYTE vk) {
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE;
}

void NoteRetrievedKey(const MSG& msg) {
    BYTE& state = ThreadKeys().keys[static_cast<BYTE>(msg.wParam)];
    if (IsKeyDownMessage(msg.message)) {
        // Only a change from up to down flips the toggle; a held key repeats its down message, and
        // Caps Lock would otherwise flicker with each repeat.
        if ((state & kDown) == 0) {
            state ^= kToggled;
        }
        state |= kDown;
    } else if (IsKeyUpMessage(msg.message)) {
        state &= static_cast<BYTE>(~kDown);
    }
}

void PostKeyInput(HWND target, BYTE vk, bool up) {
    // Read before the state changes, as it becomes the previous-state bit of lParam: a second
    // press without a release is marked as a repeat.
    const bool wasDown = AsyncDown(vk);
    if (!up) {
        g_asyncDown[vk] = true;
    }
    // Alt's own press and release are system keys too, so both are judged with Alt down.
    const bool system = IsSystemKey(vk);
    const LPARAM data = KeyData(vk, wasDown, up);
    if (up) {
        g_asyncDown[vk] = false;
    }
    const UINT message = up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    PostToOwner(target, message, vk, data);
}

// The threads' own tables stay as they are, since those change with retrieved messages.
void NoteKeyInput(BYTE vk, bool down) {
    g_asyncDown[vk] = down;
}

void PostCharInput(HWND target, wchar_t ch) {
    // The lParam of 1 is a repeat count of one with no scan code, as no key stands behind the
    // character.
    PostToOwner(target, WM_CHAR, static_cast<WPARAM>(ch), 1);
}

} // namespace platform::user

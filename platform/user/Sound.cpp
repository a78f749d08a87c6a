#include "platform/user/Sound.h"

#include "platform/display/Display.h"

#include <cwchar>
#include <memory>

namespace {

struct ThemeSound {
    const wchar_t* alias;
    const char* eventName;
};

// The system aliases the program plays, with the freedesktop sound-theme events of the same
// meaning.
constexpr ThemeSound kThemeSounds[] = {
    {L"MenuCommand", "menu-click"},
    {L"MenuPopup", "menu-popup"},
};

const char* ThemeEventOf(LPCWSTR pszAlias) {
    for (const ThemeSound& sound : kThemeSounds) {
        if (std::wcscmp(sound.alias, pszAlias) == 0)
            return sound.eventName;
    }
    return nullptr;
}

} // namespace

// Both may be called on any thread, so the display they use is kept while they use it.
BOOL MessageBeep(UINT) {
    platform::display::CurrentKept()->Beep();
    return TRUE;
}

BOOL PlaySoundW(LPCWSTR pszSound, HMODULE, DWORD fdwSound) {
    const std::shared_ptr<platform::display::Display> kept = platform::display::CurrentKept();
    platform::display::Display& display = *kept;
    if (pszSound == nullptr || (fdwSound & SND_PURGE) != 0) {
        display.StopThemeSounds();
        return TRUE;
    }
    if ((fdwSound & SND_ALIAS) == 0)
        return FALSE;
    const char* eventName = ThemeEventOf(pszSound);
    if (eventName == nullptr)
        return FALSE;
    return display.PlayThemeSound(eventName, (fdwSound & SND_NOWAIT) != 0) ? TRUE : FALSE;
}

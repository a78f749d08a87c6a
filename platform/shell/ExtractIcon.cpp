// The system library's icons that the program asks for by number, taken from the desktop's icon
// theme under the names it gives the same pictures.

#include "platform/base/TextCodec.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/Path.h"
#include "platform/shell/ShellApi.h"
#include "platform/shell/ThemeIcon.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> ThemeNames(int index) {
    switch (index) {
    case 0: // a document of no known type
        return {"text-x-generic", "application-x-generic"};
    case 3: // a closed folder
        return {"folder", "inode-directory"};
    default:
        return {};
    }
}

} // namespace

UINT ExtractIconExW(LPCWSTR lpszFile, int nIconIndex, HICON* phiconLarge, HICON* phiconSmall, UINT nIcons) {
    if (phiconLarge)
        *phiconLarge = nullptr;
    if (phiconSmall)
        *phiconSmall = nullptr;
    if (!lpszFile || nIcons == 0 ||
        platform::text::CompareNoCase(platform::path::SplitLast(lpszFile).name.GetString(), L"shell32.dll") !=
            0)
        return 0;
    const std::vector<std::string> names = ThemeNames(nIconIndex);
    HICON large = phiconLarge ? platform::shell::ThemeIcon(names, platform::shell::kLargeIconSize) : nullptr;
    HICON small = phiconSmall ? platform::shell::ThemeIcon(names, platform::shell::kSmallIconSize) : nullptr;
    // Both asked-for sizes or none: a half answer would leave the caller's lists uneven.
    if ((phiconLarge && !large) || (phiconSmall && !small) || (!phiconLarge && !phiconSmall)) {
        if (large)
            DestroyIcon(large);
        if (small)
            DestroyIcon(small);
        return 0;
    }
    if (phiconLarge)
        *phiconLarge = large;
    if (phiconSmall)
        *phiconSmall = small;
    return 1;
}

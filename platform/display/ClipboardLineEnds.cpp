/*
 * Two one-pass filters convert line ends by looking at one neighbouring character, so a CR with no
 * LF after it passes through both.
 */
#include "platform/display/ClipboardLineEnds.h"

namespace platform::display {

std::wstring DesktopLineEnds(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the CR is dropped; the LF follows on the next turn, so CR CR LF becomes CR LF.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::wstring ProgramLineEnds(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
            out.push_back(L'\r');
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace platform::display

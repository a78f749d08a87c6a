/*
 * Puts the number before the last dot, so "a.tar.gz" with 2 becomes "a.tar (2).gz", or at the end
 * without an extension.
 */
#include "platform/shell/NumberedName.h"

namespace platform::shell {

std::wstring NumberedName(std::wstring_view name, int number) {
    const std::size_t dot = name.rfind(L'.');
    const std::wstring suffix = L" (" + std::to_wstring(number) + L")";
    if (dot == std::wstring_view::npos || dot == 0)
        return std::wstring(name) + suffix;
    return std::wstring(name.substr(0, dot)) + suffix + std::wstring(name.substr(dot));
}

} // namespace platform::shell

#pragma once
// The name an entry takes beside another that holds its own: "name (n).ext", the number before
// the extension. A name whose only dot leads it (".profile") has no extension.

#include <string>
#include <string_view>

namespace platform::shell {

// Numbers past this many taken names are not tried: something else is wrong then.
inline constexpr int kMaxCollisionNumber = 10000;

std::wstring NumberedName(std::wstring_view name, int number);

} // namespace platform::shell

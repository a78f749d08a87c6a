#pragma once
// A program's arguments as the user types them on one line (a user tool's "Arguments" box), cut
// into the vector the program is started with. No shell reads the line: nothing is expanded,
// substituted or redirected. Blanks (spaces and tabs) separate arguments; double quotes keep
// blanks inside one and are dropped; inside quotes two double quotes stand for one. A backslash is
// itself, so that a folder path needs no doubling, except right before a double quote: 2n
// backslashes there are n and the quote opens or closes, 2n + 1 are n and a literal quote.

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

std::vector<std::wstring> SplitCommandArguments(std::wstring_view line);

} // namespace platform::shell

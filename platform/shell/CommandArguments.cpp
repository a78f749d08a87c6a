/*
 * Splits a command line into arguments at spaces and tabs outside quotes, in a single pass that
 * treats the first word like the rest.
 */
#include "platform/shell/CommandArguments.h"

namespace platform::shell {

std::vector<std::wstring> SplitCommandArguments(std::wstring_view line) {
    std::vector<std::wstring> arguments;
    std::wstring current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        const wchar_t c = line[i];
        if (!quoted && (c == L' ' || c == L'\t')) {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        // Set even when the character adds no text, so a bare "" still yields an empty argument.
        inArgument = true;
        if (c == L'\\') {
            std::size_t run = 0;
            while (i + run < line.size() && line[i + run] == L'\\')
                ++run;
            i += run;
            // Before a quote, two backslashes make one, and an odd one left over makes the quote
            // literal: three and a quote give \". After an even run the quote stays unread, for
            // the next pass to open or close quoting.
            if (i < line.size() && line[i] == L'"') {
                current.append(run / 2, L'\\');
                if (run % 2 == 1) {
                    current += L'"';
                    ++i;
                }
            } else {
                current.append(run, L'\\');
            }
            continue;
        }
        if (c == L'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
                current += L'"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // A quote left open simply runs to the end of the line.
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

} // namespace platform::shell

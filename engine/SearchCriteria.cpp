/*
 * Tests listed entries against the size, date and kind conditions, and turns the user's mask list
 * and text into the forms the search takes.
 */
#include "engine/SearchCriteria.h"

#include "platform/kernel/FileAttributes.h"

bool SearchCriteria::Accepts(const WIN32_FIND_DATAW& entry) const {
    if (bSizeFilter) {
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
        const auto size = static_cast<std::int64_t>((static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) |
                                                    entry.nFileSizeLow);
        // Both limits are inclusive, and folders are measured too.
        if (nSizeMode == kAtLeast ? size < nSizeLimit : size > nSizeLimit)
            return false;
    }
    if (bDateFilter && !dateFilter.IsInRange(entry))
        return false;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return true;
    const wchar_t* name = entry.cFileName;
    const bool dots = name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
    return !bTextFilter && !dots;
}

namespace engine {

std::vector<CString> SplitMaskList(const CString& maskList, bool trimSpaces) {
    std::vector<CString> pieces;
    int position = 0;
    for (;;) {
        CString piece = maskList.Tokenize(L":;,", position);
        // A negative position means that no token is left.
        if (position < 0)
            break;
        if (trimSpaces)
            piece.Trim(L' ');
        // Trimming can empty a piece: "a; ;b" gives only "a" and "b".
        if (!piece.IsEmpty())
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

namespace {

// A star preceded by an odd run of backslashes is an escaped, literal star.
bool EndsWithWildStar(std::wstring_view pattern) {
    if (pattern.empty() || pattern.back() != L'*')
        return false;
    std::size_t backslashes = 0;
    // "a\*" has one backslash, so its star is literal and ContainsPattern makes it "*a\**".
    for (std::size_t i = pattern.size() - 1; i > 0 && pattern[i - 1] == L'\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

} // namespace

CString ContainsPattern(const CString& text) {
    CString pattern = text;
    // A leading star has nothing before it to escape it. Empty text becomes a single "*", which
    // the check below leaves alone.
    if (pattern.IsEmpty() || pattern[0] != L'*')
        pattern = L"*" + pattern;
    if (!EndsWithWildStar(pattern.View()))
        pattern += L'*';
    return pattern;
}

} // namespace engine

#include "engine/SearchCriteria.h"

namespace engine {

std::vector<CString> SplitMaskList(const CString& maskList, bool trimSpaces) {
    std::vector<CString> pieces;
    int position = 0;
    for (;;) {
        CString piece = maskList.Tokenize(L":;,", position);
        if (position < 0)
            break;
        if (trimSpaces)
            piece.Trim(L' ');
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
    for (std::size_t i = pattern.size() - 1; i > 0 && pattern[i - 1] == L'\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

} // namespace

CString ContainsPattern(const CString& text) {
    CString pattern = text;
    if (pattern.IsEmpty() || pattern[0] != L'*')
        pattern = L"*" + pattern;
    if (!EndsWithWildStar(pattern.View()))
        pattern += L'*';
    return pattern;
}

} // namespace engine

#include "platform/kernel/FileMask.h"

#include "platform/base/TextCodec.h"

namespace platform::kernel {
namespace {

// Wildcard matching that remembers only the last '*' and retries from there: linear in
// practice, and never worse than pattern length times name length.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::wstring_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == L'?' || pattern[p] == platform::text::ToLower(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::wstring_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') {
        ++p;
    }
    return p == pattern.size();
}

// Lower-cases as ToLower does, without a call for the ASCII letters that most names are made of.
wchar_t Lowered(wchar_t ch) {
    if (ch < 0x80)
        return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + 32) : ch;
    return platform::text::ToLower(ch);
}

bool EndsWith(std::wstring_view name, std::wstring_view lowerSuffix) {
    if (name.size() < lowerSuffix.size())
        return false;
    const std::size_t offset = name.size() - lowerSuffix.size();
    for (std::size_t i = 0; i < lowerSuffix.size(); ++i) {
        if (Lowered(name[offset + i]) != lowerSuffix[i])
            return false;
    }
    return true;
}

} // namespace

FileMask::FileMask(std::wstring_view mask) {
    m_pattern.reserve(mask.size());
    for (wchar_t ch : mask) {
        m_pattern.push_back(platform::text::ToLower(ch));
    }
    if (m_pattern == L"*" || m_pattern == L"*.*") {
        m_matchesAll = true;
    } else if (m_pattern.size() > 1 && m_pattern.back() == L'.' && m_pattern != L"..") {
        m_nameWithoutDot = true;
        m_pattern.pop_back();
    } else if (m_pattern.size() > 2 && m_pattern.ends_with(L".*")) {
        m_extensionOptional = true;
    } else if (m_pattern.size() > 1 && m_pattern.front() == L'*' &&
               m_pattern.find_first_of(L"*?", 1) == std::wstring::npos) {
        // "*.mp3" and the like, the commonest masks of all, only ask how the name ends.
        m_suffixOnly = true;
    }
}

bool FileMask::Matches(std::wstring_view name) const {
    if (m_matchesAll) {
        return true;
    }
    if (m_suffixOnly) {
        return EndsWith(name, std::wstring_view(m_pattern).substr(1));
    }
    if (m_nameWithoutDot) {
        return name.find(L'.') == std::wstring_view::npos && WildcardMatch(m_pattern, name);
    }
    if (WildcardMatch(m_pattern, name)) {
        return true;
    }
    return m_extensionOptional &&
           WildcardMatch(std::wstring_view(m_pattern).substr(0, m_pattern.size() - 2), name);
}

} // namespace platform::kernel

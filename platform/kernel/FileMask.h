#pragma once
// The last component of a search pattern, matched against names the way the Windows file
// system matches them, without regard to case: '*' stands for any run of characters, '?' for
// exactly one; "*" and "*.*" match every name; a mask ending in ".*" also matches the name
// without that extension ("a.*" matches "a"); a mask ending in '.' matches only names without a
// dot ("*." matches "README" but not "a.txt"); a mask without wildcards matches that one name.

#include <string>
#include <string_view>

namespace platform::kernel {

class FileMask {
public:
    explicit FileMask(std::wstring_view mask);

    bool Matches(std::wstring_view name) const;

private:
    std::wstring m_pattern; // lower-cased
    bool m_matchesAll = false;
    bool m_nameWithoutDot = false;
    bool m_extensionOptional = false;
    bool m_suffixOnly = false; // a star and then plain characters
};

} // namespace platform::kernel

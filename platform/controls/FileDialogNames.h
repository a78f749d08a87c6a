#pragma once
// What the open and save dialog makes of the texts it is given: the filter list, the default
// extension, and the names the user types. Paths are local POSIX paths.

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::controls {

struct FileFilter {
    std::wstring description;
    std::vector<std::wstring> patterns; // "*.html;*.htm" split at its semicolons
};

// The pairs of a filter list (description and patterns, each terminated, the list ending in an
// empty description); a pair without its patterns ends the list.
std::vector<FileFilter> ParseFilterList(LPCWSTR list);

// The extension alone, whether it was given as "*.txt", ".txt" or "txt"; empty for none.
std::wstring BareExtension(std::wstring_view extension);

// The extension to add to a typed name that has none: the filter's one when it has a single
// pattern of the "*.ext" kind, else the default. None at all without a default extension.
std::wstring ExtensionToAdd(const FileFilter* filter, LPCWSTR defaultExtension);

// The last component has a dot after its first character.
bool HasExtension(std::wstring_view name);
bool HasWildcards(std::wstring_view text);
// The patterns of a typed mask ("*.txt;*.md").
std::vector<std::wstring> SplitPatterns(std::wstring_view patterns);

// The typed text as an absolute path: "~" starts at the home folder, a relative text joins the
// folder, and "." and ".." steps are resolved by name. A trailing separator is dropped, except
// for the root itself.
std::wstring ResolveTypedPath(std::wstring_view folder, std::wstring_view typed);
// The folder that holds the path; the root for the root.
std::wstring ParentFolder(std::wstring_view path);
std::wstring HomeFolder();
bool IsFolder(const std::wstring& path);
bool PathExists(const std::wstring& path);
std::wstring WorkingFolder();

} // namespace platform::controls

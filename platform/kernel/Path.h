#pragma once
// The path helpers the whole program uses. Local paths are POSIX ("/home/a/b.mp3"); paths in
// network shares are UNC ("\\host\share\dir"). A path's root decides its separator, so a UNC
// name may hold a '/' and a local name a '\' without either being taken for a separator.

#include "platform/base/String.h"

#include <string_view>

namespace platform::path {

constexpr wchar_t kLocalSeparator = L'/';
constexpr wchar_t kUncSeparator = L'\\';

bool IsUnc(std::wstring_view path);
wchar_t SeparatorOf(std::wstring_view path);
bool EndsWithSeparator(std::wstring_view path);

// dir + separator + name, with no separator doubled when dir already ends with one. An empty
// dir gives name alone.
CString Join(std::wstring_view dir, std::wstring_view name);

struct FolderAndName {
    CString folder; // with its trailing separator; empty when the path has no separator
    CString name;   // empty when the path ends with a separator
};
FolderAndName SplitLast(std::wstring_view path);

// The longest name an entry may have, as NameLength counts it: NAME_MAX bytes on Linux, as many
// UTF-16 units on a share.
constexpr std::size_t kMaxNameLength = 255;
// The length of a name of an entry in the folder as its file system counts it: a share in UTF-16
// units, Linux in the bytes of the name's UTF-8.
std::size_t NameLength(std::wstring_view folder, std::wstring_view name);
// What NameLength counts for the folder, "bytes" or "characters", for telling the user.
const wchar_t* NameLengthUnit(std::wstring_view folder);

} // namespace platform::path

#pragma once
// Files named the way window servers' clipboards exchange them: a text/uri-list of file URIs,
// their paths in UTF-8 with every byte outside the unreserved set percent-escaped; and the list
// file managers copy among themselves (x-special/gnome-copied-files), the same URIs one a line
// after a first line that says whether the files were copied or cut.

#include <string>
#include <vector>

namespace platform::display {

// One local file's URI.
std::string FileUri(const std::wstring& file);
std::string FileUriList(const std::vector<std::wstring>& files);
// Lines that are no local file URIs (comments, other schemes, other hosts) are passed over.
std::vector<std::wstring> FilesFromUriList(const std::string& uris);
// The files as copied ones: "copy", then their URIs, one a line.
std::string CopiedFilesList(const std::vector<std::wstring>& files);
// The files of a list copied or cut alike; none when the first line is neither.
std::vector<std::wstring> FilesFromCopiedFiles(const std::string& list);

} // namespace platform::display

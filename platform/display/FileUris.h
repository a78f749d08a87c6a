#pragma once
// Files named the way window servers' clipboards exchange them: a text/uri-list of file URIs,
// their paths in UTF-8 with every byte outside the unreserved set percent-escaped.

#include <string>
#include <vector>

namespace platform::display {

// One local file's URI.
std::string FileUri(const std::wstring& file);
std::string FileUriList(const std::vector<std::wstring>& files);
// Lines that are no local file URIs (comments, other schemes, other hosts) are passed over.
std::vector<std::wstring> FilesFromUriList(const std::string& uris);

} // namespace platform::display

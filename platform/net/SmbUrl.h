#pragma once
// UNC paths as the SMB URLs libsmbclient takes: "\\host\share\dir\file" becomes
// "smb://host/share/dir/file". Every name is percent-encoded byte by byte in UTF-8, so that a
// '%', '#', '?' or space in a name is never read as URL syntax, and a name that is not valid
// UTF-8 (its stray bytes held as U+DC80..U+DCFF) reaches the server with its original bytes.

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// port: the server's port when it is not the standard one. "\\" alone is the whole network
// ("smb://"), "\\host" a computer ("smb://host/").
std::string UncToSmbUrl(std::wstring_view unc, std::optional<unsigned> port = std::nullopt);

// The port from ORVANE_SMB_PORT (tests run a server on a high port), none when unset or invalid.
std::optional<unsigned> SmbPortFromEnvironment();

} // namespace platform::net

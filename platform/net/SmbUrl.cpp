/*
 * Turns a backslash path into an SMB URL by cutting it at the backslashes and encoding each name
 * on its own, so that the slashes and the port's colon go in raw. The port read from the
 * environment has the form UncToSmbUrl takes.
 */
#include "platform/net/SmbUrl.h"

#include "platform/base/TextCodec.h"

#include <charconv>
#include <cstdlib>

namespace platform::net {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& url, std::wstring_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Unsigned bytes keep the index c >> 4 within 0 to 15 above 0x7F: U+00E9 becomes %C3%A9.
    for (const unsigned char c : platform::text::WideToUtf8(name)) {
        if (IsUnreserved(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
}

} // namespace

std::string UncToSmbUrl(std::wstring_view unc, std::optional<unsigned> port) {
    while (!unc.empty() && unc.front() == L'\\')
        unc.remove_prefix(1);
    std::string url = "smb://";
    if (unc.empty())
        return url;
    const size_t hostEnd = unc.find(L'\\');
    // Without a further backslash hostEnd is npos, and substr takes all that is left.
    AppendEncoded(url, unc.substr(0, hostEnd));
    if (port)
        url += ':' + std::to_string(*port);
    url += '/';
    if (hostEnd == std::wstring_view::npos)
        return url;
    std::wstring_view rest = unc.substr(hostEnd + 1);
    while (!rest.empty()) {
        const size_t end = rest.find(L'\\');
        AppendEncoded(url, rest.substr(0, end));
        if (end == std::wstring_view::npos)
            break;
        url += '/';
        rest.remove_prefix(end + 1);
    }
    return url;
}

std::optional<unsigned> SmbPortFromEnvironment() {
    const char* text = std::getenv("ORVANE_SMB_PORT");
    if (!text || !*text)
        return std::nullopt;
    const std::string_view value(text);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
    // The whole text must be a number from 1 to 65535: "445x", "0" and "70000" all give none.
    if (error != std::errc() || end != value.data() + value.size() || port == 0 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace platform::net

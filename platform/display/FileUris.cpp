/*
 * Converts between file paths and two clipboard list formats. Writing turns wide text into UTF-8
 * and escapes it byte by byte; reading splits at LF, checks scheme and host, and undoes the
 * escapes before decoding. Both list readers share one line parser, since the copied-files reader
 * only checks its first line and hands on the rest.
 */
#include "platform/display/FileUris.h"

#include "platform/base/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace platform::display {
namespace {

// The slash counts as unreserved here so that path separators stay readable in the URI.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::wstring> FileFromUri(std::string line) {
    constexpr std::string_view kScheme = "file://";
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.compare(0, kScheme.size(), kScheme) != 0) {
        return std::nullopt;
    }
    std::string path = line.substr(kScheme.size());
    // The host part may name this machine; only local paths are files here.
    if (path.compare(0, 9, "localhost") == 0) {
        path.erase(0, 9);
    }
    if (path.empty() || path.front() != '/') {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A percent sign without two hex digits after it gives -1 and is kept as an ordinary
        // character, so "50%" survives.
        const int high = path[i] == '%' && i + 2 < path.size() ? HexValue(path[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(path[i + 2]) : -1;
        if (low >= 0) {
            bytes.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            bytes.push_back(path[i]);
        }
    }
    // Decoded only once all bytes are gathered, because one character may span several escapes:
    // "%C3%A9" is the single letter é.
    return text::Utf8ToWide(bytes);
}

} // namespace

std::string FileUri(const std::wstring& file) {
    std::string uri = "file://";
    // Unsigned matters: a negative char would be widened and print as FFFFFFC3 instead of C3.
    for (const unsigned char c : text::WideToUtf8(file)) {
        if (IsUnreserved(c)) {
            uri.push_back(static_cast<char>(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

std::string FileUriList(const std::vector<std::wstring>& files) {
    std::string list;
    for (const std::wstring& file : files) {
        list += FileUri(file) + "\r\n";
    }
    return list;
}

std::string CopiedFilesList(const std::vector<std::wstring>& files) {
    std::string list = "copy";
    for (const std::wstring& file : files) {
        list += "\n" + FileUri(file);
    }
    return list;
}

std::vector<std::wstring> FilesFromCopiedFiles(const std::string& list) {
    // Without any LF the whole text is the action and the rest is empty, which yields no files.
    const std::size_t firstEnd = std::min(list.find('\n'), list.size());
    std::string_view action(list.data(), firstEnd);
    if (!action.empty() && action.back() == '\r') {
        action.remove_suffix(1);
    }
    if (action != "copy" && action != "cut") {
        return {};
    }
    // The rest still begins with the LF, which makes an empty first line that FileFromUri refuses.
    return FilesFromUriList(list.substr(firstEnd));
}

std::vector<std::wstring> FilesFromUriList(const std::string& uris) {
    std::vector<std::wstring> files;
    std::size_t start = 0;
    while (start < uris.size()) {
        std::size_t end = uris.find('\n', start);
        // The last line needs no LF; start then moves past the end and the loop stops.
        end = end == std::string::npos ? uris.size() : end;
        if (auto file = FileFromUri(uris.substr(start, end - start))) {
            files.push_back(std::move(*file));
        }
        start = end + 1;
    }
    return files;
}

} // namespace platform::display

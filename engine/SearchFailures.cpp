#include "engine/SearchFailures.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/Path.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// "\\host\share" or "\\host\share\": a separator after the host and none after the share's name
// but perhaps the last character.
bool IsShareRoot(std::wstring_view path) {
    if (!platform::path::IsUnc(path))
        return false;
    const std::size_t hostEnd = path.find(L'\\', 2);
    if (hostEnd == std::wstring_view::npos || hostEnd + 1 >= path.size())
        return false;
    const std::size_t shareEnd = path.find(L'\\', hostEnd + 1);
    return shareEnd == std::wstring_view::npos || shareEnd + 1 == path.size();
}

std::wstring Counted(std::int64_t count, const wchar_t* one, const wchar_t* many) {
    return std::to_wstring(count) + L" " + (count == 1 ? one : many);
}

// The share of inter-process calls: every server lists it and the walk takes every share listed,
// but it never holds files, so failing to list it is no loss to tell the user of.
bool IsInterProcessShare(std::wstring_view shareRoot) {
    std::wstring_view name = shareRoot.substr(shareRoot.find(L'\\', 2) + 1);
    if (name.ends_with(L'\\'))
        name.remove_suffix(1);
    return platform::text::CompareNoCase(name, L"IPC$") == 0;
}

} // namespace

void FailureCounter::CountFolder(const CString& path) {
    if (!IsShareRoot(path.View()))
        m_folders.fetch_add(1, std::memory_order_relaxed);
    else if (!IsInterProcessShare(path.View()))
        m_shares.fetch_add(1, std::memory_order_relaxed);
}

void FailureCounter::CountServer() {
    m_servers.fetch_add(1, std::memory_order_relaxed);
}

void FailureCounter::CountFile() {
    m_files.fetch_add(1, std::memory_order_relaxed);
}

SearchFailures FailureCounter::Read() const {
    return {m_folders.load(std::memory_order_relaxed), m_shares.load(std::memory_order_relaxed),
            m_servers.load(std::memory_order_relaxed), m_files.load(std::memory_order_relaxed)};
}

CString CompletedText(const SearchFailures& failures) {
    std::vector<std::wstring> parts;
    if (failures.unreadableFolders != 0)
        parts.push_back(Counted(failures.unreadableFolders, L"folder", L"folders"));
    if (failures.unreadableFiles != 0)
        parts.push_back(Counted(failures.unreadableFiles, L"file", L"files"));
    if (failures.unreadableShares != 0)
        parts.push_back(Counted(failures.unreadableShares, L"share", L"shares"));
    if (failures.unreadableServers != 0)
        parts.push_back(Counted(failures.unreadableServers, L"server", L"servers"));
    std::wstring text = L"Search completed";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += i == 0 ? L"; " : (i + 1 == parts.size() ? L" and " : L", ");
        text += parts[i];
    }
    if (!parts.empty())
        text += L" could not be read";
    return CString(text.c_str());
}

} // namespace engine

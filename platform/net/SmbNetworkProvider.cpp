/*
 * Presents the SMB network as the tree that Windows network enumeration walks: one root, then
 * workgroups, their servers and their shares. Enumerate decides from the container it is given
 * which level comes next, and each level is one Browse request whose entries are filtered by type.
 * The calls append to the caller's vector and add nothing when the request fails. Adding a
 * connection checks the share's name and leaves the login to the client.
 */
#include "platform/net/SmbNetworkProvider.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/net/Net.h"

namespace platform::net {
namespace {

constexpr DWORD ERROR_NOT_CONTAINER = 1207;

NetResource Container(DWORD displayType, std::wstring remoteName, std::wstring comment) {
    return NetResource{
        RESOURCE_GLOBALNET,    RESOURCETYPE_ANY,   displayType,     RESOURCEUSAGE_CONTAINER, L"",
        std::move(remoteName), std::move(comment), kSmbProviderName};
}

// A name made only of separators comes out empty, which Enumerate refuses.
std::wstring WithoutLeadingSeparators(const std::wstring& name) {
    const size_t start = name.find_first_not_of(L'\\');
    return start == std::wstring::npos ? std::wstring() : name.substr(start);
}

bool EndsWithDollar(const std::string& name) {
    return !name.empty() && name.back() == '$';
}

} // namespace

SmbNetworkProvider::SmbNetworkProvider(std::shared_ptr<SmbClient> client) : m_client(std::move(client)) {}

// Without a container the answer is the single root, made without any request. Passing that root
// back leads to the workgroups, a workgroup to its servers, and a server to its shares.
DWORD SmbNetworkProvider::Enumerate(const NetResource* container, std::vector<NetResource>& children) {
    if (!container) {
        children.push_back(Container(RESOURCEDISPLAYTYPE_NETWORK, kSmbProviderName, L""));
        return NO_ERROR;
    }
    const std::wstring& remote = container->remoteName;
    // The root is known by any of three signs, so a caller that kept only its name, or no name at
    // all, still gets the workgroups.
    if (container->displayType == RESOURCEDISPLAYTYPE_NETWORK || remote.empty() || remote == kSmbProviderName)
        return EnumerateWorkgroups(children);
    // "\\host\share" becomes "host\share" here, and the separator left in it shows a share, which
    // has no children in this tree.
    const std::wstring name = WithoutLeadingSeparators(remote);
    if (name.empty() || name.find(L'\\') != std::wstring::npos)
        return ERROR_NOT_CONTAINER;
    // "\\name" is a computer, a bare name a workgroup or domain, whatever display type the caller kept.
    if (container->displayType == RESOURCEDISPLAYTYPE_SERVER || remote.starts_with(L"\\\\"))
        return EnumerateShares(name, children);
    return EnumerateServers(name, children);
}

DWORD SmbNetworkProvider::EnumerateWorkgroups(std::vector<NetResource>& children) {
    std::vector<protocol::BrowseEntry> entries;
    if (const DWORD error = m_client->Browse(L"\\\\", entries))
        return error;
    for (const auto& entry : entries) {
        if (entry.type == protocol::kWorkgroup)
            children.push_back(Container(RESOURCEDISPLAYTYPE_DOMAIN, text::Utf8ToWide(entry.name),
                                         text::Utf8ToWide(entry.comment)));
    }
    return NO_ERROR;
}

DWORD SmbNetworkProvider::EnumerateServers(const std::wstring& workgroup,
                                           std::vector<NetResource>& children) {
    std::vector<protocol::BrowseEntry> entries;
    if (const DWORD error = m_client->Browse(L"\\\\" + workgroup, entries))
        return error;
    for (const auto& entry : entries) {
        // Workgroups and servers are both browsed as "\\name", so the type of the entries is what
        // keeps shares out of a list of servers.
        if (entry.type == protocol::kServer)
            children.push_back(Container(RESOURCEDISPLAYTYPE_SERVER, L"\\\\" + text::Utf8ToWide(entry.name),
                                         text::Utf8ToWide(entry.comment)));
    }
    return NO_ERROR;
}

DWORD SmbNetworkProvider::EnumerateShares(const std::wstring& server, std::vector<NetResource>& children) {
    std::vector<protocol::BrowseEntry> entries;
    if (const DWORD error = m_client->Browse(L"\\\\" + server, entries))
        return error;
    // As a network browser shows a computer: its disk and printer shares, not the hidden ones.
    for (const auto& entry : entries) {
        const bool disk = entry.type == protocol::kFileShare;
        if ((!disk && entry.type != protocol::kPrinterShare) || EndsWithDollar(entry.name))
            continue;
        children.push_back(NetResource{RESOURCE_GLOBALNET, disk ? RESOURCETYPE_DISK : RESOURCETYPE_PRINT,
                                       RESOURCEDISPLAYTYPE_SHARE, RESOURCEUSAGE_CONNECTABLE, L"",
                                       L"\\\\" + server + L"\\" + text::Utf8ToWide(entry.name),
                                       text::Utf8ToWide(entry.comment), kSmbProviderName});
    }
    return NO_ERROR;
}

DWORD SmbNetworkProvider::AddConnection(const std::wstring& share, const std::wstring& user,
                                        const std::wstring& password) {
    // "\\host\share" and nothing else: two names, neither empty.
    const std::size_t slash = share.find(L'\\', 2);
    // The search for slash starts behind the leading "\\". The shortest name that passes is
    // "\\h\s", 5 characters with slash at 3. "\\\share" fails with slash at 2, "\\host\" because
    // nothing follows the slash, and "\\host\share\dir" because of its further separator.
    if (share.size() < 5 || share.compare(0, 2, L"\\\\") != 0 || slash == std::wstring::npos || slash == 2 ||
        slash + 1 == share.size() || share.find(L'\\', slash + 1) != std::wstring::npos)
        return ERROR_BAD_NET_NAME;
    return m_client->LogIn(share, text::WideToUtf8(user), text::WideToUtf8(password));
}

// Takes the server's name without leading separators, since they are added here. Unlike
// EnumerateShares it keeps the hidden shares and those for devices and IPC, and leaves it to the
// caller to choose by type.
DWORD SmbNetworkProvider::ListShares(const std::wstring& server, std::vector<ShareInfo>& shares) {
    std::vector<protocol::BrowseEntry> entries;
    if (const DWORD error = m_client->Browse(L"\\\\" + server, entries))
        return error;
    for (const auto& entry : entries) {
        DWORD type = STYPE_DISKTREE;
        switch (entry.type) {
        case protocol::kFileShare:
            type = STYPE_DISKTREE;
            break;
        case protocol::kPrinterShare:
            type = STYPE_PRINTQ;
            break;
        case protocol::kCommsShare:
            type = STYPE_DEVICE;
            break;
        case protocol::kIpcShare:
            type = STYPE_IPC;
            break;
        default:
            // Continues the loop over the entries, not the switch: an entry that is no share is
            // left out.
            continue;
        }
        // The flag is added to the base type: a disk share "C$" becomes STYPE_DISKTREE |
        // STYPE_SPECIAL, so callers must mask it off before comparing types.
        if (EndsWithDollar(entry.name))
            type |= STYPE_SPECIAL;
        shares.push_back(ShareInfo{text::Utf8ToWide(entry.name), type, text::Utf8ToWide(entry.comment)});
    }
    return NO_ERROR;
}

} // namespace platform::net

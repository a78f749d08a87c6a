#include "platform/net/SmbClient.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"
#include "platform/net/SmbUrl.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace platform::net {
namespace {

// The number of names after the leading "\\": 1 for a server, 2 for a share, more within one.
size_t UncDepth(std::wstring_view path) {
    while (!path.empty() && path.front() == L'\\')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == L'\\')
        path.remove_suffix(1);
    return path.empty() ? 0 : 1 + static_cast<size_t>(std::count(path.begin(), path.end(), L'\\'));
}

template <typename Entry> HelperLease::BatchHandler Collect(std::vector<Entry>& entries) {
    return [&entries](protocol::FrameReader& in) {
        while (!in.AtEnd()) {
            Entry entry;
            if (!protocol::Read(in, entry))
                return false;
            entries.push_back(std::move(entry));
        }
        return true;
    };
}

// The server a UNC path names, as the pool tells servers apart; empty for the network itself.
std::string ServerOf(std::wstring_view unc) {
    while (!unc.empty() && unc.front() == L'\\')
        unc.remove_prefix(1);
    std::string server = text::WideToUtf8(unc.substr(0, unc.find(L'\\')));
    std::transform(server.begin(), server.end(), server.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return server;
}

// The request that connects a spare helper to the share a path lies in; none for a path that names
// no share.
std::optional<protocol::FrameWriter> ConnectRequest(std::wstring_view path, std::optional<unsigned> port) {
    std::wstring_view rest = path;
    while (!rest.empty() && rest.front() == L'\\')
        rest.remove_prefix(1);
    const size_t host = rest.find(L'\\');
    if (host == std::wstring_view::npos || host + 1 >= rest.size())
        return std::nullopt;
    const std::wstring_view hostAndShare = rest.substr(0, rest.find(L'\\', host + 1));
    protocol::FrameWriter request;
    request.U8(static_cast<std::uint8_t>(protocol::Request::Connect))
        .Text(UncToSmbUrl(L"\\\\" + std::wstring(hostAndShare), port));
    return request;
}

// The errno of a request whose connection to the server broke under it: the server may still be
// there, and a new connection may well succeed.
bool IsLostConnection(int remoteErrno) {
    return remoteErrno == ECONNRESET || remoteErrno == ENOTCONN || remoteErrno == EPIPE ||
           remoteErrno == ECONNABORTED || remoteErrno == ENETRESET;
}

// The Windows error for an errno reported by libsmbclient on path: a server that cannot be reached
// is a bad network path, a share that does not exist a bad network name.
DWORD ErrorFromSmbErrno(int error, std::wstring_view path, bool wantsFolder) {
    switch (error) {
    case 0:
        return NO_ERROR;
    case ECONNREFUSED:
    case ECONNRESET:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ENETUNREACH:
    case ENOTCONN:
    case ETIMEDOUT:
        return ERROR_BAD_NETPATH;
    case ENOENT:
    case ENODEV:
        if (UncDepth(path) <= 1)
            return ERROR_BAD_NETPATH;
        if (UncDepth(path) == 2)
            return ERROR_BAD_NET_NAME;
        return wantsFolder ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    default:
        return kernel::ErrorFromErrno(error, wantsFolder ? kernel::ErrnoContext::Folder
                                                         : kernel::ErrnoContext::File);
    }
}

} // namespace

SmbClient::SmbClient(std::shared_ptr<HelperPool> pool, std::optional<unsigned> port)
    : m_pool(std::move(pool)), m_port(port) {}

DWORD SmbClient::Request(HelperLease& lease, protocol::FrameWriter& request, std::wstring_view path,
                         bool wantsFolder, const HelperLease::BatchHandler& onBatch,
                         std::vector<std::uint8_t>& reply, bool fresh, bool& connectionLost) {
    connectionLost = false;
    if (!lease) {
        DWORD error = NO_ERROR;
        const std::string server = ServerOf(path);
        const std::optional<protocol::FrameWriter> connect = ConnectRequest(path, m_port);
        lease = fresh ? m_pool->BorrowFresh(server, error)
                      : m_pool->Borrow(server, error, connect ? &*connect : nullptr);
        if (!lease)
            return error;
    }
    int remoteErrno = 0;
    if (const DWORD error = lease.Call(request, onBatch, remoteErrno, reply)) {
        // A helper that died under a request may have died of the broken connection; one that
        // failed otherwise is not trusted with the next request either.
        connectionLost = error == ERROR_UNEXP_NET_ERR;
        lease.Discard();
        return error;
    }
    if (IsLostConnection(remoteErrno)) {
        connectionLost = true;
        lease.Discard();
    } else if (remoteErrno == ETIMEDOUT || remoteErrno == EAGAIN) {
        // A connection that timed out is in a state nobody knows: a late answer to this request
        // could be taken for the answer to the next one, once the server is back.
        lease.Discard();
    }
    return ErrorFromSmbErrno(remoteErrno, path, wantsFolder);
}

template <typename Entry>
DWORD SmbClient::Listing(protocol::Request code, std::wstring_view unc, std::vector<Entry>& entries) {
    const std::size_t kept = entries.size();
    DWORD error = NO_ERROR;
    for (const bool fresh : {false, true}) {
        entries.resize(kept);
        protocol::FrameWriter request;
        request.U8(static_cast<std::uint8_t>(code)).Text(UncToSmbUrl(unc, m_port));
        HelperLease lease;
        std::vector<std::uint8_t> reply;
        bool connectionLost = false;
        error = Request(lease, request, unc, true, Collect(entries), reply, fresh, connectionLost);
        if (!connectionLost)
            break;
    }
    if (error != NO_ERROR)
        entries.resize(kept);
    return error;
}

DWORD SmbClient::Browse(std::wstring_view unc, std::vector<protocol::BrowseEntry>& entries) {
    return Listing(protocol::Request::Browse, unc, entries);
}

DWORD SmbClient::List(std::wstring_view folder, std::vector<protocol::FileEntry>& entries) {
    return Listing(protocol::Request::List, folder, entries);
}

DWORD SmbClient::LogIn(std::wstring_view share, const std::string& user, const std::string& password) {
    const std::string server = ServerOf(share);
    const auto [oldUser, oldPassword] = m_pool->SetLogin(server, user, password);
    std::vector<protocol::FileEntry> entries;
    const DWORD error = List(share, entries);
    if (error != NO_ERROR)
        m_pool->SetLogin(server, oldUser, oldPassword);
    return error;
}

DWORD SmbClient::Open(std::wstring_view path, HelperLease& lease, std::uint32_t& handle,
                      std::uint64_t& size) {
    protocol::FrameWriter request;
    request.U8(static_cast<std::uint8_t>(protocol::Request::Open)).Text(UncToSmbUrl(path, m_port));
    std::vector<std::uint8_t> reply;
    // A helper that died under the open (its connection broken) is followed by a fresh one, once.
    DWORD error = NO_ERROR;
    for (const bool fresh : {false, true}) {
        bool connectionLost = false;
        error = Request(lease, request, path, false, {}, reply, fresh, connectionLost);
        if (!connectionLost)
            break;
    }
    if (error != NO_ERROR)
        return error;
    protocol::FrameReader in(reply);
    return in.U32(handle) && in.U64(size) ? NO_ERROR : static_cast<DWORD>(ERROR_UNEXP_NET_ERR);
}

} // namespace platform::net

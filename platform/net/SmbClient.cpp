#include "platform/net/SmbClient.h"

#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"
#include "platform/net/SmbUrl.h"

#include <algorithm>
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
                         std::vector<std::uint8_t>& reply) {
    if (!lease) {
        DWORD error = NO_ERROR;
        lease = m_pool->Borrow(error);
        if (!lease)
            return error;
    }
    int remoteErrno = 0;
    if (const DWORD error = lease.Call(request, onBatch, remoteErrno, reply))
        return error;
    return ErrorFromSmbErrno(remoteErrno, path, wantsFolder);
}

DWORD SmbClient::Browse(std::wstring_view unc, std::vector<protocol::BrowseEntry>& entries) {
    protocol::FrameWriter request;
    request.U8(static_cast<std::uint8_t>(protocol::Request::Browse)).Text(UncToSmbUrl(unc, m_port));
    HelperLease lease;
    std::vector<std::uint8_t> reply;
    return Request(lease, request, unc, true, Collect(entries), reply);
}

DWORD SmbClient::List(std::wstring_view folder, std::vector<protocol::FileEntry>& entries) {
    protocol::FrameWriter request;
    request.U8(static_cast<std::uint8_t>(protocol::Request::List)).Text(UncToSmbUrl(folder, m_port));
    HelperLease lease;
    std::vector<std::uint8_t> reply;
    return Request(lease, request, folder, true, Collect(entries), reply);
}

DWORD SmbClient::Open(std::wstring_view path, HelperLease& lease, std::uint32_t& handle,
                      std::uint64_t& size) {
    protocol::FrameWriter request;
    request.U8(static_cast<std::uint8_t>(protocol::Request::Open)).Text(UncToSmbUrl(path, m_port));
    std::vector<std::uint8_t> reply;
    if (const DWORD error = Request(lease, request, path, false, {}, reply))
        return error;
    protocol::FrameReader in(reply);
    return in.U32(handle) && in.U64(size) ? NO_ERROR : static_cast<DWORD>(ERROR_UNEXP_NET_ERR);
}

} // namespace platform::net

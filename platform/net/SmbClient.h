#pragma once
// The program's typed calls to its SMB helpers: each call borrows a helper from the pool, sends
// one request for a UNC path and turns the answer into entries and a Windows error code. A listing
// that fails because the connection to its server was lost (the server's process for it ended) is
// asked once more, of a helper started for it, since the server itself may well be there; what
// fails then is the caller's failure.

#include "platform/base/WinTypes.h"
#include "platform/net/HelperPool.h"
#include "platform/net/SmbProtocol.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::net {

class SmbClient {
public:
    // port: the servers' port when it is not the standard one (tests).
    SmbClient(std::shared_ptr<HelperPool> pool, std::optional<unsigned> port);

    // The workgroups of the network ("\\"), the servers of a workgroup ("\\WORKGROUP") or the
    // shares of a server ("\\host").
    DWORD Browse(std::wstring_view unc, std::vector<protocol::BrowseEntry>& entries);
    // The entries of a share or a folder in one.
    DWORD List(std::wstring_view folder, std::vector<protocol::FileEntry>& entries);
    // Logs in to the share's server as the user (empty: as the environment says) for every later
    // request there, when the share can be listed so; otherwise the server's login stays as it was.
    DWORD LogIn(std::wstring_view share, const std::string& user, const std::string& password);
    // Opens a file for reading on a helper the lease then holds until the file is closed.
    DWORD Open(std::wstring_view path, HelperLease& lease, std::uint32_t& handle, std::uint64_t& size);

private:
    std::shared_ptr<HelperPool> m_pool;
    std::optional<unsigned> m_port;

    // One request on a borrowed helper (a fresh one when fresh); the answer's errno already turned
    // into an error code. connectionLost tells whether the failure was a lost connection.
    DWORD Request(HelperLease& lease, protocol::FrameWriter& request, std::wstring_view path,
                  bool wantsFolder, const HelperLease::BatchHandler& onBatch,
                  std::vector<std::uint8_t>& reply, bool fresh, bool& connectionLost);
    // A Browse or List request, retried once on a fresh helper after a lost connection.
    template <typename Entry>
    DWORD Listing(protocol::Request code, std::wstring_view unc, std::vector<Entry>& entries);
};

} // namespace platform::net

#pragma once
// The network as SMB browsing shows it: the top level holds one network, the network its
// workgroups and domains, a workgroup its servers, a server its shares.

#include "platform/net/NetworkProvider.h"
#include "platform/net/SmbClient.h"

#include <memory>

namespace platform::net {

// The name under which the SMB network shows at the top level of the network.
inline constexpr const wchar_t* kSmbProviderName = L"SMB Network";

class SmbNetworkProvider : public NetworkProvider {
public:
    explicit SmbNetworkProvider(std::shared_ptr<SmbClient> client);

    DWORD Enumerate(const NetResource* container, std::vector<NetResource>& children) override;
    DWORD ListShares(const std::wstring& server, std::vector<ShareInfo>& shares) override;
    // Logs in to the share's server as the user for every later request there, when the share can
    // be listed so.
    DWORD AddConnection(const std::wstring& share, const std::wstring& user,
                        const std::wstring& password) override;

private:
    std::shared_ptr<SmbClient> m_client;

    DWORD EnumerateWorkgroups(std::vector<NetResource>& children);
    DWORD EnumerateServers(const std::wstring& workgroup, std::vector<NetResource>& children);
    DWORD EnumerateShares(const std::wstring& server, std::vector<NetResource>& children);
};

} // namespace platform::net

#pragma once
// Where the enumeration calls of Net.h get their answers. The program installs the SMB provider at
// start; tests install their own to show domains, workgroups and servers a loopback server cannot.

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::net {

struct NetResource {
    DWORD scope = 0;
    DWORD type = 0;
    DWORD displayType = 0;
    DWORD usage = 0;
    std::wstring localName;
    std::wstring remoteName;
    std::wstring comment;
    std::wstring provider;
};

struct ShareInfo {
    std::wstring name;
    DWORD type = 0; // STYPE_...
    std::wstring remark;
};

class NetworkProvider {
public:
    virtual ~NetworkProvider() = default;
    // The children of a container; container null means the top level of the network. Returns
    // NO_ERROR or the error code of the failure.
    virtual DWORD Enumerate(const NetResource* container, std::vector<NetResource>& children) = 0;
    // The shares of a computer, named without its leading backslashes.
    virtual DWORD ListShares(const std::wstring& server, std::vector<ShareInfo>& shares) = 0;
    // Connects a share ("\\host\share") as the user (empty: the user's own credentials), so that
    // later calls reach it so. A network that cannot connect shares has none to connect.
    virtual DWORD AddConnection(const std::wstring& /*share*/, const std::wstring& /*user*/,
                                const std::wstring& /*password*/) {
        return ERROR_NO_NETWORK;
    }
};

// Installs the provider every later call uses (null: none; the calls then fail with
// ERROR_NO_NETWORK). Calls already running keep the provider they started with.
void SetNetworkProvider(std::shared_ptr<NetworkProvider> provider);
std::shared_ptr<NetworkProvider> InstalledNetworkProvider();

} // namespace platform::net

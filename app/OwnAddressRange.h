#pragma once
// The addresses the IP range view proposes at start: the computer's own network, taken from its
// first interface address that is not loopback. The host name's first address is no guide here,
// since Linux often maps the host name to 127.0.1.1.

#include "platform/base/WinTypes.h"

#include <optional>
#include <vector>

struct ProposedAddresses {
    DWORD dwFrom = 0;
    DWORD dwTo = 0;
    DWORD dwSingle = 0;
};

// For a.b.c.d, the first address of interfaceAddresses (host order) outside 127.0.0.0/8 (and not 0.0.0.0):
// a.b.c.0 to a.b.c.255 and the single address a.b.c.0. Nothing when every address is loopback.
std::optional<ProposedAddresses> ProposeAddresses(const std::vector<DWORD>& interfaceAddresses);

/*
 * Stands in for the start, end and error calls of the Windows sockets library, and lists the
 * computer's IPv4 addresses. The starts are counted for the whole process, while the last error is
 * kept per thread.
 */
#include "platform/net/Sockets.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <ifaddrs.h>
#include <net/if.h>

namespace {

constexpr WORD kHighestVersion = MAKEWORD(2, 2);

std::atomic<int> g_starts{0};
// A successful call leaves this as it was, so it means something only after a failure.
thread_local int t_lastError = 0;

int Fail(int error) {
    t_lastError = error;
    return error;
}

// Versions compare by major (low byte) first, then minor (high byte).
int VersionOrder(WORD version) {
    // Swapping the bytes makes the order right: 3.0 is the word 0x0003, below 0x0202 for 2.2, but
    // compares here as 0x0300.
    return (LOBYTE(version) << 8) | HIBYTE(version);
}

} // namespace

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData) {
    if (!lpWSAData)
        return Fail(WSAEFAULT);
    if (LOBYTE(wVersionRequested) < 1)
        return Fail(WSAVERNOTSUPPORTED);
    *lpWSAData = WSADATA{};
    lpWSAData->wVersion =
        VersionOrder(wVersionRequested) > VersionOrder(kHighestVersion) ? kHighestVersion : wVersionRequested;
    lpWSAData->wHighVersion = kHighestVersion;
    std::strcpy(lpWSAData->szDescription, "Linux sockets");
    std::strcpy(lpWSAData->szSystemStatus, "Running");
    ++g_starts;
    return 0;
}

int WSACleanup() {
    int starts = g_starts.load();
    // A failed exchange reloads starts, so threads ending at once cannot take the count below
    // zero.
    while (starts > 0 && !g_starts.compare_exchange_weak(starts, starts - 1)) {
    }
    if (starts <= 0) {
        Fail(WSANOTINITIALISED);
        return SOCKET_ERROR;
    }
    return 0;
}

int WSAGetLastError() {
    return t_lastError;
}

namespace platform::net {

std::vector<DWORD> InterfaceAddresses() {
    std::vector<DWORD> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* each = list; each != nullptr; each = each->ifa_next) {
        // getifaddrs may list an interface with no address, so the null test must come first.
        if (each->ifa_addr == nullptr || each->ifa_addr->sa_family != AF_INET ||
            (each->ifa_flags & IFF_UP) == 0)
            continue;
        addresses.push_back(ntohl(reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr.s_addr));
    }
    freeifaddrs(list);
    return addresses;
}

} // namespace platform::net

#pragma once
// The sockets calls the IP range view uses to propose the computer's own address range. The C
// library already has gethostname, gethostbyname, inet_ntoa and inet_addr under these names; the
// platform adds the start and end of the sockets library and the Windows names of its types.

#include "platform/base/WinTypes.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

constexpr int WSADESCRIPTION_LEN = 256;
constexpr int WSASYS_STATUS_LEN = 128;
constexpr int SOCKET_ERROR = -1;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSAEFAULT = 10014;

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
};
using LPWSADATA = WSADATA*;
using HOSTENT = hostent;
using LPHOSTENT = hostent*;
using IN_ADDR = in_addr;

// The sockets of Linux need no starting: this answers success for any version from 1.0 on, with
// the version granted no higher than 2.2, and counts the starts that WSACleanup ends.
int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
// SOCKET_ERROR when there is no start left to end.
int WSACleanup();
// The error of the calling thread's last failed WSAStartup or WSACleanup.
int WSAGetLastError();

#include <vector>

namespace platform::net {

// The IPv4 addresses of the computer's interfaces that are up, loopback included, in the system's
// order and in host order (a.b.c.d with a in the high byte); empty when they cannot be read.
std::vector<DWORD> InterfaceAddresses();

} // namespace platform::net

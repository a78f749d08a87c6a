#pragma once
// The network provider's resource enumeration and a computer's share listing, as the program
// calls them. Both answer from the installed NetworkProvider: the SMB provider in the real
// program, a provider of their own in tests.

#include "platform/base/WinTypes.h"

struct NETRESOURCEW {
    DWORD dwScope;
    DWORD dwType;
    DWORD dwDisplayType;
    DWORD dwUsage;
    LPWSTR lpLocalName;
    LPWSTR lpRemoteName;
    LPWSTR lpComment;
    LPWSTR lpProvider;
};
using LPNETRESOURCEW = NETRESOURCEW*;

constexpr DWORD RESOURCE_CONNECTED = 0x1;
constexpr DWORD RESOURCE_GLOBALNET = 0x2;
constexpr DWORD RESOURCE_REMEMBERED = 0x3;
constexpr DWORD RESOURCE_CONTEXT = 0x5;

constexpr DWORD RESOURCETYPE_ANY = 0x0;
constexpr DWORD RESOURCETYPE_DISK = 0x1;
constexpr DWORD RESOURCETYPE_PRINT = 0x2;

constexpr DWORD RESOURCEDISPLAYTYPE_GENERIC = 0x0;
constexpr DWORD RESOURCEDISPLAYTYPE_DOMAIN = 0x1;
constexpr DWORD RESOURCEDISPLAYTYPE_SERVER = 0x2;
constexpr DWORD RESOURCEDISPLAYTYPE_SHARE = 0x3;
constexpr DWORD RESOURCEDISPLAYTYPE_FILE = 0x4;
constexpr DWORD RESOURCEDISPLAYTYPE_GROUP = 0x5;
constexpr DWORD RESOURCEDISPLAYTYPE_NETWORK = 0x6;
constexpr DWORD RESOURCEDISPLAYTYPE_ROOT = 0x7;

constexpr DWORD RESOURCEUSAGE_CONNECTABLE = 0x1;
constexpr DWORD RESOURCEUSAGE_CONTAINER = 0x2;

constexpr DWORD NO_ERROR = 0;

// Opens an enumeration of the children of a container (null: the top level of the network).
DWORD WNetOpenEnumW(DWORD dwScope, DWORD dwType, DWORD dwUsage, LPNETRESOURCEW lpNetResource,
                    HANDLE* lphEnum);
// Fills the buffer with as many entries as fit (at most *lpcCount; -1 asks for all that fit):
// NETRESOURCEW records first, their texts packed behind them. ERROR_MORE_DATA with the size
// needed when not even one entry fits; ERROR_NO_MORE_ITEMS at the end.
DWORD WNetEnumResourceW(HANDLE hEnum, LPDWORD lpcCount, LPVOID lpBuffer, LPDWORD lpBufferSize);
DWORD WNetCloseEnum(HANDLE hEnum);

// Connects the disk share lpRemoteName ("\\host\share") as the user (null or empty: the user's
// own credentials) for the rest of the run, once the share answers so. There are no local device
// names here: a connection asking for one is refused with ERROR_BAD_DEVICE.
DWORD WNetAddConnection2W(LPNETRESOURCEW lpNetResource, LPCWSTR lpPassword, LPCWSTR lpUserName,
                          DWORD dwFlags);

using NET_API_STATUS = DWORD;
constexpr NET_API_STATUS NERR_Success = 0;
constexpr DWORD MAX_PREFERRED_LENGTH = 0xFFFFFFFF;

struct SHARE_INFO_0 {
    LPWSTR shi0_netname;
};
struct SHARE_INFO_1 {
    LPWSTR shi1_netname;
    DWORD shi1_type;
    LPWSTR shi1_remark;
};

constexpr DWORD STYPE_DISKTREE = 0;
constexpr DWORD STYPE_PRINTQ = 1;
constexpr DWORD STYPE_DEVICE = 2;
constexpr DWORD STYPE_IPC = 3;
constexpr DWORD STYPE_SPECIAL = 0x80000000;

// Lists the shares of a computer ("\\name" or "name") at level 0 or 1 into a buffer the caller
// frees with NetApiBufferFree. With a preferred length smaller than the whole list, the shares
// come in parts: ERROR_MORE_DATA and the resume handle say where the next call goes on.
NET_API_STATUS NetShareEnum(LPWSTR servername, DWORD level, LPBYTE* bufptr, DWORD prefmaxlen,
                            LPDWORD entriesread, LPDWORD totalentries, LPDWORD resume_handle);
NET_API_STATUS NetApiBufferFree(LPVOID Buffer);

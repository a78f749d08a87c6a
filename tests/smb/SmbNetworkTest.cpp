/*
 * Checks the two ways of asking a server for its shares, NetShareEnum and the WNet enumeration,
 * and how fast an unknown server is refused. The results are structs whose strings are pointers,
 * so each test reads them while the buffer that came with them still exists.
 */
#include "platform/net/Net.h"
#include "tests/smb/SmbFixture.h"

#include <map>

namespace {

using namespace smbtest;

using SmbNetworkTest = SmbTest;

TEST_F(SmbNetworkTest, NetShareEnumListsTheServersShares) {
    // The server may be named with or without the leading backslashes.
    for (const wchar_t* server : {L"\\\\127.0.0.1", L"127.0.0.1"}) {
        LPBYTE buffer = nullptr;
        DWORD read = 0;
        DWORD total = 0;
        ASSERT_EQ(NetShareEnum(const_cast<LPWSTR>(server), 1, &buffer, MAX_PREFERRED_LENGTH, &read, &total,
                               nullptr),
                  NERR_Success);
        // The keys are copies, but the name and remark pointers in the values still lead into the
        // buffer, so the map is of use only until NetApiBufferFree below.
        std::map<std::wstring, SHARE_INFO_1> shares;
        for (DWORD i = 0; i < read; ++i) {
            const auto& info = reinterpret_cast<SHARE_INFO_1*>(buffer)[i];
            shares[info.shi1_netname] = info;
        }
        // Needed before the lookups, as operator[] would add a zeroed entry for a missing share.
        ASSERT_TRUE(shares.count(L"share"));
        EXPECT_EQ(shares[L"share"].shi1_type, STYPE_DISKTREE);
        EXPECT_STREQ(shares[L"share"].shi1_remark, L"Orvane test share");
        ASSERT_TRUE(shares.count(L"IPC$"));
        EXPECT_EQ(shares[L"IPC$"].shi1_type, STYPE_IPC | STYPE_SPECIAL);
        NetApiBufferFree(buffer);
    }
}

TEST_F(SmbNetworkTest, AServerEnumeratesItsDiskShares) {
    NETRESOURCEW server{RESOURCE_GLOBALNET,
                        RESOURCETYPE_ANY,
                        RESOURCEDISPLAYTYPE_SERVER,
                        RESOURCEUSAGE_CONTAINER,
                        nullptr,
                        const_cast<LPWSTR>(L"\\\\127.0.0.1"),
                        nullptr,
                        nullptr};
    HANDLE enumeration = nullptr;
    ASSERT_EQ(WNetOpenEnumW(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, &server, &enumeration), NO_ERROR);
    // The results are read in place as NETRESOURCEW, so the bytes need its alignment.
    alignas(NETRESOURCEW) BYTE buffer[16384];
    // Asks for as many entries as fit; the call replaces it with the number returned.
    DWORD count = 0xFFFFFFFF;
    DWORD size = sizeof buffer;
    ASSERT_EQ(WNetEnumResourceW(enumeration, &count, buffer, &size), NO_ERROR);
    ASSERT_EQ(count, 1u);
    const auto& share = *reinterpret_cast<NETRESOURCEW*>(buffer);
    EXPECT_STREQ(share.lpRemoteName, L"\\\\127.0.0.1\\share");
    EXPECT_EQ(share.dwDisplayType, RESOURCEDISPLAYTYPE_SHARE);
    EXPECT_EQ(share.dwType, RESOURCETYPE_DISK);
    EXPECT_EQ(WNetCloseEnum(enumeration), NO_ERROR);
}

TEST_F(SmbNetworkTest, UnknownServerFailsFast) {
    const auto start = std::chrono::steady_clock::now();
    LPBYTE buffer = nullptr;
    DWORD read = 0;
    DWORD total = 0;
    EXPECT_EQ(NetShareEnum(const_cast<LPWSTR>(L"\\\\127.0.0.2"), 0, &buffer, MAX_PREFERRED_LENGTH, &read,
                           &total, nullptr),
              ERROR_BAD_NETPATH);
    // A failed call must leave nothing to free.
    EXPECT_EQ(buffer, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kFailFast);
}

} // namespace

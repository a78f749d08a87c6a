/*
 * Exercises the Winsock-style calls: starting and cleaning up, host and address lookups, and the
 * list of interface addresses. Starts are counted for the whole process, so the tests end each
 * start that succeeded; one left open would upset the count another test relies on.
 */
#include "platform/net/Sockets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(SocketsTest, StartupGrantsAVersionUpToTwoTwo) {
    // MAKEWORD takes the major version first. Requests above 2.2, such as 2.5 and 3.0, are granted
    // 2.2, while 0.9 is refused.
    const struct {
        WORD requested;
        int result;
        WORD granted;
    } cases[] = {
        {MAKEWORD(2, 0), 0, MAKEWORD(2, 0)}, {MAKEWORD(2, 2), 0, MAKEWORD(2, 2)},
        {MAKEWORD(1, 1), 0, MAKEWORD(1, 1)}, {MAKEWORD(3, 0), 0, MAKEWORD(2, 2)},
        {MAKEWORD(2, 5), 0, MAKEWORD(2, 2)}, {MAKEWORD(0, 9), WSAVERNOTSUPPORTED, 0},
    };
    for (const auto& c : cases) {
        WSADATA data{};
        EXPECT_EQ(WSAStartup(c.requested, &data), c.result) << std::hex << c.requested;
        // A refused start is not counted, so there is nothing to clean up after it.
        if (c.result == 0) {
            EXPECT_EQ(data.wVersion, c.granted) << std::hex << c.requested;
            EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
            EXPECT_EQ(WSACleanup(), 0);
        }
    }
}

TEST(SocketsTest, CleanupEndsOnlyTheStartsMade) {
    WSADATA data{};
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0);
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), 0);
    // Two starts allow two cleanups; the third fails only if no other start is open in the
    // process.
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
}

// The calls the IP range view makes to propose its range, on the loopback names only.
TEST(SocketsTest, HostNameAndAddresses) {
    char name[256] = {};
    ASSERT_EQ(gethostname(name, sizeof name), 0);
    EXPECT_GT(std::string(name).size(), 0u);

    const HOSTENT* host = gethostbyname("127.0.0.5");
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->h_addr_list[0], nullptr);
    IN_ADDR address{};
    // The list holds plain byte pointers to addresses in network order, so the bytes are copied
    // into the structure unchanged.
    std::memcpy(&address, host->h_addr_list[0], sizeof address);
    EXPECT_STREQ(inet_ntoa(address), "127.0.0.5");

    EXPECT_EQ(ntohl(inet_addr("127.1.2.3")), 0x7F010203u);
    EXPECT_EQ(inet_addr("not an address"), INADDR_NONE);
}

// The loopback interface is up on every machine these tests run on, and reads in host order.
TEST(SocketsTest, InterfaceAddressesListTheLoopbackInHostOrder) {
    const std::vector<DWORD> addresses = platform::net::InterfaceAddresses();
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), DWORD{0x7F000001}), addresses.end());
}

} // namespace

/*
 * Checks the Windows-style network calls, WNet enumeration and NetShareEnum, against a small
 * network held in memory. The fixture installs the FakeNetwork as the provider before each test
 * and removes it afterwards, so the calls reach its Enumerate and ListShares. The tests then read
 * the records the calls lay out in raw buffers and check the names, the counts and the error
 * codes. They also cover results handed out in parts, where a handle or a resume value carries the
 * position from one call to the next.
 */
#include "platform/base/WinError.h"
#include "platform/net/Net.h"
#include "platform/net/NetworkProvider.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using platform::net::NetResource;
using platform::net::ShareInfo;

namespace {

// A small network: one provider with a workgroup holding two servers, one with three shares.
class FakeNetwork : public platform::net::NetworkProvider {
public:
    DWORD Enumerate(const NetResource* container, std::vector<NetResource>& children) override {
        // The key joins name and provider, so the workgroup becomes "WORKGROUP|Test Network". A
        // real container's key holds at least the bar, which keeps the null container, the root,
        // apart from all others.
        const std::wstring name = container ? container->remoteName + L"|" + container->provider : L"";
        if (name.empty())
            children = {{RESOURCE_GLOBALNET, RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_NETWORK,
                         RESOURCEUSAGE_CONTAINER, L"", L"", L"", L"Test Network"}};
        else if (name == L"|Test Network")
            children = {{RESOURCE_GLOBALNET, RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_DOMAIN,
                         RESOURCEUSAGE_CONTAINER, L"", L"WORKGROUP", L"", L"Test Network"}};
        else if (name == L"WORKGROUP|Test Network")
            children = {Server(L"\\\\ALPHA"), Server(L"\\\\BETA")};
        else
            return ERROR_BAD_NETPATH;
        return NO_ERROR;
    }
    DWORD ListShares(const std::wstring& server, std::vector<ShareInfo>& shares) override {
        // Noted before the name is checked, so a test can see which spelling of the server's name
        // reached the provider even when the lookup fails.
        lastServer = server;
        if (server != L"ALPHA")
            return ERROR_BAD_NETPATH;
        // The tests pick shares by position, so the order matters: the middle one has the special
        // type, and the last one has no remark.
        shares = {{L"music", STYPE_DISKTREE, L"All the songs"},
                  {L"IPC$", STYPE_IPC | STYPE_SPECIAL, L""},
                  {L"films", STYPE_DISKTREE, L""}};
        return NO_ERROR;
    }
    std::wstring lastServer;

private:
    static NetResource Server(const wchar_t* name) {
        // Filled by position in the order of NetResource's fields. The name keeps its leading
        // backslashes here, while ListShares is given the bare server name.
        return {RESOURCE_GLOBALNET,
                RESOURCETYPE_ANY,
                RESOURCEDISPLAYTYPE_SERVER,
                RESOURCEUSAGE_CONTAINER,
                L"",
                name,
                L"",
                L"Test Network"};
    }
};

class NetApiTest : public testing::Test {
protected:
    void SetUp() override { platform::net::SetNetworkProvider(network); }
    // Runs after a test that has removed the provider itself, too; setting null twice does no harm
    // there.
    void TearDown() override { platform::net::SetNetworkProvider(nullptr); }

    // Walks one container to its end and returns the remote names in order. The buffer size and
    // the number of entries per call are parameters, so that the same walk can be made in large or
    // small steps with the same result expected.
    std::vector<std::wstring> RemoteNames(NETRESOURCEW* container, DWORD bufferSize, DWORD perCall) {
        HANDLE handle = nullptr;
        EXPECT_EQ(WNetOpenEnumW(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, container, &handle), NO_ERROR);
        std::vector<std::wstring> names;
        std::vector<BYTE> buffer(bufferSize);
        for (;;) {
            // Both values are overwritten by the call, with the entries returned and the size, so
            // they are set anew on each round.
            DWORD count = perCall;
            DWORD size = bufferSize;
            const DWORD result = WNetEnumResourceW(handle, &count, buffer.data(), &size);
            // Every result but NO_ERROR ends the loop, so a failing call cannot make it run
            // forever; one other than the regular end also fails the test.
            if (result != NO_ERROR) {
                EXPECT_EQ(result, static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
                break;
            }
            EXPECT_LE(count, perCall);
            const auto* records = reinterpret_cast<const NETRESOURCEW*>(buffer.data());
            for (DWORD i = 0; i < count; ++i)
                names.emplace_back(records[i].lpRemoteName ? records[i].lpRemoteName : L"(none)");
        }
        EXPECT_EQ(WNetCloseEnum(handle), NO_ERROR);
        return names;
    }

    // Each test gets a fixture object of its own and so a new network. The pointer is kept here so
    // that tests can read lastServer after a call.
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
};

} // namespace

TEST_F(NetApiTest, EnumeratesContainersDepthByDepth) {
    EXPECT_EQ(RemoteNames(nullptr, 16384, 0xFFFFFFFF), std::vector<std::wstring>{L"(none)"});
    // The display type differs from the one the network lists for its workgroup. The container is
    // still found, as the fake looks only at the name and the provider.
    NETRESOURCEW workgroup{RESOURCE_GLOBALNET,
                           RESOURCETYPE_ANY,
                           RESOURCEDISPLAYTYPE_GENERIC,
                           RESOURCEUSAGE_CONTAINER,
                           nullptr,
                           const_cast<LPWSTR>(L"WORKGROUP"),
                           nullptr,
                           const_cast<LPWSTR>(L"Test Network")};
    const std::vector<std::wstring> servers{L"\\\\ALPHA", L"\\\\BETA"};
    EXPECT_EQ(RemoteNames(&workgroup, 16384, 0xFFFFFFFF), servers);
    // One entry per call: two calls bring one server each and a third reports the end, so the
    // names must come out as before.
    EXPECT_EQ(RemoteNames(&workgroup, 16384, 1), servers);
    // Room for one entry only: the rest comes in later calls.
    EXPECT_EQ(RemoteNames(&workgroup, sizeof(NETRESOURCEW) + 64 * sizeof(wchar_t), 0xFFFFFFFF), servers);
}

TEST_F(NetApiTest, EnumerationFailuresAreReported) {
    HANDLE handle = nullptr;
    NETRESOURCEW unknown{RESOURCE_GLOBALNET,
                         0,
                         0,
                         RESOURCEUSAGE_CONTAINER,
                         nullptr,
                         const_cast<LPWSTR>(L"NOWHERE"),
                         nullptr,
                         nullptr};
    // The failure already shows when the enumeration is opened, and not at the first attempt to
    // read entries.
    EXPECT_EQ(WNetOpenEnumW(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, &unknown, &handle),
              static_cast<DWORD>(ERROR_BAD_NETPATH));

    ASSERT_EQ(WNetOpenEnumW(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, nullptr, &handle), NO_ERROR);
    // Too small for even one record, whose four DWORD fields alone take 16 bytes. The call must
    // fail with ERROR_MORE_DATA and raise the size to what is needed.
    BYTE tiny[8];
    DWORD count = 0xFFFFFFFF;
    DWORD size = sizeof tiny;
    EXPECT_EQ(WNetEnumResourceW(handle, &count, tiny, &size), static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_GT(size, sizeof tiny);
    EXPECT_EQ(WNetCloseEnum(handle), NO_ERROR);
    // The first close ends the handle's life; closing it again or reading from it must be refused
    // as an invalid handle.
    EXPECT_EQ(WNetCloseEnum(handle), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WNetEnumResourceW(handle, &count, tiny, &size), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    platform::net::SetNetworkProvider(nullptr);
    EXPECT_EQ(WNetOpenEnumW(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, nullptr, &handle),
              static_cast<DWORD>(ERROR_NO_NETWORK));
}

TEST_F(NetApiTest, ListsSharesAtBothLevels) {
    LPBYTE buffer = nullptr;
    DWORD read = 0, total = 0;
    ASSERT_EQ(NetShareEnum(const_cast<LPWSTR>(L"\\\\ALPHA"), 0, &buffer, MAX_PREFERRED_LENGTH, &read, &total,
                           nullptr),
              NERR_Success);
    // The caller's name had two leading backslashes, which were removed before the provider was
    // asked.
    EXPECT_EQ(network->lastServer, L"ALPHA");
    ASSERT_EQ(read, 3u);
    EXPECT_EQ(total, 3u);
    const auto* names = reinterpret_cast<const SHARE_INFO_0*>(buffer);
    EXPECT_STREQ(names[0].shi0_netname, L"music");
    EXPECT_STREQ(names[2].shi0_netname, L"films");
    // The buffer is allocated by NetShareEnum and belongs to the caller, so it is released after
    // each successful call, once its records have been read.
    NetApiBufferFree(buffer);

    ASSERT_EQ(
        NetShareEnum(const_cast<LPWSTR>(L"ALPHA"), 1, &buffer, MAX_PREFERRED_LENGTH, &read, &total, nullptr),
        NERR_Success);
    const auto* details = reinterpret_cast<const SHARE_INFO_1*>(buffer);
    EXPECT_STREQ(details[0].shi1_remark, L"All the songs");
    EXPECT_EQ(details[1].shi1_type, STYPE_IPC | STYPE_SPECIAL);
    // A share without a remark has a null pointer here, so a reader of level 1 records must check
    // before using it.
    EXPECT_EQ(details[2].shi1_remark, nullptr);
    NetApiBufferFree(buffer);

    EXPECT_EQ(NetShareEnum(const_cast<LPWSTR>(L"\\\\BETA"), 0, &buffer, MAX_PREFERRED_LENGTH, &read, &total,
                           nullptr),
              static_cast<DWORD>(ERROR_BAD_NETPATH));
    // The variable still held the address of the buffer freed above, so null shows that the
    // failing call clears it and leaves nothing to free.
    EXPECT_EQ(buffer, nullptr);
    EXPECT_NE(
        NetShareEnum(const_cast<LPWSTR>(L"ALPHA"), 2, &buffer, MAX_PREFERRED_LENGTH, &read, &total, nullptr),
        NERR_Success);
}

TEST_F(NetApiTest, ListsSharesInPartsWithAResumeHandle) {
    std::vector<std::wstring> names;
    DWORD resume = 0;
    NET_API_STATUS status;
    int calls = 0;
    do {
        LPBYTE buffer = nullptr;
        DWORD read = 0, total = 0;
        // A preferred length of one byte is less than any record needs, yet each call still
        // returns one share. The resume value carries the position, so three calls bring music,
        // IPC$ and films, the first two with ERROR_MORE_DATA and the last with success.
        status = NetShareEnum(const_cast<LPWSTR>(L"ALPHA"), 0, &buffer, 1, &read, &total, &resume);
        ASSERT_TRUE(status == NERR_Success || status == static_cast<DWORD>(ERROR_MORE_DATA));
        EXPECT_EQ(read, 1u);
        names.emplace_back(reinterpret_cast<const SHARE_INFO_0*>(buffer)[0].shi0_netname);
        NetApiBufferFree(buffer);
        // Stops the loop if the resume value does not move on and the same part keeps coming back.
        ASSERT_LT(++calls, 10);
    } while (status == static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"music", L"IPC$", L"films"}));
}

/*
 * Checks how WNetAddConnection2W decides what may be connected and as whom. The first test takes
 * one share through guest access, a refused login, an accepted one and a refused return to the
 * guest, listing a folder after each step, so the order of its steps matters. The second runs a
 * table of resources against the error each must give.
 */
#include "platform/net/Net.h"
#include "tests/smb/SmbFixture.h"

#include <algorithm>

namespace {

using namespace smbtest;

using SmbConnectionTest = SmbTest;

// The test server's share for one user, and that user (scripts/smb-server).
constexpr const wchar_t* kPrivate = L"\\\\127.0.0.1\\private";
constexpr const wchar_t* kUser = L"daemon";
constexpr const wchar_t* kPassword = L"orvane-test";

// The struct only borrows both names, so they must outlive it. The casts are there because its
// fields are not const.
NETRESOURCEW Disk(const wchar_t* remoteName, const wchar_t* localName = nullptr) {
    return NETRESOURCEW{0,
                        RESOURCETYPE_DISK,
                        0,
                        0,
                        const_cast<LPWSTR>(localName),
                        const_cast<LPWSTR>(remoteName),
                        nullptr,
                        nullptr};
}

// False means either that the listing failed or that the name is absent, so a refused share and a
// missing file look alike here. The name must match exactly, case included.
bool Lists(const std::wstring& folder, const wchar_t* name) {
    DWORD error = NO_ERROR;
    const std::vector<WIN32_FIND_DATAW> found = FindAll(folder + L"\\*", error);
    return error == NO_ERROR && std::any_of(found.begin(), found.end(), [&](const WIN32_FIND_DATAW& entry) {
               return std::wstring(entry.cFileName) == name;
           });
}

TEST_F(SmbConnectionTest, AShareOfOneUserOpensOnceConnectedAsThatUser) {
    EXPECT_FALSE(Lists(kPrivate, L"secret.txt")) << "a guest reaches nothing there";

    NETRESOURCEW share = Disk(kPrivate);
    EXPECT_EQ(WNetAddConnection2W(&share, L"wrong", kUser, 0), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The refused login left the server as it was.
    EXPECT_TRUE(Lists(L"\\\\127.0.0.1\\share", L"readme.txt"));
    EXPECT_FALSE(Lists(kPrivate, L"secret.txt"));

    EXPECT_EQ(WNetAddConnection2W(&share, kPassword, kUser, 0), NO_ERROR);
    EXPECT_TRUE(Lists(kPrivate, L"secret.txt"));
    EXPECT_TRUE(Lists(L"\\\\127.0.0.1\\share", L"readme.txt"));
    // Connecting again as the user's own self goes back to the guest.
    EXPECT_EQ(WNetAddConnection2W(&share, nullptr, nullptr, 0), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(Lists(kPrivate, L"secret.txt")) << "a refused connection changes nothing";
}

TEST_F(SmbConnectionTest, OnlyADiskShareByItsNameIsConnected) {
    struct Case {
        const wchar_t* remote;
        const wchar_t* local;
        DWORD type;
        DWORD error;
    };
    // RESOURCETYPE_ANY passes where RESOURCETYPE_PRINT fails, and a null name is a bad parameter,
    // not a bad net name.
    const Case cases[] = {
        {L"\\\\127.0.0.1", nullptr, RESOURCETYPE_DISK, ERROR_BAD_NET_NAME},
        {L"\\\\127.0.0.1\\", nullptr, RESOURCETYPE_DISK, ERROR_BAD_NET_NAME},
        {L"\\\\127.0.0.1\\share\\music", nullptr, RESOURCETYPE_DISK, ERROR_BAD_NET_NAME},
        {L"127.0.0.1\\share", nullptr, RESOURCETYPE_DISK, ERROR_BAD_NET_NAME},
        {L"\\\\127.0.0.1\\no-such-share", nullptr, RESOURCETYPE_DISK, ERROR_BAD_NET_NAME},
        {L"\\\\127.0.0.1\\share", nullptr, RESOURCETYPE_PRINT, ERROR_BAD_NET_NAME},
        {L"\\\\127.0.0.1\\share", L"Z:", RESOURCETYPE_DISK, ERROR_BAD_DEVICE},
        {nullptr, nullptr, RESOURCETYPE_DISK, ERROR_INVALID_PARAMETER},
        {L"\\\\127.0.0.1\\share", nullptr, RESOURCETYPE_ANY, NO_ERROR},
    };
    for (const Case& c : cases) {
        // A std::wstring must not be built from a null pointer, so the row without a remote name
        // gets a fixed label.
        SCOPED_TRACE(c.remote ? testing::PrintToString(std::wstring(c.remote)) : "null");
        NETRESOURCEW resource = Disk(c.remote, c.local);
        // Disk fills in RESOURCETYPE_DISK, so the row's own type has to replace it before the
        // call.
        resource.dwType = c.type;
        EXPECT_EQ(WNetAddConnection2W(&resource, nullptr, nullptr, 0), c.error);
    }
    EXPECT_EQ(WNetAddConnection2W(nullptr, nullptr, nullptr, 0), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace

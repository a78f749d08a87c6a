#include "platform/net/SmbUrl.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::net::UncToSmbUrl;

struct UrlCase {
    const wchar_t* unc;
    const char* url;
};

TEST(SmbUrlTest, EncodesEveryNameOfTheUncPath) {
    // A slash inside a name becomes %2F, or it would split the name in two. A host alone gains a
    // closing slash, but a share or folder has one only if the path did. In the last case 0xDCFF
    // less 0xDC00 gives the byte FF.
    const UrlCase cases[] = {
        {L"\\\\", "smb://"},
        {L"\\\\host", "smb://host/"},
        {L"\\\\host\\", "smb://host/"},
        {L"\\\\host\\share", "smb://host/share"},
        {L"\\\\host\\share\\dir\\file.txt", "smb://host/share/dir/file.txt"},
        {L"\\\\host\\share\\dir\\", "smb://host/share/dir/"},
        {L"\\\\WORKGROUP", "smb://WORKGROUP/"},
        {L"\\\\127.0.0.1\\share", "smb://127.0.0.1/share"},
        {L"\\\\host\\my share\\a b", "smb://host/my%20share/a%20b"},
        {L"\\\\host\\s\\100%", "smb://host/s/100%25"},
        {L"\\\\host\\s\\#1?x", "smb://host/s/%231%3Fx"},
        {L"\\\\host\\s\\a;b@c:d+e&f=g", "smb://host/s/a%3Bb%40c%3Ad%2Be%26f%3Dg"},
        {L"\\\\host\\s\\a/b", "smb://host/s/a%2Fb"},
        {L"\\\\host\\s\\-._~", "smb://host/s/-._~"},
        {L"\\\\host\\s\\caf\u00e9", "smb://host/s/caf%C3%A9"},
        {L"\\\\host\\s\\\U0001F600", "smb://host/s/%F0%9F%98%80"},
        // A stray byte of a name that is not UTF-8 goes back to the server as that byte.
        {L"\\\\host\\s\\a\xDCFF", "smb://host/s/a%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UncToSmbUrl(c.unc), c.url) << "for " << testing::PrintToString(std::wstring(c.unc));
}

TEST(SmbUrlTest, PortFollowsTheHost) {
    EXPECT_EQ(UncToSmbUrl(L"\\\\127.0.0.1\\share\\x", 4455u), "smb://127.0.0.1:4455/share/x");
    EXPECT_EQ(UncToSmbUrl(L"\\\\127.0.0.1", 4455u), "smb://127.0.0.1:4455/");
    // Without a host there is nothing for the port to follow, so it is dropped.
    EXPECT_EQ(UncToSmbUrl(L"\\\\", 4455u), "smb://");
}

TEST(SmbUrlTest, PortFromEnvironment) {
    // The whole value must be a number from 1 to 65535: 44x is not read as 44, and an empty value
    // counts as no port.
    const struct {
        const char* value;
        std::optional<unsigned> port;
    } cases[] = {{"4455", 4455u},         {"", std::nullopt},    {"0", std::nullopt},
                 {"65536", std::nullopt}, {"44x", std::nullopt}, {"-1", std::nullopt}};
    for (const auto& c : cases) {
        ::setenv("ORVANE_SMB_PORT", c.value, 1);
        EXPECT_EQ(platform::net::SmbPortFromEnvironment(), c.port) << "for \"" << c.value << '"';
    }
    ::unsetenv("ORVANE_SMB_PORT");
    // The variable is removed by now, which covers the unset case and leaves no port set for later
    // tests.
    EXPECT_EQ(platform::net::SmbPortFromEnvironment(), std::nullopt);
}

} // namespace

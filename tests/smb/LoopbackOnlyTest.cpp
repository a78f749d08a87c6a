// The tests' SMB client reaches nothing beyond loopback. A search of the whole network (the tree's
// "SMB Network" ticked, as it is by default) runs in a network namespace of its own, whose only way
// out is a network device the test reads: every frame that would have left the machine arrives
// there.
#include "tests/engine/SearchFixture.h"
#include "tests/smb/SmbFixture.h"
#include "tests/support/CheckInChild.h"

#include "platform/net/SmbNetworkProvider.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <net/route.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kSkip = "skip: ";

// Sets the flags of the interface on, and with an address its address and netmask.
bool Configure(int control, const char* name, const char* address, const char* netmask) {
    ifreq request{};
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    const auto setAddress = [&](unsigned long call, const char* text) {
        auto* in = reinterpret_cast<sockaddr_in*>(&request.ifr_addr);
        in->sin_family = AF_INET;
        return ::inet_pton(AF_INET, text, &in->sin_addr) == 1 && ::ioctl(control, call, &request) == 0;
    };
    if (address != nullptr && (!setAddress(SIOCSIFADDR, address) || !setAddress(SIOCSIFNETMASK, netmask)))
        return false;
    if (::ioctl(control, SIOCGIFFLAGS, &request) != 0)
        return false;
    request.ifr_flags |= IFF_UP | IFF_RUNNING;
    return ::ioctl(control, SIOCSIFFLAGS, &request) == 0;
}

// The loopback interface up, IPv6 off (its own announcements would be traffic of the system's), and
// an Ethernet device of the test's own carrying the default route: its descriptor, or -1.
int NetworkWithATunnelOut() {
    for (const char* path :
         {"/proc/sys/net/ipv6/conf/all/disable_ipv6", "/proc/sys/net/ipv6/conf/default/disable_ipv6"})
        std::ofstream(path) << "1";
    const int tunnel = ::open("/dev/net/tun", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    request.ifr_flags = IFF_TAP | IFF_NO_PI;
    std::strncpy(request.ifr_name, "out0", IFNAMSIZ - 1);
    rtentry route{};
    auto* any = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
    any->sin_family = AF_INET;
    reinterpret_cast<sockaddr_in*>(&route.rt_genmask)->sin_family = AF_INET;
    route.rt_flags = RTF_UP;
    char device[] = "out0";
    route.rt_dev = device;
    const bool made = tunnel >= 0 && control >= 0 && ::ioctl(tunnel, TUNSETIFF, &request) == 0 &&
                      Configure(control, "lo", nullptr, nullptr) &&
                      Configure(control, "out0", "10.213.0.1", "255.255.255.0") &&
                      ::ioctl(control, SIOCADDRT, &route) == 0;
    if (control >= 0)
        ::close(control);
    if (!made && tunnel >= 0)
        ::close(tunnel);
    return made ? tunnel : -1;
}

// A namespace of the child's own: directly as root, else as the root of a user namespace of its
// own when the machine allows unprivileged ones.
bool OwnNetwork() {
    if (::geteuid() == 0)
        return ::unshare(CLONE_NEWNET) == 0;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    return true;
}

class LoopbackOnlyTest : public enginetest::SearchFixture {};

TEST_F(LoopbackOnlyTest, ASearchOfTheWholeNetworkSendsNothingBeyondLoopback) {
    tree.Add(nullptr, platform::net::kSmbProviderName, kTreeContainer, kChecked);
    request.criteria.strFileMask = L"*";
    const std::string wrong = testsupport::CheckInChild(OwnNetwork, [&]() -> std::string {
        const int tunnel = NetworkWithATunnelOut();
        if (tunnel < 0)
            return std::string(kSkip) +
                   "no network device could be made in the network namespace: " + std::strerror(errno);
        platform::net::InstallSmbNetwork(smbtest::HelperOptions());
        const bool ended =
            StartSearch(request) && sink.WaitFor(L"status Search completed", std::chrono::seconds(15), true);
        StopSearch(TRUE);
        platform::net::UninstallSmbNetwork();
        std::string sent;
        unsigned char packet[2048];
        for (ssize_t got; (got = ::read(tunnel, packet, sizeof packet)) > 0;) {
            char to[INET_ADDRSTRLEN] = "?";
            // An Ethernet frame: IPv4 after 14 bytes, or the address an ARP request asks for.
            if (got >= 14 + 20 && packet[12] == 0x08 && packet[13] == 0x00)
                ::inet_ntop(AF_INET, packet + 14 + 16, to, sizeof to);
            else if (got >= 14 + 28 && packet[12] == 0x08 && packet[13] == 0x06)
                ::inet_ntop(AF_INET, packet + 14 + 24, to, sizeof to);
            sent += std::string(sent.empty() ? "" : ", ") + to;
        }
        ::close(tunnel);
        return (ended ? "" : "the search did not end; ") +
               (sent.empty() ? "" : "sent beyond loopback to " + sent);
    });
    if (wrong.rfind(kSkip, 0) == 0 || wrong.rfind("the child could not be prepared", 0) == 0)
        GTEST_SKIP() << "this machine gives the test no network namespace of its own: " << wrong;
    EXPECT_EQ(wrong, "");
}

} // namespace

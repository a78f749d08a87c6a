// Servers that accept a connection and then never answer, or hang up at once: what a Samba server
// that died or stopped in the middle of a search looks like to the client. Requests must end in
// errors within a bounded time, and CancelAll must end them at once.
#include "tests/smb/SmbFixture.h"

#include <arpa/inet.h>
#include <atomic>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace smbtest;
using Clock = std::chrono::steady_clock;

// A listening socket on 127.0.0.1 that the kernel completes connections to; with hangUp, a thread
// accepts each one and closes it at once.
class LoopbackListener {
public:
    explicit LoopbackListener(bool hangUp) {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_socket, 64) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        if (hangUp)
            m_acceptor = std::thread([this] {
                while (!m_stop) {
                    const int client = ::accept(m_socket, nullptr, nullptr);
                    if (client >= 0)
                        ::close(client);
                }
            });
    }
    ~LoopbackListener() {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        if (m_acceptor.joinable())
            m_acceptor.join();
        ::close(m_socket);
    }
    unsigned Port() const { return m_port; }

private:
    int m_socket = -1;
    unsigned m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
};

class SmbDeadServerTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        m_listener = std::make_unique<LoopbackListener>(GetParam());
        ASSERT_NE(m_listener->Port(), 0u);
        if (const char* port = std::getenv("ORVANE_SMB_PORT"))
            m_savedPort = port;
        ::setenv("ORVANE_SMB_PORT", std::to_string(m_listener->Port()).c_str(), 1);
        platform::net::InstallSmbNetwork(HelperOptions());
    }
    void TearDown() override {
        platform::net::UninstallSmbNetwork();
        if (m_savedPort.empty())
            ::unsetenv("ORVANE_SMB_PORT");
        else
            ::setenv("ORVANE_SMB_PORT", m_savedPort.c_str(), 1);
    }

    std::unique_ptr<LoopbackListener> m_listener;
    std::string m_savedPort;
};

TEST_P(SmbDeadServerTest, ListingEndsInAnErrorNotAHang) {
    const auto start = Clock::now();
    DWORD error = NO_ERROR;
    EXPECT_TRUE(FindAll(L"\\\\127.0.0.1\\share\\*", error).empty());
    EXPECT_NE(error, NO_ERROR);
    EXPECT_LT(Clock::now() - start, 12s);
}

TEST_P(SmbDeadServerTest, CancelAllEndsTheRequestsAtOnce) {
    std::vector<std::future<DWORD>> listings;
    for (int i = 0; i < 4; ++i)
        listings.push_back(std::async(std::launch::async, [] {
            DWORD error = NO_ERROR;
            FindAll(L"\\\\127.0.0.1\\share\\*", error);
            return error;
        }));
    std::this_thread::sleep_for(200ms);
    const auto start = Clock::now();
    // A listing may still be starting its helper; cancelling again catches it in its request.
    for (auto& listing : listings) {
        while (listing.wait_for(20ms) != std::future_status::ready && Clock::now() - start < 5s)
            platform::net::CancelAll();
        ASSERT_EQ(listing.wait_for(0s), std::future_status::ready);
        EXPECT_NE(listing.get(), NO_ERROR);
    }
    EXPECT_LT(Clock::now() - start, 2s);
}

INSTANTIATE_TEST_SUITE_P(Server, SmbDeadServerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "HangsUp" : "NeverAnswers";
                         });

} // namespace

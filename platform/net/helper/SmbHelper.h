#pragma once
// The helper process's side of the protocol: one libsmbclient context serving requests read from
// standard input, answering on standard output, until the program closes the pipe.

#include "platform/net/SmbProtocol.h"

#include <cstdint>
#include <map>

struct _SMBCCTX;

namespace platform::net::helper {

class SmbHelper {
public:
    // timeoutMs bounds each connection and each call to a server.
    explicit SmbHelper(int timeoutMs);
    ~SmbHelper();
    SmbHelper(const SmbHelper&) = delete;
    SmbHelper& operator=(const SmbHelper&) = delete;

    bool Ready() const { return m_context != nullptr; }
    // Serves requests until the input ends or the pipe breaks; returns the exit status.
    int Serve(int in, int out);

private:
    _SMBCCTX* m_context = nullptr;
    std::map<std::uint32_t, int> m_files; // handle → libsmbclient descriptor
    std::uint32_t m_nextHandle = 1;
    int m_out = -1;

    bool Handle(protocol::FrameReader& request);
    bool Browse(const std::string& url);
    bool List(const std::string& url);
    bool Open(const std::string& url);
    bool Read(std::uint32_t handle, std::uint32_t count);
    bool Close(std::uint32_t handle);
    bool Connect(const std::string& url);
    bool LogIn(const std::string& server, const std::string& user, const std::string& password);
    bool Send(protocol::FrameWriter& frame);
    bool Done(int error);
    // The last batch of a listing and the frame that ends it without an error.
    bool SendLast(protocol::FrameWriter& batch);
};

} // namespace platform::net::helper

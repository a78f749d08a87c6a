// Reads requests like the SMB helper and, by its argument, for each one:
//   answer  answers Done with errno 0 and its own process id
//   hang    sleeps (at most a minute, so nothing outlives a test run by long)
//   connect-hangs  answers as answer, but hangs on a Connect request
//   crash   dies by SIGABRT
//   garble  answers with a frame header announcing more than any frame may hold
//   errno=N answers Done with errno N, as the SMB helper does for a call that failed
//   first-after=MS  answers as answer, the first request after MS milliseconds, as a helper that
//                   connects to its server on its first request
//   --fork-server serves forks as the SMB helper does, each forked helper answering; with a
//                 second argument gated=PATH, only once PATH exists (at most a minute), as a
//                 server still loading its libraries
#include "platform/net/ForkServer.h"
#include "platform/net/SmbProtocol.h"
#include "platform/net/helper/ServeForks.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using platform::net::protocol::FrameWriter;

bool ReadExactly(std::uint8_t* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(STDIN_FILENO, bytes + done, size - done);
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// The request's code, or none at the end of the input.
std::optional<std::uint8_t> ReadRequest() {
    std::uint8_t header[platform::net::protocol::kHeaderSize];
    if (!ReadExactly(header, sizeof header))
        return std::nullopt;
    const auto length = platform::net::protocol::PayloadLength(header);
    if (!length || *length == 0)
        return std::nullopt;
    std::vector<std::uint8_t> payload(*length);
    if (!ReadExactly(payload.data(), payload.size()))
        return std::nullopt;
    return payload[0];
}

bool Write(const std::vector<std::uint8_t>& bytes) {
    return ::write(STDOUT_FILENO, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void AwaitGate(const char* path) {
    for (int tries = 0; tries < 6000 && ::access(path, F_OK) != 0; ++tries)
        ::usleep(10000);
}

} // namespace

int Serve(std::string_view mode) {
    const std::uint32_t answerErrno =
        mode.starts_with("errno=") ? static_cast<std::uint32_t>(std::atoi(mode.data() + 6)) : 0;
    int firstAfterMs = mode.starts_with("first-after=") ? std::atoi(mode.data() + 12) : 0;
    while (const std::optional<std::uint8_t> code = ReadRequest()) {
        ::usleep(static_cast<useconds_t>(firstAfterMs) * 1000);
        firstAfterMs = 0;
        const bool connect = *code == static_cast<std::uint8_t>(platform::net::protocol::Request::Connect);
        if (mode == "hang" || (mode == "connect-hangs" && connect)) {
            ::sleep(60);
            return 0;
        }
        if (mode == "crash")
            std::abort();
        if (mode == "garble")
            return Write({0xFF, 0xFF, 0xFF, 0xFF, 0}) ? 0 : 1;
        FrameWriter done;
        done.U8(static_cast<std::uint8_t>(platform::net::protocol::Reply::Done))
            .U32(answerErrno)
            .U32(static_cast<std::uint32_t>(::getpid()));
        if (!Write(done.Finish()))
            return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "answer";
    if (mode == platform::net::ForkServer::kArgument) {
        if (argc > 2 && std::string_view(argv[2]).starts_with("gated="))
            AwaitGate(argv[2] + 6);
        return platform::net::helper::ServeForks(STDIN_FILENO, [] { return Serve("answer"); });
    }
    return Serve(mode);
}

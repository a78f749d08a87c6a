#pragma once
// The pipe protocol between the program and its SMB helper processes. Every message is a frame:
// a 32-bit little-endian payload length, then the payload. A request's payload starts with its
// Request code; the helper answers with zero or more Batch frames (listings in parts) and one
// Done frame carrying the errno of the call (0 on success) and the call's results.

#include "platform/base/ByteReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net::protocol {

// No frame is larger: a length beyond it is a broken stream, not an allocation to attempt.
constexpr std::uint32_t kMaxPayload = 16u << 20;
constexpr std::size_t kHeaderSize = 4;
// What one Read request may ask for.
constexpr std::uint32_t kMaxReadSize = 1u << 20;

enum class Request : std::uint8_t {
    Browse = 1,  // url → BrowseEntry batches: workgroups, servers or shares
    List = 2,    // url → FileEntry batches: a folder's entries
    Open = 3,    // url → handle, size
    Read = 4,    // handle, count → bytes
    Close = 5,   // handle
    Connect = 6, // url → nothing: connects to the share the url names, ready for later requests
    LogIn = 7,   // server, user, password → nothing: later connections to the server log in as
                 // the user (an empty user: as the environment says)
};

enum class Reply : std::uint8_t { Batch = 0, Done = 1 };

class FrameWriter {
public:
    FrameWriter();
    FrameWriter& U8(std::uint8_t value);
    FrameWriter& U32(std::uint32_t value);
    FrameWriter& U64(std::uint64_t value);
    FrameWriter& Text(std::string_view text);
    std::size_t PayloadSize() const { return m_bytes.size() - kHeaderSize; }
    // The whole frame, header included, with the length filled in.
    const std::vector<std::uint8_t>& Finish();

private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads a payload field by field through the shared checked reader, plus the protocol's texts.
class FrameReader : public ByteReader {
public:
    using ByteReader::ByteReader;
    bool Text(std::string& text);
};

// The payload length a header announces, none when it exceeds kMaxPayload.
std::optional<std::uint32_t> PayloadLength(std::span<const std::uint8_t, kHeaderSize> header);

// The kinds of entry a browse lists, numbered as libsmbclient numbers them.
enum BrowseType : std::uint32_t {
    kWorkgroup = 1,
    kServer = 2,
    kFileShare = 3,
    kPrinterShare = 4,
    kCommsShare = 5,
    kIpcShare = 6,
};

// An entry of the network above the files: a workgroup, a server or a share.
struct BrowseEntry {
    std::uint32_t type = 0;
    std::string name;
    std::string comment;
};

// A folder entry with its DOS attributes, size and times as FILETIME ticks.
struct FileEntry {
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t accessTime = 0;
    std::uint64_t writeTime = 0;
    std::string name;
};

void Write(FrameWriter& out, const BrowseEntry& entry);
bool Read(FrameReader& in, BrowseEntry& entry);
void Write(FrameWriter& out, const FileEntry& entry);
bool Read(FrameReader& in, FileEntry& entry);

} // namespace platform::net::protocol

/*
 * Answers listings, attribute queries and file reads on UNC paths through a shared SmbClient, and
 * reports failures through SetLastError. A listing is fetched and filtered by the mask up front,
 * so walking it afterwards needs no helper. An opened file takes over the lease its open was made
 * on, because its handle means something only to that helper. Attributes have no request of their
 * own: they are found by listing the path itself or its parent folder.
 */
#include "platform/net/SmbFileSystem.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/kernel/FileMask.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <cwchar>

namespace platform::net {
namespace {

using protocol::FileEntry;

FILETIME ToFileTime(std::uint64_t ticks) {
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Windows has no file with attributes 0: a file with nothing special about it carries
// FILE_ATTRIBUTE_NORMAL.
DWORD AttributesOf(const FileEntry& entry) {
    return entry.attributes != 0 ? entry.attributes : FILE_ATTRIBUTE_NORMAL;
}

void Fill(WIN32_FIND_DATAW& out, const FileEntry& entry, const std::wstring& name) {
    out = WIN32_FIND_DATAW{};
    out.dwFileAttributes = AttributesOf(entry);
    out.ftCreationTime = ToFileTime(entry.creationTime);
    out.ftLastAccessTime = ToFileTime(entry.accessTime);
    out.ftLastWriteTime = ToFileTime(entry.writeTime);
    out.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    out.nFileSizeLow = static_cast<DWORD>(entry.size);
    // A name longer than MAX_PATH - 1 (259) characters is cut, which leaves room in cFileName for
    // the terminator.
    const size_t length = std::min(name.size(), static_cast<size_t>(MAX_PATH - 1));
    std::wmemcpy(out.cFileName, name.data(), length);
    out.cFileName[length] = L'\0';
}

struct NamedEntry {
    std::wstring name;
    FileEntry entry;
};

// Walks entries that were matched beforehand; m_next is the index of the one to hand out next, and
// past the last one every call ends with ERROR_NO_MORE_FILES.
class SmbListing : public kernel::FileListing {
public:
    explicit SmbListing(std::vector<NamedEntry> entries) : m_entries(std::move(entries)) {}

    bool Next(WIN32_FIND_DATAW& out) override {
        if (m_next >= m_entries.size()) {
            SetLastError(ERROR_NO_MORE_FILES);
            return false;
        }
        const NamedEntry& next = m_entries[m_next++];
        Fill(out, next.entry, next.name);
        return true;
    }

private:
    std::vector<NamedEntry> m_entries;
    size_t m_next = 0;
};

// A file read through a helper. A helper that dies under a read (killed, or dead of its broken
// connection) takes the open file with it: the file is opened again on another helper and read on
// from where it was, a few times at the most, so that a search finds the text in it all the same.
class SmbFile : public kernel::RemoteFile {
public:
    SmbFile(std::shared_ptr<SmbClient> client, std::wstring path, HelperLease lease, std::uint32_t handle,
            std::uint64_t size)
        : m_client(std::move(client)), m_path(std::move(path)), m_lease(std::move(lease)), m_handle(handle),
          m_size(size) {}

    ~SmbFile() override {
        if (!m_lease)
            return;
        // The outcome of the Close is ignored, since a destructor has nobody to report it to.
        protocol::FrameWriter request;
        request.U8(static_cast<std::uint8_t>(protocol::Request::Close)).U32(m_handle);
        int remoteErrno = 0;
        std::vector<std::uint8_t> reply;
        m_lease.Call(request, {}, remoteErrno, reply);
    }

    // Tries ReadOnce up to four times, with a Reopen between two tries. Only ERROR_UNEXP_NET_ERR
    // is worth another helper; an error the server itself gave would come back the same. When
    // Reopen fails, the caller gets the error of the read, not that of the open.
    bool Read(void* buffer, DWORD size, DWORD& bytesRead) override {
        for (int reopened = 0;; ++reopened) {
            const DWORD error = ReadOnce(buffer, size, bytesRead);
            if (error == NO_ERROR) {
                // Moves only after a successful read, so that Reopen knows how many bytes the
                // caller already has.
                m_offset += bytesRead;
                return true;
            }
            if (error != ERROR_UNEXP_NET_ERR || reopened == kReopens || !Reopen()) {
                SetLastError(error);
                return false;
            }
        }
    }

    ULONGLONG Size() const override { return m_size; }

private:
    static constexpr int kReopens = 3;

    // One Read request, which may bring fewer bytes than asked for because the request is capped
    // at kMaxReadSize. It leaves m_offset alone, so that Reopen can use it to skip bytes without
    // counting them twice.
    DWORD ReadOnce(void* buffer, DWORD size, DWORD& bytesRead) {
        bytesRead = 0;
        protocol::FrameWriter request;
        request.U8(static_cast<std::uint8_t>(protocol::Request::Read))
            .U32(m_handle)
            .U32(std::min<DWORD>(size, protocol::kMaxReadSize));
        int remoteErrno = 0;
        std::vector<std::uint8_t> reply;
        DWORD error = m_lease.Call(request, {}, remoteErrno, reply);
        if (error == NO_ERROR && remoteErrno != 0)
            error = kernel::ErrorFromErrno(remoteErrno);
        std::string bytes;
        protocol::FrameReader in(reply);
        // The length comes from the helper, so it is checked against the buffer before anything is
        // copied. A reply that is malformed or too long counts as a broken helper, which makes
        // Read open the file again.
        if (error == NO_ERROR && (!in.Text(bytes) || bytes.size() > size))
            error = ERROR_UNEXP_NET_ERR;
        if (error != NO_ERROR)
            return error;
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(buffer));
        bytesRead = static_cast<DWORD>(bytes.size());
        return NO_ERROR;
    }

    // Opens the file on another helper and passes over what was read already; the protocol has
    // no seek, and a file searched for text is read from its start.
    bool Reopen() {
        m_lease.Discard();
        HelperLease lease;
        std::uint32_t handle = 0;
        std::uint64_t size = 0;
        // Open gets an empty lease and therefore borrows a helper of its own; m_lease and m_handle
        // are replaced together, since the handle belongs to that helper.
        if (m_client->Open(m_path, lease, handle, size) != NO_ERROR)
            return false;
        m_lease = std::move(lease);
        m_handle = handle;
        std::vector<char> passed(protocol::kMaxReadSize);
        for (std::uint64_t left = m_offset; left > 0;) {
            DWORD got = 0;
            const auto want = static_cast<DWORD>(std::min<std::uint64_t>(left, passed.size()));
            // A read of no bytes here means the file now ends before m_offset; without this test
            // the loop would never finish.
            if (ReadOnce(passed.data(), want, got) != NO_ERROR || got == 0)
                return false;
            left -= got;
        }
        return true;
    }

    std::shared_ptr<SmbClient> m_client;
    std::wstring m_path;
    HelperLease m_lease;
    std::uint32_t m_handle;
    std::uint64_t m_size;
    std::uint64_t m_offset = 0; // read so far
};

// Stops at two characters, so that the bare "\\" of the network keeps its form.
std::wstring_view WithoutTrailingSeparators(std::wstring_view path) {
    while (path.size() > 2 && path.back() == L'\\')
        path.remove_suffix(1);
    return path;
}

} // namespace

SmbFileSystem::SmbFileSystem(std::shared_ptr<SmbClient> client) : m_client(std::move(client)) {}

// Returns null only when the request fails. A folder where nothing matches the mask gives an empty
// listing, whose first Next reports ERROR_NO_MORE_FILES.
std::unique_ptr<kernel::FileListing> SmbFileSystem::OpenListing(std::wstring_view folder,
                                                                const kernel::FileMask& mask) {
    std::vector<FileEntry> entries;
    if (const DWORD error = m_client->List(folder, entries)) {
        SetLastError(error);
        return nullptr;
    }
    std::vector<NamedEntry> matching;
    for (auto& entry : entries) {
        std::wstring name = text::Utf8ToWide(entry.name);
        if (mask.Matches(name))
            matching.push_back(NamedEntry{std::move(name), std::move(entry)});
    }
    return std::make_unique<SmbListing>(std::move(matching));
}

std::unique_ptr<kernel::RemoteFile> SmbFileSystem::OpenFile(std::wstring_view path) {
    HelperLease lease;
    std::uint32_t handle = 0;
    std::uint64_t size = 0;
    if (const DWORD error = m_client->Open(path, lease, handle, size)) {
        SetLastError(error);
        return nullptr;
    }
    return std::make_unique<SmbFile>(m_client, std::wstring(path), std::move(lease), handle, size);
}

bool SmbFileSystem::GetAttributes(std::wstring_view path, WIN32_FILE_ATTRIBUTE_DATA& out) {
    path = WithoutTrailingSeparators(path);
    const size_t lastSeparator = path.find_last_of(L'\\');
    const std::wstring_view folder = path.substr(0, lastSeparator + 1);
    const std::wstring_view name = path.substr(lastSeparator + 1);
    // The separators in folder tell the depth: "\\host" leaves "\\" (2), "\\host\share" leaves
    // "\\host\" (3), and "\\host\share\a.txt" leaves "\\host\share\" (4), the first depth that has
    // a parent to list. A path without a separator gives an empty folder, since npos + 1 wraps to
    // 0.
    const bool serverOrShare = std::count(folder.begin(), folder.end(), L'\\') <= 3;
    std::vector<FileEntry> entries;
    if (serverOrShare) {
        // Servers and shares are folders with no times of their own; they exist when they list.
        std::vector<protocol::BrowseEntry> shares;
        const DWORD error = std::count(folder.begin(), folder.end(), L'\\') == 2
                                ? m_client->Browse(path, shares)
                                : m_client->List(path, entries);
        if (error) {
            SetLastError(error);
            return false;
        }
        out = WIN32_FILE_ATTRIBUTE_DATA{};
        out.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        return true;
    }
    if (const DWORD error = m_client->List(folder, entries)) {
        SetLastError(error);
        return false;
    }
    // Names are compared without regard to case, as Windows callers expect; of several that differ
    // only in case, the first listed wins.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const FileEntry& entry) {
        return text::CompareNoCase(text::Utf8ToWide(entry.name), name) == 0;
    });
    if (found == entries.end()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // Going through Fill gives the same attributes, times and size for a file here as a listing
    // does.
    WIN32_FIND_DATAW data;
    Fill(data, *found, std::wstring(name));
    out = WIN32_FILE_ATTRIBUTE_DATA{data.dwFileAttributes, data.ftCreationTime, data.ftLastAccessTime,
                                    data.ftLastWriteTime,  data.nFileSizeHigh,  data.nFileSizeLow};
    return true;
}

} // namespace platform::net

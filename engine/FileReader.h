#pragma once
// Reading a file front to back for the text finder: a local POSIX path, or a UNC path through the
// network layer installed in the kernel. Failures answer false and set the last error.

#include "platform/kernel/RemoteFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class FileReader {
public:
    // Null with the last error set when the file cannot be opened for reading; a UNC path with no
    // network layer installed fails with ERROR_BAD_NETPATH, and anything but a regular file (a
    // folder, a named pipe, a socket, a device) with ERROR_NOT_SUPPORTED.
    static std::unique_ptr<FileReader> Open(std::wstring_view path);
    // A local file given by its name in a folder open as folderFd: the system looks up one name,
    // not every folder of a path. Failures as Open.
    static std::unique_ptr<FileReader> OpenAt(int folderFd, const char* name);
    // Whether an open that failed with the error found nothing to read rather than a file it could
    // not read: the file went, its link leads nowhere, or it is no regular file.
    static bool NothingToRead(DWORD error);

    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Fills up to size bytes, fewer only at the end of the file; 0 bytes read means the end.
    bool Read(char* buffer, std::size_t size, std::size_t& bytesRead);

private:
    FileReader(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    explicit FileReader(std::unique_ptr<platform::kernel::RemoteFile> remote) : m_remote(std::move(remote)) {}

    bool ReadOnce(char* buffer, std::size_t size, std::size_t& bytesRead);

    int m_fd = -1;
    std::unique_ptr<platform::kernel::RemoteFile> m_remote;
    // A local file's size when it was opened, 0 when it told none: the file is read as long as it
    // was then, and its end is known without asking the file once more.
    std::uint64_t m_size = 0;
    std::uint64_t m_read = 0;
    bool m_atEnd = false;   // a read found the end: no later read is asked of the file
    bool m_advised = false; // the file was found long enough to be worth reading ahead
};

} // namespace engine

#include "engine/FileReader.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<FileReader> FileReader::Open(std::wstring_view path) {
    if (platform::path::IsUnc(path)) {
        const auto remote = platform::kernel::InstalledRemoteFileSystem();
        if (!remote) {
            SetLastError(ERROR_BAD_NETPATH);
            return nullptr;
        }
        auto file = remote->OpenFile(path);
        if (!file)
            return nullptr;
        return std::unique_ptr<FileReader>(new FileReader(std::move(file)));
    }
    return OpenAt(AT_FDCWD, platform::text::WideToUtf8(path).c_str());
}

std::unique_ptr<FileReader> FileReader::OpenAt(int folderFd, const char* name) {
    // Only a regular file holds text to read. A named pipe would block the open until some writer
    // came, and a device could be read for ever; either would hold the search, and Stop, with it.
    // Without waiting, the open shows which it is. The flag may stay: it changes nothing for the
    // reads of a regular file.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // A socket refuses any open, a device file whose device is absent too.
        if (errno == ENXIO)
            SetLastError(ERROR_NOT_SUPPORTED);
        else
            platform::kernel::SetLastErrorFromErrno(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return std::unique_ptr<FileReader>(new FileReader(fd, static_cast<std::uint64_t>(info.st_size)));
}

bool FileReader::NothingToRead(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_CANT_RESOLVE_FILENAME || error == ERROR_NOT_SUPPORTED;
}

FileReader::~FileReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileReader::Read(char* buffer, std::size_t size, std::size_t& bytesRead) {
    bytesRead = 0;
    while (bytesRead < size && !m_atEnd) {
        std::size_t wanted = size - bytesRead;
        if (m_size > 0)
            wanted = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, m_size - m_read));
        std::size_t got = 0;
        if (!ReadOnce(buffer + bytesRead, wanted, got))
            return false;
        m_read += got;
        m_atEnd = got == 0 || (m_size > 0 && m_read >= m_size);
        bytesRead += got;
    }
    // A file longer than one read is read to its end, front to back: reading ahead pays off then.
    // Most files searched are shorter, and the call would only cost them time.
    if (m_fd >= 0 && !m_advised && bytesRead == size && size > 0) {
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        m_advised = true;
    }
    return true;
}

bool FileReader::ReadOnce(char* buffer, std::size_t size, std::size_t& bytesRead) {
    if (m_remote) {
        DWORD got = 0;
        const bool ok =
            m_remote->Read(buffer, static_cast<DWORD>(std::min<std::size_t>(size, UINT_MAX)), got);
        bytesRead = got;
        return ok;
    }
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, size);
        if (got >= 0) {
            bytesRead = static_cast<std::size_t>(got);
            return true;
        }
        if (errno != EINTR) {
            platform::kernel::SetLastErrorFromErrno(errno);
            return false;
        }
    }
}

} // namespace engine

/*
 * Lists a folder by taking directory records from the kernel in blocks and handing them out one by
 * one. An entry points into the reader's buffer, so it must be used or copied before the next call
 * to Next, which may refill it.
 */
#include "platform/kernel/DirectoryReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::kernel {

DirectoryReader::~DirectoryReader() {
    Close();
}

bool DirectoryReader::Open(const char* path) {
    Close();
    m_fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return m_fd >= 0;
}

bool DirectoryReader::OpenAt(int folderFd, const char* name) {
    Close();
    m_fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    return m_fd >= 0;
}

int DirectoryReader::Release() {
    const int fd = m_fd;
    // Cleared first, so that Close resets the buffer but leaves the caller's descriptor open.
    m_fd = -1;
    Close();
    return fd;
}

void DirectoryReader::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_filled = 0;
    m_position = 0;
}

const dirent64* DirectoryReader::Next() {
    if (m_position >= m_filled) {
        const long got = ::syscall(SYS_getdents64, m_fd, m_buffer, sizeof m_buffer);
        if (got <= 0) {
            // The system call leaves errno alone at the end of the folder, so an older error would
            // look like a failure.
            if (got == 0)
                errno = 0;
            return nullptr;
        }
        m_filled = static_cast<std::size_t>(got);
        m_position = 0;
    }
    const auto* entry = reinterpret_cast<const dirent64*>(m_buffer + m_position);
    m_position += entry->d_reclen;
    return entry;
}

} // namespace platform::kernel

#pragma once
// A local folder's entries read straight from the system, a buffer at a time: opendir would also
// ask the folder's own attributes and allocate its buffer on the heap, for every folder a search
// lists. One reader serves folder after folder.

#include <cstddef>
#include <dirent.h>

namespace platform::kernel {

class DirectoryReader {
public:
    DirectoryReader() = default;
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    // Opens the folder, closing the one read before; false with errno set when it cannot be read.
    bool Open(const char* path);
    // Opens the folder of that name in the folder open as folderFd, never through a link (which
    // fails with ELOOP); otherwise as Open.
    bool OpenAt(int folderFd, const char* name);
    void Close();
    // Gives the open folder up to the caller, who closes it; the reader is closed after.
    int Release();
    int Fd() const { return m_fd; }
    // The next entry, "." and ".." among them; null at the end, with errno 0, or on a failure,
    // with errno set.
    const dirent64* Next();

private:
    int m_fd = -1;
    alignas(dirent64) char m_buffer[16384];
    std::size_t m_filled = 0;
    std::size_t m_position = 0;
};

} // namespace platform::kernel

#pragma once
// A local folder kept open after it was listed, while its subfolders wait to be read: each of them
// is then opened by its name in it, so the system looks up one name rather than every folder of
// the path again. Shared by the subfolders waiting; the last one to be read closes it.
//
// Few are held at once, however deep the tree or however many walks run: a walk asks before it
// holds one, and beyond the limit its subfolders are opened by their paths as any other.

#include <memory>

class CFolderHandle {
public:
    // The folder open as fd, which the handle closes; null (the fd closed) when as many folders
    // are held as may be.
    static std::shared_ptr<CFolderHandle> Hold(int fd);
    ~CFolderHandle();
    CFolderHandle(const CFolderHandle&) = delete;
    CFolderHandle& operator=(const CFolderHandle&) = delete;

    int Fd() const { return m_fd; }
    // Folders held now, by every walk of the process.
    static int HeldCount();

private:
    explicit CFolderHandle(int fd) : m_fd(fd) {}

    const int m_fd;
};

#include "engine/FolderHandle.h"

#include <atomic>
#include <unistd.h>

namespace {

// Far below the 1,024 files a process may have open by default, which the SMB helpers' pipes,
// the display and the files being read share: a walk is no deeper than this in ordinary trees.
constexpr int kMostHeld = 256;

std::atomic<int> g_heldFolders{0};

} // namespace

std::shared_ptr<CFolderHandle> CFolderHandle::Hold(int fd) {
    if (fd < 0)
        return nullptr;
    if (g_heldFolders.fetch_add(1, std::memory_order_relaxed) >= kMostHeld) {
        g_heldFolders.fetch_sub(1, std::memory_order_relaxed);
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<CFolderHandle>(new CFolderHandle(fd));
}

CFolderHandle::~CFolderHandle() {
    ::close(m_fd);
    g_heldFolders.fetch_sub(1, std::memory_order_relaxed);
}

int CFolderHandle::HeldCount() {
    return g_heldFolders.load(std::memory_order_relaxed);
}

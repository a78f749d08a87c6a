/*
 * Keeps the one installed remote file system behind a lock. Readers get a shared pointer of their
 * own, so an object in use outlives its replacement.
 */
#include "platform/kernel/RemoteFileSystem.h"

#include <mutex>

namespace platform::kernel {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<RemoteFileSystem> fileSystem;
};

Installed& TheInstalled() {
    // Allocated and never deleted, so it stays usable while the process exits.
    static auto* installed = new Installed;
    return *installed;
}

} // namespace

void SetRemoteFileSystem(std::shared_ptr<RemoteFileSystem> fileSystem) {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    installed.fileSystem = std::move(fileSystem);
}

std::shared_ptr<RemoteFileSystem> InstalledRemoteFileSystem() {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    return installed.fileSystem;
}

} // namespace platform::kernel

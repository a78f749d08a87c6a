/*
 * Wires the SMB pieces together and keeps the one installed pool for the free functions that act
 * on it. The provider and the file system share one client and so one pool, which means that a
 * login made through the provider also holds for file access.
 */
#include "platform/net/SmbNetwork.h"

#include "platform/kernel/RemoteFileSystem.h"
#include "platform/net/SmbClient.h"
#include "platform/net/SmbFileSystem.h"
#include "platform/net/SmbNetworkProvider.h"
#include "platform/net/SmbUrl.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace platform::net {
namespace {

std::mutex g_poolLock;
std::shared_ptr<HelperPool> g_pool;

} // namespace

std::string DefaultHelperPath() {
    if (const char* path = std::getenv("ORVANE_SMB_HELPER"); path && *path)
        return path;
    std::error_code error;
    return HelperPathFor(std::filesystem::read_symlink("/proc/self/exe", error).string());
}

// For "/opt/app/bin/prog" it tries "/opt/app/bin/orvane-smb-helper", then
// "/opt/app/libexec/orvane/orvane-smb-helper". When neither is a regular file the first path is
// returned all the same, so the result does not prove that a helper exists.
std::string HelperPathFor(const std::string& program) {
    constexpr const char* kHelper = "orvane-smb-helper";
    const std::filesystem::path folder = std::filesystem::path(program).parent_path();
    const std::filesystem::path beside = folder / kHelper;
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) {
        return beside.string();
    }
    const std::filesystem::path installed = folder.parent_path() / "libexec" / "orvane" / kHelper;
    return std::filesystem::is_regular_file(installed, error) ? installed.string() : beside.string();
}

void InstallSmbNetwork() {
    HelperPoolOptions options{DefaultHelperPath(), {}};
    options.forkServer = true;
    options.openingConnections = kOpeningConnections;
    InstallSmbNetwork(std::move(options));
}

void InstallSmbNetwork(HelperPoolOptions options) {
    auto pool = std::make_shared<HelperPool>(std::move(options));
    auto client = std::make_shared<SmbClient>(pool, SmbPortFromEnvironment());
    SetNetworkProvider(std::make_shared<SmbNetworkProvider>(client));
    kernel::SetRemoteFileSystem(std::make_shared<SmbFileSystem>(client));
    std::lock_guard guard(g_poolLock);
    g_pool = std::move(pool);
}

void UninstallSmbNetwork() {
    SetNetworkProvider(nullptr);
    kernel::SetRemoteFileSystem(nullptr);
    std::lock_guard guard(g_poolLock);
    // Drops only this reference: a file still open holds the client, and through it the pool.
    g_pool.reset();
}

namespace {

// Hands out a copy of the pointer, so that the pool outlives an UninstallSmbNetwork on another
// thread during the call, and g_poolLock is not held while the pool works.
std::shared_ptr<HelperPool> InstalledPool() {
    std::lock_guard guard(g_poolLock);
    return g_pool;
}

} // namespace

void CancelAll() {
    if (const auto pool = InstalledPool())
        pool->CancelAll();
}

void StartSmbHelpers() {
    if (const auto pool = InstalledPool())
        pool->StartForkServer();
}

HelperPool::Stats HelperStats() {
    const auto pool = InstalledPool();
    return pool ? pool->GetStats() : HelperPool::Stats{};
}

void ResetServerTimeouts() {
    if (const auto pool = InstalledPool())
        pool->ResetServerTimeouts();
}

} // namespace platform::net

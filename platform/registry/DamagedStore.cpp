/*
 * Tells whether a path can be handed to SQLite as a store and renames out of the way what cannot.
 * The registry calls MayBeAStore before opening its file; on a no, or on damage found while
 * opening, it calls MoveDamagedStoreAside and tries the path again. Neither keeps state between
 * calls.
 */
#include "platform/registry/DamagedStore.h"

#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace platform::registry {

namespace {

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "unknown-time";
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// Links are not followed, so a dangling link counts as taken too.
bool Taken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.parent_path() / (file.filename().string() + suffix);
}

} // namespace

bool MayBeAStore(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    if (status.type() != std::filesystem::file_type::regular)
        return false;
    constexpr char kHeader[] = "SQLite format 3"; // with its terminator, 16 bytes
    char header[sizeof(kHeader)] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof(header));
    // No bytes means an empty or unreadable file, which is left for SQLite to judge; 1 to 15 bytes
    // are refused.
    return in.gcount() == 0 ||
           (in.gcount() == sizeof(header) && std::memcmp(header, kHeader, sizeof(header)) == 0);
}

std::filesystem::path MoveDamagedStoreAside(const std::filesystem::path& file, std::string& error) {
    const std::string stamp = ".damaged-" + LocalTimeStamp();
    std::filesystem::path target = WithSuffix(file, stamp);
    // The companions' names must be free as well, since rename would replace a file already there.
    for (int n = 2; Taken(target) || Taken(WithSuffix(target, "-wal")) || Taken(WithSuffix(target, "-shm"));
         ++n)
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    std::error_code failure;
    std::filesystem::rename(file, target, failure);
    for (const char* companion : {"-wal", "-shm"}) {
        // A later successful rename would clear the error code, so nothing more is moved after a
        // failure.
        if (failure || !Taken(WithSuffix(file, companion)))
            continue;
        std::filesystem::rename(WithSuffix(file, companion), WithSuffix(target, companion), failure);
    }
    if (failure) {
        error = "cannot move " + file.string() + " aside to " + target.string() + ": " + failure.message();
        return {};
    }
    return target;
}

} // namespace platform::registry

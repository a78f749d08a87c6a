#pragma once
// A damaged store is never deleted: it is moved aside under a name of its own beside it, so a
// fresh store can take its place and whatever it still holds can be looked at later.

#include <filesystem>
#include <string>

namespace platform::registry {

// Whether what lies at the path can be handed to SQLite as a store: nothing, an empty file, or a
// file that starts as SQLite's files do. Anything else is told here, before SQLite opens it, since
// SQLite would take the journal beside it for its own and remove it on closing.
bool MayBeAStore(const std::filesystem::path& file);

// Renames the file (a folder in its place too) to "<name>.damaged-<local time>", with "-2", "-3"
// and on added while that name is taken, and its SQLite companions "-wal" and "-shm" to the same
// name with theirs, so they stay a pair. Returns where the file went; empty with error set when it
// could not be moved (what was moved already stays moved).
std::filesystem::path MoveDamagedStoreAside(const std::filesystem::path& file, std::string& error);

} // namespace platform::registry

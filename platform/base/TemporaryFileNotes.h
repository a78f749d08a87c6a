#pragma once
// Notes of the temporary files that AtomicFile names beside their targets (on a file system that
// holds no unnamed file, or for the moment between naming a complete file and putting it in its
// target's place), so that a temporary file a killed process left behind is removed at a later
// start. A note is a symbolic link in the notes' folder, named after the process and the file's
// number, that leads to the temporary file; it goes with the file. Any thread.

#include <filesystem>
#include <string>

namespace platform {

// Where the notes are kept from now on; empty: none are kept.
void SetTemporaryFileNotes(const std::filesystem::path& folder);

// Removes the temporary files noted by processes that no longer run, and their notes; a noted file
// whose name is not that of a temporary file of the process that noted it stays. The number of
// files removed.
int RemoveLeftTemporaryFiles();

// Notes the temporary file, named "<target>.tmp-<process>-<number>": the note's path, empty when
// no note was kept.
std::string NoteTemporaryFile(const std::string& temporary);
// Removes the note, once its file is renamed or removed; harmless for an empty path.
void ForgetTemporaryFile(const std::string& note);

} // namespace platform

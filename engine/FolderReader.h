#pragma once
// One folder's entries, read once whatever the masks: the name and kind come from the listing,
// the attributes only for the entries that ask for them. A local folder's listing tells which
// entries are folders without examining them, so that a walk with a narrow mask examines only
// what the mask selects and what it descends into. A network folder's listing carries every
// entry's attributes anyway.
//
// Symbolic links and entries of unknown kind are examined to tell what they are.

#include "engine/FileReader.h"
#include "engine/FolderHandle.h"
#include "platform/base/String.h"
#include "platform/kernel/FileSearch.h"

#include <memory>
#include <string>
#include <string_view>

class CFolderReader {
public:
    enum class Outcome {
        kRead,     // to its end, perhaps empty
        kVanished, // missing when it was to be opened
        kFailed,   // could not be opened, or its listing broke off
    };

    CFolderReader();
    ~CFolderReader();
    CFolderReader(const CFolderReader&) = delete;
    CFolderReader& operator=(const CFolderReader&) = delete;

    // Starts the listing of the folder; the previous one ends. A local folder whose parent is
    // held is opened by its name in it, and not when a link has taken the folder's place since.
    bool Open(const CString& folder, const CFolderHandle* parent = nullptr);
    // Moves to the next entry, "." and ".." passed over; false at the end.
    bool Next();
    // After Next returned false, or Open: how the listing ended.
    Outcome Result() const { return m_outcome; }
    // After a local folder was read to its end: the folder, kept open for its subfolders; null
    // for a network folder, or when no more folders may be held.
    std::shared_ptr<CFolderHandle> Hold();

    // Of the current entry:
    std::wstring_view Name() const { return m_name; }
    // A folder the walk descends into: a real folder, never a link to one.
    bool IsSubfolder();
    // A plain file, neither a folder nor a link, as the listing itself tells without examining it;
    // false when only an examination could tell.
    bool IsPlainFile();
    // The entry's find data; null when the entry vanished since the folder was listed.
    const WIN32_FIND_DATAW* Details();
    // The entry opened for reading, by its name in the listed folder; null with the last error
    // set, as FileReader::Open.
    std::unique_ptr<engine::FileReader> OpenFile();

private:
    class Listing;
    class LocalListing;
    class RemoteListing;

    // Ends the listing in progress, if any.
    void EndListing();

    std::unique_ptr<LocalListing> m_local; // kept from folder to folder, with its buffer
    std::unique_ptr<RemoteListing> m_remote;
    Listing* m_listing = nullptr; // the one in progress
    std::wstring m_name;
    Outcome m_outcome = Outcome::kRead;
};

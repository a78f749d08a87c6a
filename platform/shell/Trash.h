#pragma once
// The desktop's trash, where a deleted entry waits until the user empties it or puts it back. A
// trash is a folder holding files/ (the entries under their trashed names) and info/ (for each, a
// "<trashed name>.trashinfo" saying where it came from and when it went), shared with every other
// program of the desktop. The home trash takes the entries on its own file system; an entry on
// another one goes to the trash at the top of that file system, and when there is none the user
// may use, the entry stays where it is: nothing is ever copied across file systems or deleted for
// good here.

#include "platform/base/WinTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform::shell {

class Trash {
public:
    // The file system an entry is on: the entry's own, never that of what a link points to;
    // nullopt when the entry cannot be examined.
    using DeviceOf = std::function<std::optional<dev_t>(const std::string& path)>;

    // The user's home trash: $XDG_DATA_HOME/Trash, or $HOME/.local/share/Trash when XDG_DATA_HOME
    // is unset or not absolute; empty when neither names a folder.
    static std::string HomeFolder();

    // The home trash and how file systems are told apart (from the file system itself when not
    // given); tests hand in their own devices to play entries on other file systems.
    explicit Trash(std::string homeFolder = HomeFolder(), DeviceOf deviceOf = {});

    // Moves the entry at the absolute path (a link itself, a folder whole) into the trash of its
    // file system. 0, or the error, and then the entry is where it was.
    DWORD Put(const std::string& path) const;

private:
    // A trash that will take an entry: the folder holding files/ and info/, and the folder that
    // the entry's recorded path is relative to (empty: the path is recorded whole).
    struct Place {
        std::string folder;
        std::string top;
    };

    std::optional<dev_t> HomeDevice() const;
    DWORD PlaceFor(const std::string& entry, dev_t device, Place& place) const;
    std::string TopOf(const std::string& entry, dev_t device) const;
    static DWORD MoveInto(const Place& place, const std::string& entry);

    std::string m_home;
    DeviceOf m_deviceOf;
};

} // namespace platform::shell

#pragma once
// Starts programs: the desktop's helpers (the opener that shows a file or folder in the user's
// application, the message-bus client) and the programs the user names (a user tool), with an
// argument vector: no command line is ever built or
// read by a shell, so a name with spaces, quotes, '$' or a leading dash reaches the program as
// one argument, as it is. The caller never waits: a thread of the launcher reaps each child when
// it ends, so none is left a zombie. The child gets no descriptor of ours beyond the standard
// three, and a session of its own, so an application it starts outlives the program without
// holding its pipes open.
// Thread-safe.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform::shell {

// How a watched child ended: its exit status (128 plus the signal's number when a signal ended
// it) and the first line it wrote to its standard error, empty when it wrote none.
struct LaunchEnd {
    int status = 0;
    std::string firstErrorLine;
};

// Told on the launcher's reaping thread, before WaitForLaunched counts the child as ended.
using LaunchEnded = std::function<void(const LaunchEnd&)>;

// 0 when the child is on its way; otherwise the errno of the failed start (ENOENT: the program is
// not installed, or the folder does not exist). The child starts in `directory`, or in ours when
// that is empty. With `ended`, the child's standard error is kept for its first line, and `ended`
// hears how it ended; without, the child writes to ours.
int Launch(const std::string& tool, const std::vector<std::string>& arguments,
           const std::string& directory = {}, LaunchEnded ended = {});

// Tests put a program of their own in place of a tool (found by name on PATH otherwise); an empty
// path takes the override away.
void SetToolPath(const std::string& tool, const std::string& path);

// Waits, at most `limit`, until every child started so far has ended and been reaped; false when
// one still runs then.
bool WaitForLaunched(std::chrono::milliseconds limit);

} // namespace platform::shell

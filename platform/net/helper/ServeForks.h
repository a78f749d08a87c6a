#pragma once
// The fork-server side of the helper: with its libraries loaded once, it forks a helper for each
// request of the program. A request is one byte carrying the descriptor of the new helper's
// socket; the answer is the helper's process id (32 bits) carrying a pidfd for it, so the program
// can signal and watch a process it did not start.

namespace platform::net::helper {

// Serves requests on control until the program closes it; returns the exit status. In each
// forked child, runs serveHelper with the helper's socket as standard input and output and ends
// with its status.
int ServeForks(int control, int (*serveHelper)());

} // namespace platform::net::helper

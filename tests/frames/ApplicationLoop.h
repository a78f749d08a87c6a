#pragma once
// The end of an application's loop, for tests and benchmarks that make a frame the application's
// main window. The main window's going posts the quit that ends the program's loop; a test that
// leaves that quit in the queue ends every later pump at once, so that the windows made after it in
// the same process are never painted and their timers never run.

namespace framestest {

// Handles the queued messages until the quit, which it takes, or until none is left.
void RunToQuit();

} // namespace framestest

#pragma once
// Programs a test runs beside the program (setxkbmap, localedef, an input method server): started
// from an argument vector, never a shell, with the test's environment and a few variables more,
// waited for within a patience, and stopped by their process group's id.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace displaytest {

// Runs the program to its end, its output appended to the file; true when it exited with 0 within
// the patience. One that takes longer is killed.
bool RunToEnd(const std::vector<std::string>& argv, std::chrono::milliseconds patience,
              const std::vector<std::string>& extraEnvironment = {},
              const std::string& outputPath = "/dev/null");

// Starts the program in a process group of its own, its output appended to the log file; -1 when
// it could not start.
pid_t StartInGroup(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
                   const std::string& logPath);

// Ends the group the program leads (the program and whatever it started) and reaps the program.
void StopGroup(pid_t leader);

} // namespace displaytest

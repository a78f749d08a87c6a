// A program a test starts beside itself: what it writes comes back line by line, its exit status
// after, the environment it is given is the one it sees, a program that cannot start says which,
// and letting the object go, or stopping it, ends it and what it started, even when it ignores the
// request to end.

#include "tests/support/ChildProcess.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::ProcessOptions;

ProcessOptions Captured() {
    ProcessOptions options;
    options.captureOutput = true;
    return options;
}

// True once the process is gone or only waits to be reaped by whoever inherited it.
bool Ended(pid_t pid) {
    // Once the process has been reaped the file cannot be opened, which leaves the text empty.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The state letter follows the program's name in parentheses, and the name may itself hold a
    // closing one, so the last is sought: "1234 (sh) Z 1" matches from ") Z".
    const std::size_t name = text.rfind(')');
    return text.empty() || (name != std::string::npos && text.compare(name, 3, ") Z") == 0);
}

TEST(ChildProcessTest, ItsLinesComeInOrderThenItsEndAndItsExitStatus) {
    // The shell's printf ends "two" with a newline and leaves "three" without one.
    ChildProcess child({"sh", "-c", "echo one; printf 'two\\nthree'; exit 3"}, Captured());
    ASSERT_TRUE(child.Started()) << child.Failure();
    EXPECT_EQ(child.ReadLine(10s), "one");
    EXPECT_EQ(child.ReadLine(10s), "two");
    EXPECT_EQ(child.ReadLine(10s), std::nullopt) << "an unended last line is no line";
    EXPECT_EQ(child.Wait(10s), 3);
}

TEST(ChildProcessTest, ALineNotWrittenWithinThePatienceIsNoneAndTheChildEndsWithTheObject) {
    pid_t pid = -1;
    {
        // The exec puts sleep in the shell's own process, so the number echoed before it stays the
        // pid of what runs on.
        ChildProcess child({"sh", "-c", "echo $$; exec sleep 60"}, Captured());
        ASSERT_TRUE(child.Started()) << child.Failure();
        const std::optional<std::string> line = child.ReadLine(10s);
        ASSERT_TRUE(line.has_value());
        pid = std::stoi(*line);
        // Nothing more is written for 60 s, so both short waits must run out.
        EXPECT_EQ(child.ReadLine(50ms), std::nullopt);
        EXPECT_EQ(child.Wait(50ms), std::nullopt) << "it still runs";
    }
    // Asked once, without polling: the destructor at the closing brace must not return before the
    // process has ended.
    EXPECT_TRUE(Ended(pid));
}

TEST(ChildProcessTest, ItSeesTheEnvironmentItIsGiven) {
    const testsupport::ScopedVariable test("ORVANE_CHILD_A", "the test's");
    const testsupport::ScopedVariable home("HOME", "/home/of/the/test");
    struct Case {
        std::vector<std::string> environment;
        bool ownEnvironmentOnly;
        std::string seen;
    };
    // With nothing given, the child inherits both of the variables set above. Entries given on top
    // replace or add to the inherited ones. With ownEnvironmentOnly the entries are all it gets,
    // so ORVANE_CHILD_A and HOME expand to nothing and the line is "|b|".
    const Case cases[] = {
        {{}, false, "the test's||/home/of/the/test"},
        {{"ORVANE_CHILD_A=its own", "ORVANE_CHILD_B=b"}, false, "its own|b|/home/of/the/test"},
        {{"ORVANE_CHILD_B=b", "PATH=/usr/bin:/bin"}, true, "|b|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        ProcessOptions options = Captured();
        options.environment = c.environment;
        options.ownEnvironmentOnly = c.ownEnvironmentOnly;
        ChildProcess child({"sh", "-c", "echo \"$ORVANE_CHILD_A|$ORVANE_CHILD_B|$HOME\""}, options);
        EXPECT_EQ(child.ReadLine(10s), c.seen);
        EXPECT_EQ(child.Wait(10s), 0);
    }
}

TEST(ChildProcessTest, ItsOutputAndErrorsGoToTheLogUnlessTheOutputIsCaptured) {
    testsupport::TempDir dir;
    ProcessOptions options;
    options.logPath = (dir / "log").string();
    // Text already in the log shows that the child's output is appended and does not replace it.
    std::ofstream(options.logPath) << "before\n";
    EXPECT_TRUE(testsupport::RunToEnd({"sh", "-c", "echo out; echo error >&2"}, 10s, options));
    // From here the standard output comes back through ReadLine and only the errors still reach
    // the log, which is why "captured" is absent from the text expected at the end.
    options.captureOutput = true;
    ChildProcess child({"sh", "-c", "echo captured; echo error again >&2"}, options);
    EXPECT_EQ(child.ReadLine(10s), "captured");
    EXPECT_EQ(child.Wait(10s), 0);
    // Read only after Wait, when the child has written everything.
    std::ifstream log(options.logPath);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()),
              "before\nout\nerror\nerror again\n");
}

TEST(ChildProcessTest, AProgramThatCannotStartSaysWhichAndWhy) {
    testsupport::TempDir dir;
    const std::string notAProgram = (dir / "not-a-program").string();
    // The mode set below makes the file executable, but it has neither a binary's header nor a
    // "#!" line, so the exec itself fails, with ENOEXEC.
    std::ofstream(notAProgram) << "neither an executable nor a script\n";
    chmod(notAProgram.c_str(), 0755);
    struct Case {
        std::string program;
        std::string failure;
    };
    const Case cases[] = {
        {"orvane-no-such-program", "orvane-no-such-program is not installed (not found on PATH)"},
        {notAProgram, notAProgram + " could not be started: Exec format error"},
    };
    for (const Case& c : cases) {
        ChildProcess child({c.program});
        EXPECT_FALSE(child.Started());
        EXPECT_EQ(child.Failure(), c.failure);
        // A child that never started has no exit status to give.
        EXPECT_EQ(child.Wait(10s), std::nullopt);
        EXPECT_FALSE(testsupport::RunToEnd({c.program}, 10s));
    }
}

// RunToEnd answers false both for a nonzero exit status and for patience that runs out, as with a
// sleep of 60 s given 50 ms.
TEST(ChildProcessTest, RunToEndTellsSuccessFromFailureAndEndsOneThatTakesTooLong) {
    EXPECT_TRUE(testsupport::RunToEnd({"true"}, 10s));
    EXPECT_FALSE(testsupport::RunToEnd({"false"}, 10s));
    EXPECT_FALSE(testsupport::RunToEnd({"sleep", "60"}, 50ms));
}

// The leader and its own child both ignore the request to end, so only the forced end after the
// patience stops them.
TEST(ChildProcessTest, AGroupThatIgnoresTheRequestToEndIsEndedWhole) {
    ProcessOptions options = Captured();
    options.ownGroup = true;
    // An ignored signal stays ignored across fork and exec, so the empty trap covers the sleep as
    // well. The shell prints the pid of that sleep, and its wait keeps the leader alive beside it.
    ChildProcess child({"sh", "-c", "trap '' TERM; sleep 60 & echo $!; wait"}, options);
    ASSERT_TRUE(child.Started()) << child.Failure();
    const std::optional<std::string> line = child.ReadLine(10s);
    ASSERT_TRUE(line.has_value());
    const pid_t started = std::stoi(*line);
    // A group's id is the pid of its leader, so asking for the group of the sleep yields the pid
    // of the shell.
    const pid_t leader = getpgid(started);
    EXPECT_GT(leader, 0);
    EXPECT_NE(leader, getpgrp()) << "the child leads a group of its own";
    child.Stop(100ms);
    // An end by signal is told the way a shell does, as 128 plus the signal's number: 137 for
    // SIGKILL, which is 9. No patience is needed, as Stop has already seen the child end.
    EXPECT_EQ(child.Wait(0ms), 128 + SIGKILL);
    EXPECT_TRUE(Ended(leader));
    // The sleep is the shell's child, not the test's, so Stop cannot reap it; its end is polled
    // for, while the leader's is checked at once.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Ended(started); }, 10s))
        << "what the child started outlived it";
}

} // namespace

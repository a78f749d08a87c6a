// The framework's registered messages: each has its own id, the one its name registers to, and a
// second instance of the program gets the same ids.

#include "ui/foundation/RegisteredMessages.h"

#include "platform/user/MessageApi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kPrintIds[] = "ORVANE_PRINT_MESSAGE_IDS";

// Both instances build their text here, so the trailing space after the last id appears on both
// sides and the strings can be compared as they are.
std::string IdsText() {
    std::ostringstream text;
    for (const UINT id : QXVRegisteredMessageIds())
        text << id << ' ';
    return text.str();
}

// What another run of this test program prints for its ids.
std::string IdsOfAnotherInstance() {
    int fds[2];
    if (pipe(fds) != 0)
        return "<no pipe>";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, so whatever it prints arrives at
    // fds[0] here.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string exe = "/proc/self/exe";
    std::string filter = "--gtest_filter=RegisteredMessagesTest.PrintIdsForAnotherInstance";
    std::string brief = "--gtest_brief=1";
    char* argv[] = {exe.data(), filter.data(), brief.data(), nullptr};
    // Set only around the spawn: the child inherits it through environ, and removing it afterwards
    // keeps this process's own printing test skipped.
    setenv(kPrintIds, "1", 1);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    unsetenv(kPrintIds);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed before reading; while it stayed open, read
    // would never report the end and the loop would hang.
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(fds[0], buffer, sizeof(buffer))) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    // The test runner may print lines of its own, so the ids are cut out between the marker and
    // the line's end. For "ids: 49152 49153 \n", begin is 0 and end is 17, which leaves the 12
    // characters "49152 49153 ".
    const size_t begin = output.find("ids: ");
    const size_t end = output.find('\n', begin);
    return begin == std::string::npos ? "<no ids in: " + output + ">"
                                      : output.substr(begin + 5, end - begin - 5);
}

} // namespace

TEST(RegisteredMessagesTest, EachNameHasItsOwnIdAndRegistersToIt) {
    const auto ids = QXVRegisteredMessageIds();
    std::set<UINT> distinct;
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(testing::Message() << i);
        // Registered messages take ids from 0xC000 to 0xFFFF, clear of the system's and the
        // program's own ranges.
        EXPECT_GE(ids[i], 0xC000u);
        EXPECT_EQ(RegisterWindowMessageW(QXVRegisteredMessageNames[i]), ids[i]);
        distinct.insert(ids[i]);
    }
    // The set drops duplicates, so equal sizes mean that no two names share an id.
    EXPECT_EQ(distinct.size(), ids.size());
    EXPECT_EQ(RegisterWindowMessageW(L"QXVTOOLBAR__GETDOCUMENTCOLORS"), QXVTOOLBAR_GETDOCUMENTCOLORS);
    // Names are matched without regard to case, so the lower-case spelling must give the same id.
    EXPECT_EQ(RegisterWindowMessageW(L"qxvtoolbar_popupmenu"), QXVTOOLBAR_POPUPMENU);
}

TEST(RegisteredMessagesTest, AnotherInstanceGetsTheSameIds) {
    // If the child cannot be run or prints no ids, the placeholder text returned instead makes the
    // comparison fail and shows the reason.
    EXPECT_EQ(IdsOfAnotherInstance(), IdsText());
}

// Runs only as the other instance of the test above.
TEST(RegisteredMessagesTest, PrintIdsForAnotherInstance) {
    if (!std::getenv(kPrintIds))
        GTEST_SKIP() << "runs as the other instance only";
    std::printf("ids: %s\n", IdsText().c_str());
}

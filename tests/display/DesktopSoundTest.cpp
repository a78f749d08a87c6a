// The desktop's theme sounds reach the player program without a shell and without the caller
// waiting for it. A stand-in player on the PATH reports its arguments through a pipe and then
// stays running, so the test can see a sound still playing; a file where the sound server's
// socket would be makes the machine look as if it had one.

#include "platform/display/DesktopSound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What the stand-in player wrote, waiting at most ten seconds for it.
std::string ReadLine(int fd) {
    std::string line;
    pollfd waiting{fd, POLLIN, 0};
    char c = 0;
    while (::poll(&waiting, 1, 10000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

TEST(DesktopSoundTest, APlayerStartsWithTheEventAndPlaysOnWhileTheCallerGoesOn) {
    const fs::path folder = fs::temp_directory_path() / ("orvane-sound-" + std::to_string(::getpid()));
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "run" / "pulse");
    std::ofstream(folder / "run" / "pulse" / "native").put('\n');
    const fs::path fifo = folder / "said";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path player = folder / "bin" / "canberra-gtk-play";
    std::ofstream(player) << "#!/bin/sh\necho \"$@\" > '" << fifo.string() << "'\nexec sleep 30\n";
    fs::permissions(player, fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string oldRuntimeText = oldRuntime != nullptr ? oldRuntime : "";
    const std::string path = (folder / "bin").string() + ":" + oldPath;
    ::setenv("PATH", path.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    ::unsetenv("PULSE_SERVER");
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);

    platform::display::DesktopSoundPlayer sounds;
    ASSERT_TRUE(sounds.Play("menu-popup", true));
    EXPECT_EQ(ReadLine(fd), "--id=menu-popup");
    // The first player still runs: a sound that must not wait for it is dropped, another is not.
    EXPECT_FALSE(sounds.Play("menu-click", true));
    ASSERT_TRUE(sounds.Play("menu-click", false));
    EXPECT_EQ(ReadLine(fd), "--id=menu-click");
    sounds.Stop();
    EXPECT_TRUE(sounds.Play("menu-click", true));
    EXPECT_EQ(ReadLine(fd), "--id=menu-click");
    sounds.Stop();

    ::close(fd);
    fs::remove_all(folder);
    ::setenv("PATH", oldPath.c_str(), 1);
    if (oldRuntime != nullptr)
        ::setenv("XDG_RUNTIME_DIR", oldRuntimeText.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

} // namespace

#pragma once
// A small tree of files made for one test, and what `find` lists in it: the program's search must
// show exactly those rows. The tree holds the folder the user ticks ("music", with nested
// albums, names in both cases, a folder whose name matches the mask, empty and large files, files
// that contain a word, files of three dates) and a sibling folder ("elsewhere") that no search may
// reach.

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace programtest {

// The word some files contain, for the text condition.
inline constexpr const char* kWord = "orvaneneedle";

// A moment of the year 2020 at noon UTC, day `day` of March, as seconds since 1970.
inline std::time_t MarchDay(int day) {
    return 1'583'020'800 + static_cast<std::time_t>(day - 1) * 86'400 + 43'200;
}

class GeneratedTree {
public:
    // `albums` folders of `perAlbum` files each under music, and as many beside it in elsewhere.
    explicit GeneratedTree(int albums = 12, int perAlbum = 20) {
        for (const char* top : {"music", "elsewhere"})
            for (int a = 0; a < albums; ++a) {
                const std::filesystem::path album = Root() / top / ("album" + std::to_string(a));
                std::filesystem::create_directories(album);
                for (int f = 0; f < perAlbum; ++f)
                    MakeFile(album / Name(a, f), a, f);
                if (a % 4 == 0)
                    std::filesystem::create_directories(album / "disc.mp3" / "inner");
            }
        MakeFile(Music() / "loose.MP3", 1, 1);
        MakeFile(Music() / "empty.mp3", 0, 0);
    }

    const std::filesystem::path& Root() const { return m_dir.Path(); }
    std::filesystem::path Music() const { return Root() / "music"; }

    // What `find FOLDER -mindepth 1 -iname MASK EXTRA...` prints, sorted.
    static std::vector<std::string> Find(const std::filesystem::path& folder, const std::string& mask,
                                         std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"find", folder.string(), "-mindepth", "1", "-iname", mask};
        args.insert(args.end(), extra.begin(), extra.end());
        // A condition that runs a command prints what passes through it ("-exec grep -l WORD {} +");
        // without one, find prints.
        if (std::find(extra.begin(), extra.end(), "-exec") == extra.end())
            args.push_back("-print");
        return Run(args);
    }

private:
    // Every fifth name in capitals; the rest mixes masks that match and names that do not.
    static std::string Name(int album, int file) {
        static const char* const kinds[] = {".mp3", ".txt", ".mp3", ".mp3.txt", ".MP3", ".ogg", ".mp3"};
        return "track" + std::to_string(album) + "-" + std::to_string(file) + kinds[file % 7];
    }

    // Sizes from 0 to about 40 KB, every third file holding the word, modified on day 2, 4 or 6
    // of March 2020.
    static void MakeFile(const std::filesystem::path& path, int album, int file) {
        std::ofstream out(path, std::ios::binary);
        const int size = ((album * 31 + file * 17) % 11) * 3'700;
        std::string body(static_cast<std::size_t>(size), 'x');
        if (file % 3 == 0 && size > 100)
            body.replace(body.size() / 2, std::char_traits<char>::length(kWord), kWord);
        out << body;
        out.close();
        const std::time_t when = MarchDay(2 + 2 * ((album + file) % 3));
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    // Runs the program with the arguments (no shell) and gives its output's lines, sorted. grep's
    // status 1 (nothing found) is an answer too.
    static std::vector<std::string> Run(const std::vector<std::string>& args) {
        constexpr auto kPatience = std::chrono::seconds(60);
        testsupport::ProcessOptions options;
        options.captureOutput = true;
        testsupport::ChildProcess child(args, options);
        std::vector<std::string> lines;
        while (std::optional<std::string> line = child.ReadLine(kPatience))
            lines.push_back(std::move(*line));
        const std::optional<int> status = child.Wait(kPatience);
        EXPECT_TRUE(status && *status <= 1) << args[0] << " failed " << child.Failure();
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    testsupport::TempDir m_dir;
};

} // namespace programtest

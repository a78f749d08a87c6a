/*
 * Runs deletes, renames and moves through SHFileOperationW on real files in a temporary folder,
 * then checks the result code, what is on disk and which message boxes appeared. The fixture's
 * recorder answers each box and keeps its text, so a test can set an answer first and count the
 * boxes afterwards. Two move tests need a second file system: one uses /dev/shm, the other a small
 * disk mounted in a child process. The last test checks the numbering of taken names by itself.
 */
#include "tests/shell/FileOperationFixture.h"

#include "platform/shell/NumberedName.h"
#include "tests/support/CheckInChild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltest {
namespace {

TEST_F(FileOperationTest, DeleteAsksFirstAndRemovesForGood) {
    Write(*this / "a.txt", "a");
    m_user.SetAnswer(IDNO);
    EXPECT_EQ(Run(FO_DELETE, List({*this / "a.txt"})), ERROR_CANCELLED);
    EXPECT_TRUE(m_aborted);
    EXPECT_EQ(Read(*this / "a.txt"), "a");

    m_user.SetAnswer(IDYES);
    EXPECT_EQ(Run(FO_DELETE, List({*this / "a.txt"})), 0);
    EXPECT_FALSE(m_aborted);
    EXPECT_FALSE(fs::exists(*this / "a.txt"));

    Write(*this / "folder/inner/b.txt", "b");
    Write(*this / "c.txt", "c");
    EXPECT_EQ(Run(FO_DELETE, List({*this / "folder"})), 0);
    // The missing path comes second, so the file before it is already deleted when the operation
    // fails.
    EXPECT_EQ(Run(FO_DELETE, List({*this / "c.txt", *this / "missing.txt"})), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(*this / "folder"));
    EXPECT_FALSE(fs::exists(*this / "c.txt"));

    const std::vector<MessageBoxRecorder::Box> boxes = m_user.Boxes();
    // One question for each of the four deletes, the refused one included, and then the error box
    // for the missing file.
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].text, L"Are you sure you want to permanently delete 'a.txt'?");
    EXPECT_EQ(boxes[0].caption, L"Confirm File Delete");
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(boxes[2].text, L"Are you sure you want to permanently delete 'folder' and all its contents?");
    EXPECT_EQ(boxes[2].caption, L"Confirm Folder Delete");
    EXPECT_EQ(boxes[3].text, L"Are you sure you want to permanently delete these 2 items?");
    EXPECT_EQ(boxes[3].caption, L"Confirm Multiple File Delete");
    EXPECT_EQ(boxes[4].text, L"Cannot delete missing.txt: The system cannot find the file specified.");
    EXPECT_EQ(boxes[4].caption, L"Error Deleting File or Folder");
}

TEST_F(FileOperationTest, DeletingALinkLeavesWhatItPointsTo) {
    Write(*this / "kept/file.txt", "kept");
    fs::create_directory_symlink(*this / "kept", *this / "link");
    EXPECT_EQ(Run(FO_DELETE, List({*this / "link"}), std::wstring(1, L'\0'), FOF_NOCONFIRMATION), 0);
    // symlink_status looks at the link itself; a plain exists would follow it to the folder, which
    // is still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(*this / "link")));
    EXPECT_EQ(Read(*this / "kept/file.txt"), "kept");
    EXPECT_TRUE(m_user.Boxes().empty()) << "no confirmation asked";
}

TEST_F(FileOperationTest, RenameNeverReplacesButNumbersTheNameWhenAllowed) {
    struct Case {
        const char* from;
        const char* to;
        FILEOP_FLAGS flags;
        int result;
        const char* landed; // where the source's content is afterwards
    };
    // The cases run in order on the same folder and build on each other. With b.txt and b (2).txt
    // taken, a.txt lands on b (3).txt, and .hidden then finds that taken too and gets b (4).txt.
    // Renaming f.txt to its own name is no collision and adds no number.
    const Case cases[] = {
        {"a.txt", "b.txt", FOF_RENAMEONCOLLISION, 0, "b (3).txt"},
        {"c.txt", "b.txt", 0, ERROR_ALREADY_EXISTS, "c.txt"},
        {"d.txt", "free.txt", 0, 0, "free.txt"},
        {".hidden", "b.txt", FOF_RENAMEONCOLLISION, 0, "b (4).txt"},
        {"e.txt", ".profile", FOF_RENAMEONCOLLISION, 0, ".profile (2)"},
        {"f.txt", "f.txt", FOF_RENAMEONCOLLISION, 0, "f.txt"},
        {"dir", "taken", FOF_RENAMEONCOLLISION, 0, "taken (2)/inside.txt"},
    };
    // Each source holds its own name as content, so the file found at the landing place shows
    // where it came from.
    for (const char* name : {"a.txt", "c.txt", "d.txt", ".hidden", "e.txt", "f.txt", "dir/inside.txt"})
        Write(*this / name, name);
    for (const char* name : {"b.txt", "b (2).txt", ".profile", "taken/x.txt"})
        Write(*this / name, "taken");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(Run(FO_RENAME, List({*this / c.from}), List({*this / c.to}), c.flags), c.result);
        const std::string content = std::string(c.from) == "dir" ? "dir/inside.txt" : c.from;
        EXPECT_EQ(Read(*this / c.landed), content);
    }
    // The files that were in the way must be unchanged, whichever way each rename ended.
    for (const char* name : {"b.txt", "b (2).txt", ".profile", "taken/x.txt"})
        EXPECT_EQ(Read(*this / name), "taken") << name;
    // Only the rename without FOF_RENAMEONCOLLISION raises a box; the numbered ones pass silently.
    ASSERT_EQ(m_user.Texts(),
              std::vector<std::wstring>{
                  L"Cannot rename c.txt: Cannot create a file when that file already exists."});
}

TEST_F(FileOperationTest, MoveTakesEachEntryIntoTheFolderUnderAFreeName) {
    Write(*this / "from/a.txt", "a");
    Write(*this / "from/sub/b.txt", "b");
    Write(*this / "to/a.txt", "taken");
    // The target is one existing folder for both sources. Only a.txt meets a taken name and gets a
    // number, while sub keeps its own.
    EXPECT_EQ(Run(FO_MOVE, List({*this / "from/a.txt", *this / "from/sub"}), List({*this / "to"}),
                  FOF_RENAMEONCOLLISION),
              0);
    EXPECT_EQ(Read(*this / "to/a.txt"), "taken");
    EXPECT_EQ(Read(*this / "to/a (2).txt"), "a");
    EXPECT_EQ(Read(*this / "to/sub/b.txt"), "b");
    EXPECT_TRUE(fs::is_empty(*this / "from"));

    // Without leave to rename, a taken name stops the move there, and says so.
    Write(*this / "from/a.txt", "again");
    // FOF_NOERRORUI holds back the box, so the result code is all that tells of the failure.
    EXPECT_EQ(Run(FO_MOVE, List({*this / "from/a.txt"}), List({*this / "to"}), FOF_NOERRORUI),
              ERROR_ALREADY_EXISTS);
    EXPECT_EQ(Read(*this / "from/a.txt"), "again");
    EXPECT_TRUE(m_user.Boxes().empty());
}

TEST_F(FileOperationTest, MoveToAnotherFileSystemCopiesThenDeletes) {
    struct stat here {
    }, there{};
    // Within one file system a plain rename would do, and the copying would not be tested.
    // Different device numbers show that the two places are really apart.
    if (stat(m_dir.Path().c_str(), &here) != 0 || stat("/dev/shm", &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path target = fs::path("/dev/shm") / ("orvane-move-" + std::to_string(::getpid()));
    fs::create_directory(target);
    Write(target / "a.txt", "taken");
    Write(*this / "a.txt", "a");
    Write(*this / "tree/deep/b.txt", "b");
    // The copies keep their times and modes: they got the time of the move.
    constexpr time_t kThen = 1'000'000'000;
    // Access time first, then modification time. They differ by five seconds, so a copy that mixed
    // them up would be noticed.
    const timespec then[2] = {{kThen, 0}, {kThen + 5, 0}};
    // Done after all the files are written, because creating an entry sets the modification time
    // of its folder.
    for (const char* name : {"a.txt", "tree/deep/b.txt", "tree/deep", "tree"})
        ASSERT_EQ(utimensat(AT_FDCWD, (*this / name).c_str(), then, 0), 0) << name;
    ASSERT_EQ(chmod((*this / "a.txt").c_str(), 0640), 0);
    EXPECT_EQ(Run(FO_MOVE, List({*this / "a.txt", *this / "tree"}), List({target}), FOF_RENAMEONCOLLISION),
              0);
    EXPECT_EQ(Read(target / "a.txt"), "taken");
    EXPECT_EQ(Read(target / "a (2).txt"), "a");
    EXPECT_EQ(Read(target / "tree/deep/b.txt"), "b");
    // The folders are checked as well: their times survive only if they are set after the contents
    // have been copied in.
    for (const char* name : {"a (2).txt", "tree/deep/b.txt", "tree/deep", "tree"}) {
        struct stat moved {};
        ASSERT_EQ(stat((target / name).c_str(), &moved), 0) << name;
        // Its access time is the source's as the copy left it, read and so touched.
        EXPECT_EQ(moved.st_mtime, kThen + 5) << name;
    }
    struct stat a {};
    ASSERT_EQ(stat((target / "a (2).txt").c_str(), &a), 0);
    // The mask removes the file type and leaves the permission bits.
    EXPECT_EQ(a.st_mode & 07777, 0640u);
    EXPECT_FALSE(fs::exists(*this / "a.txt"));
    EXPECT_FALSE(fs::exists(*this / "tree"));
    // This folder lies outside the temporary one, so it has to be removed here.
    fs::remove_all(target);
}

// A move onto a disk that fills half-way: the file that did not fit leaves nothing under its name
// there (it left an empty file), and the box names the files not moved; those moved before it are
// moved. On a small disk of the child's own.
TEST_F(FileOperationTest, AMoveThatFillsTheOtherDiskLeavesNothingOfItThereAndSaysWhatWasNotMoved) {
    const fs::path target = *this / "small-disk";
    fs::create_directory(target);
    Write(*this / "first.txt", "first");
    // Four times the size of the 64k disk, so it cannot fit, while the few bytes of first.txt
    // before it do.
    Write(*this / "big.bin", std::string(256 * 1024, 'b'));
    Write(*this / "last.txt", "last");
    // The first function mounts the disk and the second does the checking, both for the child.
    // Failures are gathered as text and handed back, so that the test can report them here; an
    // empty text means all went well.
    const std::string wrong = testsupport::CheckInChild(
        [&] { return testsupport::MountSmallDisk(target.c_str(), "64k"); },
        [&] {
            std::string failed;
            if (Run(FO_MOVE, List({*this / "first.txt", *this / "big.bin", *this / "last.txt"}),
                    List({target})) == 0)
                failed += "the move did not fail; ";
            if (Read(target / "first.txt") != "first" || fs::exists(*this / "first.txt"))
                failed += "the first file was not moved; ";
            // last.txt is small, but it comes after the file that failed, so the move must not
            // have gone on to it.
            if (fs::exists(target / "big.bin") || fs::exists(target / "last.txt"))
                failed += "something of the files not moved is left at the target; ";
            if (Read(*this / "big.bin").size() != 256 * 1024 || Read(*this / "last.txt") != "last")
                failed += "the files not moved are not where they were; ";
            const std::vector<std::wstring> texts = m_user.Texts();
            // The files are listed in the order they were given, each on its own indented line,
            // beginning with the one that failed.
            const std::wstring expected = L"Not moved:\n    " + (*this / "big.bin").wstring() + L"\n    " +
                                          (*this / "last.txt").wstring();
            if (texts.size() != 1 || texts[0].find(expected) == std::wstring::npos)
                failed += "the box does not name the files not moved: " +
                          platform::text::WideToUtf8(texts.empty() ? L"(none)" : texts[0]) + "; ";
            return failed;
        });
    EXPECT_EQ(wrong, "");
}

TEST_F(FileOperationTest, OnlyLocalPathsAreTouched) {
    Write(*this / "a.txt", "a");
    struct Case {
        UINT function;
        std::wstring from, to;
        int result;
    };
    // A network path is denied and a relative source is an invalid name. An empty source list, a
    // relative or empty target and an unsupported function are all bad parameters. List({}) is a
    // lone NUL, which is how an empty list looks.
    const Case cases[] = {
        {FO_DELETE, List({L"\\\\server\\share\\a.txt"}), List({}), ERROR_ACCESS_DENIED},
        {FO_DELETE, List({L"a.txt"}), List({}), ERROR_INVALID_NAME},
        {FO_DELETE, List({}), List({}), ERROR_INVALID_PARAMETER},
        {FO_RENAME, List({*this / "a.txt"}), List({L"b.txt"}), ERROR_INVALID_PARAMETER},
        {FO_MOVE, List({*this / "a.txt"}), List({}), ERROR_INVALID_PARAMETER},
        {2, List({*this / "a.txt"}), List({*this / "b.txt"}), ERROR_INVALID_PARAMETER},
    };
    // Both flags keep message boxes out of the way, so only the result codes are compared.
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.function, c.from, c.to, FOF_NOCONFIRMATION | FOF_NOERRORUI), c.result);
    EXPECT_EQ(Read(*this / "a.txt"), "a");
    EXPECT_EQ(SHFileOperationW(nullptr), ERROR_INVALID_PARAMETER);
}

TEST(NumberedNameTest, TheNumberGoesBeforeTheExtension) {
    // The last dot marks the extension, so archive.tar.gz with 3 becomes archive.tar (3).gz. A dot
    // at the very start does not count, and a name without an extension gets the number at its
    // end.
    const struct {
        const wchar_t* name;
        int number;
        const wchar_t* numbered;
    } cases[] = {
        {L"song.mp3", 2, L"song (2).mp3"},
        {L"archive.tar.gz", 3, L"archive.tar (3).gz"},
        {L"Makefile", 2, L"Makefile (2)"},
        {L".profile", 2, L".profile (2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::shell::NumberedName(c.name, c.number), c.numbered)
            << platform::text::WideToUtf8(c.name);
}

} // namespace
} // namespace shelltest

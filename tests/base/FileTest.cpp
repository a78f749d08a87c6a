/*
 * Exercises CFile, AtomicFile and the clean-up of temporary files against real files, each test in
 * a temporary folder of its own. Expected results are read back with the standard library or the
 * system calls, so that a fault in CFile cannot hide itself. Failures are checked both as thrown
 * CFileExceptions and as the error object that Open and Write fill in. Two tests run part of their
 * work in a child process, because the limits they set there would otherwise stay on the test
 * program.
 */
#include "platform/base/File.h"
#include "platform/base/TemporaryFileNotes.h"
#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "tests/support/CheckInChild.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <csignal>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Goes through path::wstring, which needs a name that converts cleanly. The test of a name that is
// not UTF-8 uses Utf8ToWide instead.
CString Wide(const std::filesystem::path& path) {
    return CString(path.wstring().c_str());
}

// Gives an empty string for a missing file as well as for an empty one, so a check against "" does
// not prove that the file exists.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is in the file before the caller's next line.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(FileTest, ReadsWritesSeeksAndResizes) {
    testsupport::TempDir dir;
    const CString path = Wide(dir / "data.bin");
    CFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite);
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);
    // Five back from 11 is 6, where "world" begins. The read asks for 16 bytes and gets the 5 that
    // are left, and the zeroed buffer supplies the terminator for the string comparison.
    EXPECT_EQ(file.Seek(-5, CFile::current), 6u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "world");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    // Cuts the file to "hello" while the position is still at 11, beyond the new end. SeekToEnd
    // must then answer with the new length.
    file.SetLength(5);
    EXPECT_EQ(file.SeekToEnd(), 5u);
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);
    try {
        file.Seek(-1, CFile::begin);
        // FAIL returns from the test, so this line is reached only if the seek before the start
        // did not throw.
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    file.Flush();
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileName(), L"data.bin");
    EXPECT_EQ(file.GetFileTitle(), L"data");
    file.Close();
    EXPECT_EQ(Contents(dir / "data.bin"), "hello");
    // A closed file reports its misuse by an exception, not by a count of 0, which would look like
    // the end of the file.
    EXPECT_THROW(file.Read(buffer, 1), CFileException);
}

TEST(FileTest, CreateTruncatesUnlessTold) {
    testsupport::TempDir dir;
    WriteText(dir / "a.txt", "keep");
    {
        // modeNoTruncate keeps the four bytes that modeCreate alone would drop. The inner blocks
        // end each CFile before the next step looks at the file.
        CFile file(Wide(dir / "a.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 4u);
    }
    { CFile file(Wide(dir / "a.txt"), CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ(Contents(dir / "a.txt"), "");
}

TEST(FileTest, OpenFailuresNameTheirCause) {
    testsupport::TempDir dir;
    struct Case {
        std::filesystem::path path;
        UINT flags;
        int cause;
        LONG osError;
    };
    // A missing last name and a missing folder have different causes. modeCreate does not change
    // the second, since it creates the file but not the folder above it. Opening a folder as a
    // file counts as access denied.
    const Case cases[] = {
        {dir / "missing.txt", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {dir / "no-folder" / "x.txt", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {dir / "no-folder" / "x.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath,
         ERROR_PATH_NOT_FOUND},
        {dir.Path(), CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        CFile file;
        CFileException error;
        // With an error object given, Open reports through its result and that object, and the
        // object must also carry the name that was asked for.
        EXPECT_FALSE(file.Open(Wide(c.path), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_lOsError, c.osError);
        EXPECT_EQ(error.m_strFileName, Wide(c.path));
    }
    try {
        // The constructor has no result to return, so the same failure arrives as an exception.
        CFile file(Wide(dir / "missing.txt"), CFile::modeRead);
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        wchar_t text[512];
        ASSERT_TRUE(e.GetErrorMessage(text, 512));
        EXPECT_NE(std::wstring(text).find(L"missing.txt"), std::wstring::npos);
    }
}

TEST(FileTest, ShareModesKeepThisProgramsOpensApart) {
    testsupport::TempDir dir;
    const CString path = Wide(dir / "shared.txt");
    WriteText(dir / "shared.txt", "x");
    CFile readers[2];
    EXPECT_TRUE(readers[0].Open(path, CFile::modeRead | CFile::shareDenyNone));
    // Both opens only read, so the second one's ban on writers does not clash with the first.
    EXPECT_TRUE(readers[1].Open(path, CFile::modeRead | CFile::shareDenyWrite));
    CFile writer;
    CFileException error;
    // modeCreate would empty the file, so the sharing check has to come before any truncation. The
    // "x" that is still there afterwards proves that order.
    EXPECT_FALSE(writer.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(Contents(dir / "shared.txt"), "x");
    readers[1].Close();
    // readers[0] is still open here, but it denies nothing. The ban that stopped the writer went
    // with readers[1].
    EXPECT_TRUE(writer.Open(path, CFile::modeWrite | CFile::shareExclusive));
    CFile another;
    // The writer's exclusive hold refuses even an open that only reads.
    EXPECT_FALSE(another.Open(path, CFile::modeRead, &error));
    EXPECT_EQ(error.m_lOsError, ERROR_SHARING_VIOLATION);
}

TEST(FileTest, RenamesAndRemovesWithoutReplacing) {
    testsupport::TempDir dir;
    WriteText(dir / "a", "a");
    WriteText(dir / "b", "b");
    // The system's rename replaces an existing target without a word, so CFile::Rename has to
    // refuse this case itself and report it as ERROR_ALREADY_EXISTS.
    try {
        CFile::Rename(Wide(dir / "a"), Wide(dir / "b"));
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_lOsError, ERROR_ALREADY_EXISTS);
    }
    CFile::Rename(Wide(dir / "a"), Wide(dir / "c"));
    EXPECT_EQ(Contents(dir / "c"), "a");
    CFile::Remove(Wide(dir / "c"));
    EXPECT_FALSE(std::filesystem::exists(dir / "c"));
    // The second removal finds nothing. It must say so and name the file, rather than pass as
    // done.
    try {
        CFile::Remove(Wide(dir / "c"));
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_strFileName, Wide(dir / "c"));
    }
}

TEST(FileTest, AtomicWritesReplaceWholeFilesAndLeaveNothingBehind) {
    testsupport::TempDir dir;
    const auto target = dir / "settings.dat";
    ASSERT_TRUE(platform::WriteFileAtomically(Wide(target), "first", 5));
    ::chmod(target.c_str(), 0640);
    // The target now has mode 0640. Replacing it must carry that mode over to the new file, or
    // each save would reset the permissions a user had set.
    ASSERT_TRUE(platform::WriteFileAtomically(Wide(target), "second", 6));
    EXPECT_EQ(Contents(target), "second");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A single entry in the folder is the target itself, so a forgotten temporary file would make
    // this 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    CFileException error;
    EXPECT_FALSE(platform::WriteFileAtomically(Wide(dir / "no-folder" / "x"), "x", 1, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
}

TEST(FileTest, AFileWrittenInPiecesReplacesItsTargetOnlyWhenCommitted) {
    testsupport::TempDir dir;
    const auto target = dir / "results.xml";
    WriteText(target, "old");
    // Counts the names in the folder: 1 is the target alone, and a temporary file with a name
    // would make it 2.
    const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(dir.Path()), {}); };
    {
        platform::AtomicFile file;
        ASSERT_TRUE(file.Open(Wide(target)));
        ASSERT_TRUE(file.Write("new ", 4));
        EXPECT_EQ(Contents(target), "old") << "nothing shows before Commit";
        // A program killed now (a long export) left its temporary file beside the target.
        EXPECT_EQ(entries(), 1) << "the file has no name before Commit";
    }
    EXPECT_EQ(Contents(target), "old") << "a file dropped before Commit changes nothing";
    EXPECT_EQ(entries(), 1) << "and leaves no temporary file";

    // The same steps again, now with a Commit. Both pieces have to arrive in order, as "new " and
    // "results".
    platform::AtomicFile file;
    ASSERT_TRUE(file.Open(Wide(target)));
    ASSERT_TRUE(file.Write("new ", 4));
    ASSERT_TRUE(file.Write("results", 7));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Contents(target), "new results");
    EXPECT_EQ(entries(), 1);
    CFileException error;
    EXPECT_FALSE(file.Write("more", 4, &error)) << "a committed file takes no more";
    EXPECT_EQ(error.m_cause, CFileException::invalidFile);
}

TEST(FileTest, AFileThatFailsHalfWayIsGoneAndItsTargetStays) {
    testsupport::TempDir dir;
    const auto target = dir / "results.xml";
    WriteText(target, "old");
    // The disk fills up half-way: a child process whose files may not grow past 16 bytes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past its file size limit. Ignored, it
        // lets the write fail with an error instead, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        // The first ten bytes fit under 16, and the next ten would need 20, so the second write is
        // the one that fails.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        platform::AtomicFile file;
        CFileException error;
        const bool opened = file.Open(Wide(target)) != FALSE;
        const bool first = file.Write("0123456789", 10) != FALSE;
        const bool second = file.Write("0123456789", 10, &error) != FALSE;
        // After the failure both another write and the Commit must be refused, or a file with a
        // hole in its content could replace the target.
        const bool more = file.Write("0", 1) != FALSE || file.Commit() != FALSE;
        // _exit runs no destructors and no exit handlers, so the child does not tear down its
        // copies of the parent's objects. The exit status is all it tells the parent.
        _exit(opened && first && !second && !more && error.m_lOsError != 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a normal exit from a death by signal, for which WEXITSTATUS would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "the failed write is told with its reason, and the file takes no more";
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "no temporary file is left behind";
}

namespace fs = std::filesystem;

// Refuses every open of an unnamed file as a file system that holds none does, for the rest of the
// calling process.
bool NoUnnamedFiles() {
    // offsetof yields a size_t, while a filter instruction holds a 32-bit operand.
    constexpr auto kData = [](std::uint32_t offset) { return offset; };
    // The two numbers at the end of a jump say how many instructions to skip when the test holds
    // and when it does not. Calls other than openat are allowed at once. For openat the flags, its
    // third argument, are masked down to the bit that marks an unnamed file. O_DIRECTORY is left
    // out of the mask because O_TMPFILE contains it, and a plain open of a folder must still pass.
    // If the bit is set the call fails with EOPNOTSUPP.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kData(offsetof(seccomp_data, nr))),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kData(offsetof(seccomp_data, args[2]))),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, __O_TMPFILE & ~O_DIRECTORY),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    // The kernel takes a filter from an unprivileged process only after PR_SET_NO_NEW_PRIVS, so
    // that call comes first. Neither setting can be undone, so this belongs in a child process.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Where the file system holds no unnamed file, a file is written under a temporary name beside its
// target: a process killed while it writes one leaves it there, and the next start removes it by the
// note kept of it. A note of a process that still runs, and one that leads to a file not named as
// its process's temporary file, leave their files alone.
TEST(FileTest, ATemporaryFileAKilledProcessLeftIsRemovedAtTheNextStart) {
    testsupport::TempDir dir;
    const fs::path target = dir / "results.txt";
    const fs::path notes = dir / "notes";
    WriteText(target, "old");
    const std::string wrong = testsupport::CheckInChild(NoUnnamedFiles, [&]() -> std::string {
        platform::SetTemporaryFileNotes(notes);
        // Killed while it writes: nothing ends the file.
        auto* pFile = new platform::AtomicFile;
        if (!pFile->Open(Wide(target)) || !pFile->Write("new", 3))
            return "the file could not be written";
        return "";
    });
    ASSERT_EQ(wrong, "");
    std::vector<fs::path> left;
    // Picks out the temporary file by its prefix, since the rest of its name depends on the child.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with("results.txt.tmp-"))
            left.push_back(entry.path());
    ASSERT_EQ(left.size(), 1u) << "the killed process left its temporary file";
    // A temporary name ends in the process id and a number. This one carries the id of the test
    // itself, which is certainly running, so its file must stay.
    const fs::path running = dir / ("other.txt.tmp-" + std::to_string(::getpid()) + "-7");
    const fs::path misnamed = dir / "precious.txt";
    WriteText(running, "running");
    WriteText(misnamed, "precious");
    // A note is a symbolic link in the notes folder, named by process id and number, that leads to
    // the temporary file.
    ASSERT_EQ(::symlink(running.c_str(), (notes / (std::to_string(::getpid()) + "-7")).c_str()), 0);
    ASSERT_EQ(::symlink(misnamed.c_str(), (notes / "1-1").c_str()), 0);

    // The child set the folder only in its own memory, so the parent has to set it again before it
    // can find the notes.
    platform::SetTemporaryFileNotes(notes);
    EXPECT_EQ(platform::RemoveLeftTemporaryFiles(), 1);
    // Takes the setting back, so that later tests in this process do not use a folder that belongs
    // to this one.
    platform::SetTemporaryFileNotes({});
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(misnamed));
    EXPECT_EQ(Contents(target), "old");
}

TEST(FileTest, NamesThatAreNotUtf8SurviveTheRoundTrip) {
    testsupport::TempDir dir;
    const std::string name = "caf\xE9.txt"; // Latin-1, not valid UTF-8
    WriteText(dir.Path() / name, "bytes");
    // The byte E9 has to survive in the wide string in a form that CFile can turn back. If it were
    // replaced by a substitute character, the open would look for another name and throw.
    const CString wide(platform::text::Utf8ToWide((dir.Path() / name).native()).c_str());
    CFile file(wide, CFile::modeRead);
    EXPECT_EQ(file.GetLength(), 5u);
}

TEST(FileTest, ReportsTheStatusOfFilesAndFolders) {
    testsupport::TempDir dir;
    WriteText(dir / ".hidden", "12345");
    ::chmod((dir / ".hidden").c_str(), 0444);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(Wide(dir / ".hidden"), status));
    EXPECT_EQ(status.m_size, 5u);
    // Both flags are derived: the leading dot makes the file hidden, and mode 0444, with no write
    // bit, makes it read-only. Comparing the whole value also shows that no other flag is set.
    EXPECT_EQ(status.m_attribute, CFile::readOnly | CFile::hidden);
    EXPECT_STREQ(status.m_szFullName, Wide(dir / ".hidden").GetString());
    EXPECT_LE((CTime::GetCurrentTime() - status.m_mtime).GetTotalSeconds(), 60);

    ASSERT_TRUE(CFile::GetStatus(Wide(dir.Path()), status));
    // Only the one bit is tested here, as the temporary folder may have other attributes.
    EXPECT_TRUE(status.m_attribute & CFile::directory);
    EXPECT_FALSE(CFile::GetStatus(Wide(dir / "missing"), status));

    CFile file(Wide(dir / ".hidden"), CFile::modeRead | CFile::shareDenyNone);
    // Asks the open file rather than a path, and must give the same size.
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 5u);
}

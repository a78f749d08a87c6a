// Reading a local file for the text search: which entries of a folder open by their name there,
// and how much of a file that grows while it is read is read.
#include "engine/FileReader.h"

#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"
#include "platform/net/Net.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The whole content the reader gives, read in pieces of the given size.
std::string ReadWhole(engine::FileReader& reader, std::size_t piece) {
    std::string content;
    std::string buffer(piece, '\0');
    for (;;) {
        std::size_t got = 0;
        EXPECT_TRUE(reader.Read(buffer.data(), buffer.size(), got));
        if (got == 0)
            return content;
        content.append(buffer.data(), got);
    }
}

class FileReaderTest : public testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir / "text.txt", std::ios::binary) << "some text";
        fs::create_directory(dir / "folder");
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
        m_folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(m_folder, 0);
    }
    void TearDown() override { ::close(m_folder); }

    testsupport::TempDir dir;
    int m_folder = -1;
};

// Only a regular file opens, and nothing waits: a named pipe would block an open until a writer
// came.
TEST_F(FileReaderTest, OpensARegularFileByItsNameInTheFolderAndNothingElse) {
    const struct {
        const char* name;
        DWORD error; // NO_ERROR: opens
    } cases[] = {
        {"text.txt", NO_ERROR},
        {"folder", ERROR_NOT_SUPPORTED},
        {"pipe", ERROR_NOT_SUPPORTED},
        {"missing", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last error belongs to the thread that opened.
        auto opening = std::async(std::launch::async, [&] {
            auto reader = engine::FileReader::OpenAt(m_folder, c.name);
            return std::make_pair(std::move(reader), reader ? DWORD(NO_ERROR) : GetLastError());
        });
        ASSERT_EQ(opening.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the open waited";
        auto [reader, error] = opening.get();
        EXPECT_EQ(error, c.error);
        if (c.error != NO_ERROR) {
            EXPECT_EQ(reader, nullptr);
            continue;
        }
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(ReadWhole(*reader, 4), "some text");
    }
}

// A file is read as long as it was when it was opened: what is written to it meanwhile belongs to
// a later search, and the end is known without asking the file once more.
TEST_F(FileReaderTest, AFileThatGrowsWhileReadIsReadAsLongAsItWasWhenOpened) {
    const std::unique_ptr<engine::FileReader> reader = engine::FileReader::OpenAt(m_folder, "text.txt");
    ASSERT_NE(reader, nullptr);
    std::ofstream(dir / "text.txt", std::ios::binary | std::ios::app) << " and more";
    EXPECT_EQ(ReadWhole(*reader, 64), "some text");
}

} // namespace

/*
 * Checks CStdioFile on real files in a temporary directory: reading strips line ends and decodes
 * UTF-8, and writing encodes to it. Lengths and positions count bytes, not characters.
 */
#include "platform/base/StdioFile.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

TEST(StdioFileTest, ReadsLinesWithoutTheirEnds) {
    // Declared first so that it is destroyed last, after the file object inside it.
    testsupport::TempDir dir;
    // Binary mode keeps the mixed line ends as written. The e is spelled \x65 because a plain e
    // would be taken as part of the hex escape before it.
    std::ofstream(dir / "lines.txt", std::ios::binary) << "one\r\ntwo\n\nthr\xC3\xA9\x65\r\nlast";
    CStdioFile file(CString((dir / "lines.txt").wstring().c_str()), CFile::modeRead | CFile::typeText);
    std::vector<CString> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<CString>{L"one", L"two", L"", L"thr\u00E9e", L"last"}));
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST(StdioFileTest, WritesUtf8AndSeesItsOwnWrites) {
    testsupport::TempDir dir;
    const CString path((dir / "out.txt").wstring().c_str());
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeText);
        file.WriteString(L"\u00E9t\u00E9\n");
        file.WriteString(L"x\n");
        // Two accented letters of two bytes each, the t and the newline make 6 bytes; the second
        // line adds 2. Text that is still buffered has to be counted too.
        EXPECT_EQ(file.GetLength(), 8u);
        file.SeekToBegin();
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, L"\u00E9t\u00E9");
        EXPECT_EQ(file.GetPosition(), 6u);
        file.Close();
    }
    CStdioFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    char bytes[8];
    EXPECT_EQ(file.Read(bytes, 8), 8u);
    EXPECT_EQ(std::string(bytes, 8), "\xC3\xA9t\xC3\xA9\nx\n");
}

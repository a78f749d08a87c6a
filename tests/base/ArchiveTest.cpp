/*
 * Covers the scalar, string, count, raw and text-line formats of an archive, and how it meets the
 * end of its data or a call in the wrong direction. Store produces bytes that are compared with
 * hand-written ones, Loader reads them back, and LoadCause turns damaged input into an exception
 * cause. Lengths and counts use the smallest field that holds them, with top values of a field
 * reserved as a sign that a wider one follows. Two tests drive CArchive directly because they need
 * the file below it.
 */
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/MemFile.h"
#include "tests/base/ArchiveBytes.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

using archivetest::Ascii;
using archivetest::Bytes;
using archivetest::Concat;
using archivetest::LoadCause;
using archivetest::Loader;
using archivetest::Store;

namespace {

Bytes Utf16Units(size_t count, char16_t unit) {
    Bytes bytes;
    for (size_t i = 0; i < count; ++i) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

} // namespace

TEST(ArchiveTest, NumbersAreLittleEndianInTheirOwnWidth) {
    const Bytes bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0x89ABCDEF) << static_cast<short>(-3) << 'A' << L'\x20AC' << true
           << static_cast<LONGLONG>(0x0102030405060708) << static_cast<ULONGLONG>(0xF0E0D0C0B0A09080) << 1.0f
           << -2.5;
    });
    // The wide character takes two bytes, AC 20, even where wchar_t is four bytes wide, and bool
    // takes one. -2.5 is 0xC004 followed by six zero bytes, so it ends in 04 C0.
    EXPECT_EQ(bytes, (Bytes{0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0xFD,
                            0xFF, 0x41, 0xAC, 0x20, 0x01, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02,
                            0x01, 0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0x00, 0x00, 0x80,
                            0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}));

    Loader in(bytes);
    BYTE b;
    WORD w;
    LONG l;
    DWORD dw;
    short s;
    char c;
    wchar_t wc;
    bool flag;
    LONGLONG ll;
    ULONGLONG ull;
    float f;
    double d;
    in >> b >> w >> l >> dw >> s >> c >> wc >> flag >> ll >> ull >> f >> d;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(dw, 0x89ABCDEFu);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(wc, L'\x20AC');
    EXPECT_TRUE(flag);
    EXPECT_EQ(ll, 0x0102030405060708);
    EXPECT_EQ(ull, 0xF0E0D0C0B0A09080u);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -2.5);
    EXPECT_EQ(LoadCause(Bytes{1},
                        [](CArchive& ar) {
                            BYTE x;
                            ar >> x >> x;
                        }),
              CArchiveException::endOfFile);
}

TEST(ArchiveTest, StringsTakeTheShortestLengthPrefix) {
    struct Case {
        size_t length;
        Bytes prefix;
    };
    // FF FE FF marks wide text. Up to 254 units the length is one byte; 255 would read as the
    // escape, so it becomes FF and a word. A word holds up to 0xFFFD, because 0xFFFE in that place
    // belongs to the wide-text mark, and from there on a word of 0xFFFF leads to a dword: 70000 is
    // 70 11 01 00.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {3, {0xFF, 0xFE, 0xFF, 0x03}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CString text(L'q', static_cast<int>(c.length));
        const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(bytes, Concat({c.prefix, Utf16Units(c.length, u'q')}));
        CString back;
        Loader(bytes) >> back;
        EXPECT_EQ(back, text);
    }
}

TEST(ArchiveTest, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
    const CString text(L"a\U0001F600");
    const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
    // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00. The length byte is 3
    // because it counts UTF-16 units, not characters.
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x3D, 0xD8, 0x00, 0xDE}));
    CString back;
    Loader(bytes) >> back;
    EXPECT_EQ(back, text);
}

TEST(ArchiveTest, ReadsNarrowStringsAsUtf8) {
    struct Case {
        Bytes bytes;
        CString expected;
    };
    // 0xFF and the word 0x0100 announce 256 bytes. In narrow text the length counts bytes, so C3
    // A9 has length 2 and loads as one character. The last case spends a dword on a length of 2,
    // which the reader accepts although one byte would do.
    Bytes longNarrow{0xFF, 0x00, 0x01};
    longNarrow.insert(longNarrow.end(), 256, 'z');
    const Case cases[] = {
        {{0x00}, L""},
        {Concat({{0x03}, Ascii("abc")}), L"abc"},
        {{0x02, 0xC3, 0xA9}, L"\u00E9"},
        {longNarrow, CString(L'z', 256)},
        {Concat({{0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}, Ascii("hi")}), L"hi"},
    };
    for (const Case& c : cases) {
        CString back;
        Loader(c.bytes) >> back;
        EXPECT_EQ(back, c.expected);
    }
}

TEST(ArchiveTest, LyingStringLengthsFailBeforeAllocating) {
    // The last length is 0x100000000, whose low 32 bits are zero: cut to a dword, it would load as
    // an empty string and not fail.
    const Bytes cases[] = {
        {0x05, 'a', 'b'},
        {0xFF, 0xFE, 0xFF, 0x05, 'a', 0},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a', 0},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0, 0, 0},
    };
    for (const Bytes& bytes : cases)
        EXPECT_EQ(LoadCause(bytes,
                            [](CArchive& ar) {
                                CString s;
                                ar >> s;
                            }),
                  CArchiveException::endOfFile);
}

TEST(ArchiveTest, CountsWidenAtTheirLimits) {
    struct Case {
        DWORD_PTR count;
        Bytes bytes;
    };
    // Here 0xFFFE still fits in the word, unlike a string length, because only 0xFFFF is reserved.
    // 0x100000000 passes both the word and the dword marker before its eight bytes.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
        {0x100000000, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
        Loader in(c.bytes);
        EXPECT_EQ(in.ar().ReadCount(), c.count);
    }
}

TEST(ArchiveTest, RawReadsStopShortAtTheEndAndLargeOnesBypassTheBuffer) {
    Bytes big(10000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    const Bytes bytes = Store([&](CArchive& ar) {
        ar << static_cast<BYTE>(1);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
    });
    ASSERT_EQ(bytes.size(), big.size() + 1);
    Loader in(bytes);
    BYTE first;
    in >> first;
    Bytes back(big.size() + 50);
    // Asking for 50 bytes too many returns the 10000 that are left, and a read at the end returns
    // 0; Read reports the shortage by its result, where >> throws endOfFile.
    EXPECT_EQ(in.ar().Read(back.data(), static_cast<UINT>(back.size())), big.size());
    back.resize(big.size());
    EXPECT_EQ(back, big);
    EXPECT_EQ(in.ar().Read(back.data(), 1), 0u);
}

TEST(ArchiveTest, WrongDirectionThrows) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        BYTE b;
        try {
            ar >> b;
            FAIL();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
    }
    CArchive ar(&file, CArchive::load);
    try {
        ar << 1;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
}

TEST(ArchiveTest, TextLinesReadBackWithoutTheirLineEnds) {
    const Bytes bytes = Store([](CArchive& ar) { ar.WriteString(L"one\r\ntwo\n\nth\u00E9ree"); });
    // 5 + 4 + 1 + 6 UTF-16 units of two bytes each; no length and no terminator are written.
    EXPECT_EQ(bytes.size(), 2u * 16);
    Loader in(bytes);
    CString line;
    std::vector<CString> lines;
    while (in.ar().ReadString(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<CString>{L"one", L"two", L"", L"th\u00E9ree"}));
}

TEST(ArchiveTest, ArchivesOnAFileNameTheFileInTheirExceptionsAndLeaveItWhereReadingStopped) {
    testsupport::TempDir dir;
    const CString path((dir / "data.bin").wstring().c_str());
    {
        // The archive is declared after the file, so it is destroyed first and writes its buffer
        // while the file is still open.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(1) << static_cast<DWORD>(2);
    }
    CFile file(path, CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load);
        DWORD first;
        ar >> first;
        // Close moves the file back over bytes that were buffered but not taken: one of two dwords
        // was read, so the position is 4, not 8.
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 4u);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    DWORD values[3];
    try {
        ar >> values[0] >> values[1] >> values[2];
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_strFileName, path);
        wchar_t text[512];
        ASSERT_TRUE(e.GetErrorMessage(text, 512));
        EXPECT_NE(std::wstring(text).find(path.GetString()), std::wstring::npos);
    }
}

#include "engine/TextFinder.h"
#include "engine/CaseVariants.h"
#include "engine/WildcardMatch.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/RemoteFileSystem.h"
#include "platform/kernel/TextUnicode.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bigger than any block the finder reads at once, so that text can be put across a border.
constexpr std::size_t kBorder = 256 * 1024;

class TextFinderTest : public testing::Test {
protected:
    std::wstring Write(const std::string& bytes) {
        const auto path = m_dir / ("f" + std::to_string(m_count++));
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return platform::text::Utf8ToWide(path.string());
    }

    static bool Contains(const std::wstring& path, const wchar_t* pattern) {
        CTextFinder finder;
        finder.Open(path.c_str());
        return finder.Find(pattern) != FALSE;
    }

    bool FileContains(const std::string& bytes, const wchar_t* pattern) {
        return Contains(Write(bytes), pattern);
    }

    testsupport::TempDir m_dir;
    int m_count = 0;
};

std::string Utf16Le(const std::wstring& text) {
    std::string bytes;
    for (char16_t unit : platform::text::WideToUtf16(text)) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST_F(TextFinderTest, FindsWordsIgnoringCase) {
    struct Case {
        const char* bytes;
        const wchar_t* pattern;
        bool found;
    } cases[] = {
        {"The Quick Brown Fox", L"*quick brown*", true},
        {"THE QUICK BROWN FOX", L"*quick*", true},
        {"the quick brown fox", L"*QUICK*", true},
        {"the quick brown fox", L"*quack*", false},
        {"Ärger im Büro", L"*ärger*", true},
        {"Ärger im Büro", L"*BÜRO*", true},
        {"price: 12 EUR", L"*\\0\\0 eur*", true},
        {"a1b2", L"*a?b*", true},
        {"x", L"*x*", true},              // one byte, which is also the last
        {"end of file", L"*file*", true}, // the text ends at the last byte
        {"alpha ... omega", L"*alpha*omega*", true},
        {"omega ... alpha", L"*alpha*omega*", false},
        {"starts here", L"starts*", true},
        {"not starts here", L"starts*", false},
        {"ends here", L"*here", true},
        {"ends here.", L"*here", false},
        {"exact", L"EXACT", true},
        {"exactly", L"exact", false},
        {"anything", L"*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileContains(c.bytes, c.pattern), c.found)
            << c.bytes << " ~ " << platform::text::WideToUtf8(c.pattern);
}

TEST_F(TextFinderTest, NulBytesHideNothing) {
    const std::string bytes =
        std::string("binary\0\0\0header", 15) + std::string(100, '\0') + "Needle" + '\0';
    EXPECT_TRUE(FileContains(bytes, L"*needle*"));
    EXPECT_TRUE(FileContains(bytes, L"*head?r*needle*"));
}

TEST_F(TextFinderTest, EmptyAndMissingFilesContainNothing) {
    EXPECT_FALSE(FileContains("", L"*"));
    EXPECT_FALSE(FileContains("", L""));
    EXPECT_FALSE(Contains(platform::text::Utf8ToWide((m_dir / "missing").string()), L"*"));
    CTextFinder unopened;
    EXPECT_FALSE(unopened.Find(L"*"));
    unopened.Open(nullptr);
    EXPECT_FALSE(unopened.Find(L"*"));
}

TEST_F(TextFinderTest, ANamedPipeHoldsNoTextAndIsNotWaitedFor) {
    const auto pipe = m_dir / "pipe.mp3";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    auto found = std::async(std::launch::async,
                            [&] { return Contains(platform::text::Utf8ToWide(pipe.string()), L"*"); });
    if (found.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // A finder that waits for a writer is let go by one that comes and goes, so the test ends.
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "the finder waited for a writer to the pipe";
    }
    EXPECT_FALSE(found.get());
}

TEST_F(TextFinderTest, FindsTextAcrossEveryReadBorder) {
    for (std::size_t border : {std::size_t{30000}, kBorder, 2 * kBorder}) {
        for (std::size_t before : {std::size_t{1}, std::size_t{3}, std::size_t{5}}) {
            std::string bytes(border - before, 'x');
            bytes += "NeEdLe";
            bytes += std::string(border, 'y');
            EXPECT_TRUE(FileContains(bytes, L"*needle*")) << border << " " << before;
            EXPECT_TRUE(FileContains(bytes, L"*n?edle*")) << border << " " << before;
            EXPECT_FALSE(FileContains(bytes, L"*needles*")) << border << " " << before;
        }
    }
}

TEST_F(TextFinderTest, FindsTextEndingAtTheLastByteOfALargeFile) {
    const std::string bytes = std::string(kBorder * 2 + 7, 'x') + "tail";
    EXPECT_TRUE(FileContains(bytes, L"*TAIL*"));
    EXPECT_TRUE(FileContains(bytes, L"*tail"));
    EXPECT_TRUE(FileContains(bytes, L"x*x*tail"));
    EXPECT_FALSE(FileContains(bytes, L"*tai"));
}

TEST_F(TextFinderTest, MatchesPiecesFarApartAcrossBlocks) {
    const std::string bytes = "alpha" + std::string(kBorder * 3, '.') + "omega";
    EXPECT_TRUE(FileContains(bytes, L"*alpha*omega*"));
    EXPECT_TRUE(FileContains(bytes, L"alpha*omega"));
    EXPECT_FALSE(FileContains(bytes, L"*omega*alpha*"));
}

TEST_F(TextFinderTest, FindsALiteralOfTenThousandCharacters) {
    std::string literal;
    for (int i = 0; i < 10000; ++i)
        literal.push_back(static_cast<char>('a' + i % 26));
    const std::string bytes = std::string(kBorder - 5000, ' ') + literal + std::string(100, ' ');
    const std::wstring pattern = L"*" + platform::text::Utf8ToWide(literal) + L"*";
    EXPECT_TRUE(FileContains(bytes, pattern.c_str()));
    const std::wstring wrong = L"*" + platform::text::Utf8ToWide(literal) + L"!*";
    EXPECT_FALSE(FileContains(bytes, wrong.c_str()));
}

// Characters outside ASCII whose lower case is an ASCII letter are found by a plain word too,
// wherever the byte search would have missed them.
TEST_F(TextFinderTest, FindsLettersThatFoldIntoAscii) {
    EXPECT_TRUE(FileContains(std::string(kBorder, '-') + "\xE2\x84\xAAIND", L"*kind*"));
    EXPECT_TRUE(FileContains("\xC4\xB0STANBUL", L"*istanbul*"));
    EXPECT_FALSE(FileContains("\xC4\xB0STANBUL", L"*stanbuk*"));
}

TEST_F(TextFinderTest, ReadsUtf16Files) {
    const std::string bom = "\xFF\xFE";
    EXPECT_TRUE(FileContains(bom + Utf16Le(L"Grüße aus Köln"), L"*KÖLN*"));
    EXPECT_TRUE(FileContains(Utf16Le(L"plain text without a byte order mark"), L"*BYTE ORDER*"));
    EXPECT_FALSE(FileContains(bom + Utf16Le(L"Grüße aus Köln"), L"*Bonn*"));
    // Across a read border, with a character beyond the basic plane cut in two there.
    const std::string across = bom + Utf16Le(std::wstring(kBorder / 2 - 2, L'x') + L"\U0001F600Smile");
    EXPECT_TRUE(FileContains(across, L"*\U0001F600smile*"));
}

// The byte search must answer as the matcher of the whole decoded text did, for every pattern,
// encoding and place of the text relative to the blocks the file is read in: the encoding is
// decided on the first block, as ever, and the text then decoded whole and matched.
class TextFinderTableTest : public TextFinderTest {
protected:
    static bool WholeTextMatches(const std::string& bytes, std::size_t blockSize, const wchar_t* pattern) {
        const std::size_t sample =
            std::min({bytes.size(), blockSize, std::size_t{30000}}) & ~std::size_t{1};
        std::wstring text;
        if (IsTextUnicode(bytes.data(), static_cast<int>(sample), nullptr)) {
            std::u16string units(bytes.size() / 2, u'\0');
            for (std::size_t i = 0; i < units.size(); ++i)
                units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
            text = platform::text::Utf16ToWide(units);
        } else {
            text = platform::text::Utf8ToWide(bytes);
        }
        return engine::WildcardPattern(pattern, false).Matches(text);
    }
};

std::string Utf16Be(const std::wstring& text) {
    std::string bytes;
    for (char16_t unit : platform::text::WideToUtf16(text)) {
        bytes.push_back(static_cast<char>(unit >> 8));
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}

TEST_F(TextFinderTableTest, MatchesOnTheBytesAsOnTheWholeDecodedText) {
    const wchar_t* texts[] = {
        L"Das \u00C4rgernis, ein \u00C4RGERNIS",
        L"zqxYanmarker zqx\u00E4anMARKER zqx\U0001F600anmarker",
        L"\u212AIND of \u0130STANBUL, STRA\u1E9EE",    // signs lowering into another block's letter
        L"\u2126MEGA \u03A3\u039F\u03A6\u0399\u0391 \u041F\u0420\u0418\u0412\u0415\u0422", // Ohm sign, Greek, Cyrillic
        L"\u00E4\u00E4\u00E4g \U0001F600\U0001F600 end",
        L"plain ASCII with nothing special, a needle near the end",
    };
    // Bytes that are not UTF-8: a Latin-1 file, and sequences cut short.
    const std::string rawTexts[] = {
        "Das \xC4rgernis und \xE4rgernis \xE2\x84 kind \xF0\x9F\x98 end",
        "\x80\x80\x80\x80zqx\xC3\xA4" "anmarker\xC3",
    };
    const wchar_t* prefixes[] = {L"", L"x", L"\u00FC\u00FC\u00FC", L"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};
    std::vector<std::pair<std::string, std::string>> files; // what it is, its bytes
    for (const wchar_t* prefix : prefixes) {
        for (const wchar_t* text : texts) {
            const std::wstring whole = std::wstring(prefix) + text;
            const std::string name = platform::text::WideToUtf8(whole);
            files.emplace_back("UTF-8 " + name, platform::text::WideToUtf8(whole));
            files.emplace_back("UTF-16LE+BOM " + name, "\xFF\xFE" + Utf16Le(whole));
            files.emplace_back("UTF-16LE " + name, Utf16Le(whole));
            files.emplace_back("UTF-16BE+BOM " + name, "\xFE\xFF" + Utf16Be(whole));
            files.emplace_back("UTF-16BE " + name, Utf16Be(whole));
        }
        for (const std::string& raw : rawTexts)
            files.emplace_back("bytes " + raw, platform::text::WideToUtf8(prefix) + raw);
    }
    // Text put across the first border between blocks of the usual size.
    for (std::size_t before : {1, 3, 5}) {
        const std::wstring whole = std::wstring(kBorder / 2 - before, L'x') + texts[0] + texts[1];
        const std::string name = "text " + std::to_string(before) + " characters before a border";
        files.emplace_back("UTF-8 " + name, platform::text::WideToUtf8(std::wstring(kBorder / 2, L'x')) +
                                                platform::text::WideToUtf8(whole));
        files.emplace_back("UTF-16LE+BOM " + name, "\xFF\xFE" + Utf16Le(whole));
    }
    const wchar_t* patterns[] = {
        L"*\u00E4rgernis*", L"*\u00C4RGERNIS*", L"*zqx?anmarker*", L"*ZQX?ANMARKER*", L"*x?a*",
        L"*k*", L"*kind*", L"*istanbul*", L"*stra\u00DFe*", L"*\u03C9mega*", L"*\u03C3\u03BF\u03C6\u03B9\u03B1*",
        L"*\u043F\u0440\u0438\u0432\u0435\u0442*", L"*\u00E4?g*", L"*?\u00E4*", L"*\u00E4\u00E4*",
        L"*\U0001F600*", L"*?\U0001F600?*", L"*\u00E4rger*nis*", L"*r*n*s*", L"*\\A\\Anmark*",
        L"*needle*end*", L"*needle*eNd", L"*e?*?r*", L"*?*", L"*nowhere*", L"*\\0*",
        // Segments of several runs, the shorter ones looked for around the longest, some of them
        // with characters written in another length (the Kelvin sign, the dotted capital I).
        L"*k?nd*", L"*i?tanbul*", L"*\u00E4r?er*", L"*a?needle?near*", L"*zqx??nmarker*", L"*zqx?an?ark?r*",
    };
    const std::vector<std::size_t> smallBlocks = {1, 2, 3, 7, 16, CTextFinder::kBlockSize};
    for (const auto& [what, bytes] : files) {
        const std::wstring path = Write(bytes);
        // Files as large as a block are read in whole blocks only.
        const std::vector<std::size_t> blockSizes =
            bytes.size() < 1000 ? smallBlocks : std::vector<std::size_t>{CTextFinder::kBlockSize};
        for (std::size_t blockSize : blockSizes) {
            CTextFinder finder(blockSize);
            for (const wchar_t* pattern : patterns) {
                finder.Open(path.c_str());
                EXPECT_EQ(finder.Find(pattern) != FALSE, WholeTextMatches(bytes, blockSize, pattern))
                    << what << " ~ " << platform::text::WideToUtf8(pattern) << ", blocks of " << blockSize;
            }
        }
    }
}

// The byte search looks only for the encodings of these: a character missing would be a match
// missed.
TEST(CaseVariantsTest, EveryCharacterIsAmongThoseOfItsLowerCaseAndNoOtherIs) {
    for (wchar_t ch = 0; ch < 0x110000; ++ch) {
        const wchar_t lower = platform::text::ToLower(ch);
        const std::vector<wchar_t> characters = engine::CharactersLoweringTo(lower);
        EXPECT_TRUE(std::binary_search(characters.begin(), characters.end(), ch))
            << "U+" << std::hex << static_cast<unsigned>(ch);
        for (wchar_t other : characters)
            EXPECT_EQ(platform::text::ToLower(other), lower) << "U+" << std::hex << static_cast<unsigned>(other);
    }
}

// A file of the network that, given where it breaks, fails there as one whose helpers died more
// often than the reads are retried.
class FakeRemoteFile : public platform::kernel::RemoteFile {
public:
    explicit FakeRemoteFile(std::string bytes, std::size_t breaksAt = std::string::npos)
        : m_bytes(std::move(bytes)), m_breaksAt(breaksAt) {}
    bool Read(void* buffer, DWORD size, DWORD& bytesRead) override {
        bytesRead = 0;
        if (m_at >= m_breaksAt) {
            SetLastError(ERROR_UNEXP_NET_ERR);
            return false;
        }
        // Small pieces, so that the finder must put them together itself.
        bytesRead = static_cast<DWORD>(std::min<std::size_t>({size, 1000, m_bytes.size() - m_at}));
        std::copy_n(m_bytes.data() + m_at, bytesRead, static_cast<char*>(buffer));
        m_at += bytesRead;
        return true;
    }
    ULONGLONG Size() const override { return m_bytes.size(); }

private:
    std::string m_bytes;
    std::size_t m_breaksAt;
    std::size_t m_at = 0;
};

class FakeRemoteFileSystem : public platform::kernel::RemoteFileSystem {
public:
    std::unique_ptr<platform::kernel::FileListing> OpenListing(std::wstring_view,
                                                               const platform::kernel::FileMask&) override {
        return nullptr;
    }
    std::unique_ptr<platform::kernel::RemoteFile> OpenFile(std::wstring_view path) override {
        // Longer than the finder's first block, which the break comes after.
        const std::string text = std::string(CTextFinder::kBlockSize + 5000, 'z') + "Remote Text";
        if (path == L"\\\\127.0.0.1\\share\\notes.txt")
            return std::make_unique<FakeRemoteFile>(text);
        if (path == L"\\\\127.0.0.1\\share\\broken.txt")
            return std::make_unique<FakeRemoteFile>(text, CTextFinder::kBlockSize + 3000);
        SetLastError(ERROR_BAD_NET_NAME);
        return nullptr;
    }
    bool GetAttributes(std::wstring_view, WIN32_FILE_ATTRIBUTE_DATA&) override { return false; }
};

TEST(TextFinderRemoteTest, ReadsUncPathsThroughTheNetworkLayer) {
    CTextFinder finder;
    finder.Open(L"\\\\127.0.0.1\\share\\notes.txt");
    EXPECT_FALSE(finder.Find(L"*remote text*")); // no network layer installed
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_NETPATH));

    platform::kernel::SetRemoteFileSystem(std::make_shared<FakeRemoteFileSystem>());
    finder.Open(L"\\\\127.0.0.1\\share\\notes.txt");
    EXPECT_TRUE(finder.Find(L"*remote text*"));
    finder.Open(L"\\\\127.0.0.1\\share\\other.txt");
    EXPECT_FALSE(finder.Find(L"*"));
    platform::kernel::SetRemoteFileSystem(nullptr);
}

// A file whose read fails part-way holds no text found after the break, and says that its reading
// failed, so that the search can count it; a file read whole, or one whose text came before the
// break, says nothing of the kind.
TEST(TextFinderRemoteTest, AReadThatFailsPartWayIsToldUnlessTheTextCameBefore) {
    platform::kernel::SetRemoteFileSystem(std::make_shared<FakeRemoteFileSystem>());
    const struct {
        const wchar_t* file;
        const wchar_t* pattern;
        bool found;
        bool readFailed;
    } cases[] = {
        {L"notes.txt", L"*remote text*", true, false},
        {L"notes.txt", L"*absent*", false, false},
        {L"broken.txt", L"*remote text*", false, true},
        {L"broken.txt", L"*remote text", false, true}, // matched on the decoded text
        {L"broken.txt", L"*zzz*", true, false},
        {L"missing.txt", L"*", false, false},
    };
    CTextFinder finder;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << platform::text::WideToUtf8(c.file) << " "
                                        << platform::text::WideToUtf8(c.pattern));
        finder.Open((std::wstring(L"\\\\127.0.0.1\\share\\") + c.file).c_str());
        EXPECT_EQ(finder.Find(c.pattern) != FALSE, c.found);
        EXPECT_EQ(finder.ReadFailed(), c.readFailed);
        if (c.readFailed) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_UNEXP_NET_ERR));
        }
    }
    platform::kernel::SetRemoteFileSystem(nullptr);
}

} // namespace

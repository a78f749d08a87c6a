// Result files: the four forms chosen by the extension, texts that would break their syntax
// (&, <, quotes, tabs, line breaks, an empty name), rows deleted from the list left out, and a
// failed write that leaves the old file as it was.

#include "app/OutFile.h"
#include "app/MyQXVPListCtrl.h"
#include "app/ResultMarkup.h"
#include "platform/base/TextCodec.h"
#include "platform/controls/MessageBox.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/TempDir.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

using resulttest::Found;
using resulttest::Wide;
namespace fs = std::filesystem;

// Binary mode keeps each \r\n as it was written. A file that cannot be opened gives an empty
// string, just as an empty file does, so the result alone does not prove that the file exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class OutFileTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(
            m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 520, 320), &m_parent, 1001));
        // The columns are set up once the window has been created. DateCell later reads cells of
        // columns 3 to 5.
        m_list.InitColumns();
        // The hook answers IDOK at once, so no test waits for a user. The hook it replaces is kept
        // for TearDown.
        m_previousHook =
            platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR caption, UINT) {
                boxes.push_back(std::wstring(caption) + L": " + text);
                return IDOK;
            });
    }
    void TearDown() override {
        // The hook holds this, so it has to be taken out before the fixture is destroyed.
        platform::controls::SetMessageBoxHook(m_previousHook);
        ControlsTest::TearDown();
    }

    // Exports the list to the file of that name in the test's folder and answers its bytes.
    std::string Export(const std::string& name) {
        const fs::path path = m_dir.Path() / name;
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void. After a failed export the file is still read and the test goes on.
        EXPECT_TRUE(COutFile::Export(m_list, Wide(path))) << name;
        return ReadAll(path);
    }
    // Columns 3, 4 and 5 are Created, Modified and Accessed. Taking the expected dates from the
    // list's own cells spares the tests any fixed date text.
    std::string DateCell(int nRow, int nColumn) {
        return platform::text::WideToUtf8(m_list.GetItemText(nRow, nColumn).View());
    }

    testsupport::TempDir m_dir;
    CMyQXVPListCtrl m_list;
    // One entry for each message box, as "caption: text", in the order shown.
    std::vector<std::wstring> boxes;
    platform::controls::MessageBoxHook m_previousHook;
};

TEST_F(OutFileTest, TheExtensionChoosesTheFormCaseSensitively) {
    m_list.AddItem(Found(L"/m/", L"a.mp3", 10));
    const std::string paths = "/m/a.mp3\n";
    EXPECT_EQ(Export("list.m3u"), paths);
    EXPECT_EQ(Export("results.TXT"), paths) << "upper case is not the text table";
    EXPECT_EQ(Export("noextension"), paths);
    // rfind with position 0 can match only at the start, so a result of 0 means "starts with" and
    // npos means it does not.
    EXPECT_EQ(Export("r.txt").rfind("Name\tPath\tSize\tCreated\tModified\tAccessed\n", 0), 0u);
    EXPECT_EQ(Export("r.htm").rfind(
                  "<html><head><meta charset=\"utf-8\"><title>Orvane - results</title></head>\r\n<body>", 0),
              0u);
    EXPECT_EQ(Export("r.xml").rfind("<?xml version=\"1.0\"?>\n<RESULT>\n", 0), 0u);
    // Successful exports show no message.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OutFileTest, AnEmptyListGivesTheFramesOnly) {
    EXPECT_EQ(Export("e.txt"), "Name\tPath\tSize\tCreated\tModified\tAccessed\n");
    EXPECT_EQ(Export("e.xml"), "<?xml version=\"1.0\"?>\n<RESULT>\n\t<COUNT>0</COUNT>\n</RESULT>\n\n");
    // ReadAll would also give "" for a missing file. The check inside Export is what shows that
    // the empty list was written.
    EXPECT_EQ(Export("e.m3u"), "");
    const std::string html = Export("e.html");
    // The last heading cell is followed directly by the end of the table, so no row stands between
    // them.
    EXPECT_NE(html.find("Accessed</font></b></td></tr>\n\r\n</table></body></html>"), std::string::npos)
        << html;
}

TEST_F(OutFileTest, NamesThatWouldBreakEachFormAreWrittenSoTheFormHolds) {
    // The size is 2048 so that the forms can be told apart: the text table and the XML give the
    // plain number, the page gives 2.00 KB.
    m_list.AddItem(Found(L"/r&d/", L"Tom & \"Jerry\" <live> 'x'.mp3", 2048));
    m_list.AddItem(Found(L"/r&d/", L"tab\there\nnext\rline.txt", 5));
    m_list.AddItem(Found(L"/r&d/", L"", 7)); // an entry whose name is empty
    m_list.AddItem(Found(L"/r&d/", L"gone.txt", 1));
    m_list.DeleteItem(3); // no longer in the list: not written, though its record stays
    // The dates of row 0 are expected in all three rows, which holds only while Found gives its
    // records the same times.
    const std::string dates = "\t" + DateCell(0, 3) + "\t" + DateCell(0, 4) + "\t" + DateCell(0, 5) + "\n";

    // Markup characters stay as they are in the text table. The row with the empty name begins
    // with a tab, so its path is still the second field.
    EXPECT_EQ(Export("t.txt"), "Name\tPath\tSize\tCreated\tModified\tAccessed\n"
                               "Tom & \"Jerry\" <live> 'x'.mp3\t/r&d/\t2048" +
                                   dates + "tab here next line.txt\t/r&d/\t5" + dates + "\t/r&d/\t7" + dates)
        << "each row one line of six fields; tabs and line breaks of a name become blanks";
    // The entry without a name leaves just its folder, "/r&d/".
    EXPECT_EQ(Export("t.m3u"), "/r&d/Tom & \"Jerry\" <live> 'x'.mp3\n/r&d/tab here next line.txt\n/r&d/\n");

    const std::string xml = Export("t.xml");
    EXPECT_NE(xml.find("\t<COUNT>3</COUNT>\n"), std::string::npos);
    EXPECT_NE(xml.find("\t\t<NAME>Tom &amp; &quot;Jerry&quot; &lt;live&gt; &#39;x&#39;.mp3</NAME>\n"
                       "\t\t<PATH>/r&amp;d/</PATH>\n\t\t<SIZE>2048</SIZE>\n"),
              std::string::npos)
        << xml;
    // XML keeps the tab and the line breaks as character references. A parser gives those back
    // unchanged, while it would turn a raw carriage return into a line feed.
    EXPECT_NE(xml.find("<NAME>tab&#9;here&#10;next&#13;line.txt</NAME>"), std::string::npos);
    EXPECT_NE(xml.find("\t\t<NAME></NAME>\n\t\t<PATH>/r&amp;d/</PATH>"), std::string::npos);
    EXPECT_EQ(xml.find("gone"), std::string::npos);

    const std::string html = Export("t.html");
    // The same name is written in two ways. In the address its special characters are
    // percent-encoded, so & becomes %26 and a space %20, while the slashes stay. In the visible
    // text they become markup references such as &amp;.
    EXPECT_NE(
        html.find("<tr><td><a href=\"file:///r%26d/Tom%20%26%20%22Jerry%22%20%3Clive%3E%20%27x%27.mp3\">"
                  "Tom &amp; &quot;Jerry&quot; &lt;live&gt; &#39;x&#39;.mp3</a></td>"
                  "<td><a href=\"file:///r%26d/\">/r&amp;d/</a></td><td>&nbsp;2.00 KB</td><td>"),
        std::string::npos)
        << html;
    for (const std::string& markup : {xml, html}) {
        EXPECT_EQ(markup.find("<live>"), std::string::npos);
        EXPECT_EQ(markup.find("& "), std::string::npos);
        // From the first "<tr><td>" on, the first carriage return must be the one before
        // "</table>". The XML has neither text, so both sides are npos there and the check bears
        // on the page.
        EXPECT_EQ(markup.find('\r', markup.find("<tr><td>")), markup.find("\r\n</table>"))
            << "no raw line break in a row";
    }
}

TEST_F(OutFileTest, MarkupHoldsOnlyUtf8WhateverBytesANameHas) {
    // A lone surrogate 0xDC00 + byte stands for a byte that is not valid UTF-8: 0xDCE9 is 0xE9.
    // The hyphen and the dot also end the hex escapes, which would otherwise take in any hex
    // digits that follow.
    m_list.AddItem(Found(L"/data/", L"caf\xDCE9-\xDCFF.txt", 9)); // a Latin-1 name: bytes 0xE9, 0xFF
    for (const char* target : {"t.xml", "t.html"}) {
        const std::string markup = Export(target);
        EXPECT_NE(markup.find("caf\xEF\xBF\xBD-\xEF\xBF\xBD.txt"), std::string::npos)
            << target << ": each such byte as the replacement character";
        // 0xFF occurs nowhere in valid UTF-8, so finding it would mean that the raw byte got
        // through. 0xE9 can begin a valid sequence and is not searched for.
        EXPECT_EQ(markup.find('\xFF'), std::string::npos) << target;
    }
}

// The values of the page's <a href="..."> attributes as a browser reads them: markup references
// decoded.
std::vector<std::string> LinkAddresses(const std::string& html) {
    std::vector<std::string> addresses;
    for (std::size_t at = html.find("<a "); at != std::string::npos; at = html.find("<a ", at + 1)) {
        const std::size_t tagEnd = html.find('>', at);
        const std::size_t value = html.find("href=\"", at);
        // An href beyond the end of this tag belongs to a later one, so a link without an address
        // is skipped.
        if (value == std::string::npos || value > tagEnd)
            continue;
        const std::size_t begin = value + 6;
        // The value ends at the next quote. A raw quote in a name would cut the address short, and
        // the comparison with the real path would fail.
        const std::size_t end = html.find('"', begin);
        addresses.push_back(
            platform::text::WideToUtf8(resultmarkup::Unescape(Wide(html.substr(begin, end - begin))).View()));
    }
    return addresses;
}

// The local path a file: URL names, or nothing for another address, or one a browser would cut at
// a '?' or '#', or one with a '%' that escapes no byte.
std::optional<std::string> PathOfFileUrl(const std::string& url) {
    constexpr std::string_view kScheme = "file://";
    if (url.rfind(kScheme, 0) != 0 || url.find_first_of("?# ") != std::string::npos)
        return std::nullopt;
    std::string path;
    for (std::size_t i = kScheme.size(); i < url.size(); ++i) {
        if (url[i] != '%') {
            path += url[i];
            continue;
        }
        // The length is checked first, so an address that ends in "%4" is refused and not read
        // past its end. The casts are needed because isxdigit is undefined for negative char
        // values.
        if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
            return std::nullopt;
        // Each escape gives one byte, not one character. "%C3%BC" adds 0xC3 and 0xBC, which
        // together are the UTF-8 form of ü.
        path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return path;
}

TEST_F(OutFileTest, ThePagesLinksLeadABrowserToEachRowsFileAndFolder) {
    // The blank, the # and the ü test the encoding of the folder part, which both links of a row
    // contain.
    const fs::path folder = m_dir.Path() / "sub dir#1 ü";
    fs::create_directory(folder);
    // Each name comes out wrong if one step is left out. With its % unescaped, "percent%41.mp3"
    // would lead to "percentA.mp3", and "amp&amp;.mp3" would be read as "amp&.mp3" if its & were
    // not escaped in the markup.
    const std::string names[] = {"ünï cødé.mp3",    "percent%41.mp3", "q?mark.mp3",   "hash#tag.mp3",
                                 "two  spaces.mp3", "東京 🚀.mp3",     "amp&amp;.mp3", "plus+comma,;=.mp3"};
    for (const std::string& name : names) {
        // The files really exist, so the decoded addresses can be checked against the disk.
        std::ofstream(folder / name) << name;
        m_list.AddItem(
            Found(platform::text::Utf8ToWide(folder.string() + "/"), platform::text::Utf8ToWide(name)));
    }
    const std::string html = Export("links.html");
    // 0xC3 is the first byte of ü in UTF-8, so its first appearance marks non-ASCII text in the
    // page.
    EXPECT_LT(html.find("<meta charset=\"utf-8\">"), html.find("\xC3")) << "the character set comes first";

    const std::vector<std::string> addresses = LinkAddresses(html);
    // Row n has its file at 2n and its folder at 2n + 1. The count is asserted because the loop
    // below indexes by it: 8 names need 16 addresses.
    ASSERT_EQ(addresses.size(), 2 * std::size(names)) << "a link to each row's file and its folder";
    for (std::size_t row = 0; row < std::size(names); ++row) {
        SCOPED_TRACE(names[row]);
        const std::optional<std::string> file = PathOfFileUrl(addresses[2 * row]);
        const std::optional<std::string> inFolder = PathOfFileUrl(addresses[2 * row + 1]);
        ASSERT_TRUE(file.has_value()) << addresses[2 * row];
        ASSERT_TRUE(inFolder.has_value()) << addresses[2 * row + 1];
        EXPECT_EQ(*file, (folder / names[row]).string());
        EXPECT_TRUE(fs::is_regular_file(*file));
        // Adding "" puts a slash at the end, as the folder's link has. Paths with and without it
        // compare as different.
        EXPECT_EQ(fs::path(*inFolder), folder / "");
    }
}

TEST_F(OutFileTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
    const fs::path target = m_dir.Path() / "keep.txt";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // anything else touches the file.
    std::ofstream(target) << "old results";
    m_list.AddItem(Found(L"/m/", L"a.mp3", 10));

    // A folder that does not exist, and a folder standing where the file should go.
    EXPECT_FALSE(COutFile::Export(m_list, Wide(m_dir.Path() / "missing" / "r.txt")));
    fs::create_directory(m_dir.Path() / "folder.txt");
    EXPECT_FALSE(COutFile::Export(m_list, Wide(m_dir.Path() / "folder.txt")));
    EXPECT_TRUE(fs::is_directory(m_dir.Path() / "folder.txt"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind(L"Orvane: ", 0), 0u);
    EXPECT_NE(boxes[0].find(L"missing/r.txt"), std::wstring::npos) << "the message names the file";

    // The disk fills up half-way: a child process whose files may not grow past 16 bytes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ would kill the child. When it is ignored, the write past the limit
        // fails with an error that the class can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        COutFile file;
        file.Create(Wide(target));
        // The text has 48 characters, well past the 16 bytes allowed.
        file.Write(L"new results that are longer than the disk allows");
        // The exit code is 0 when Close reports the failure. _exit keeps the child from running
        // the test program's own exit work, and it also skips the destructor of file, so the
        // temporary file must be gone by the time Close returns.
        _exit(file.Close() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write is reported as a failure";
    EXPECT_EQ(ReadAll(target), "old results");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir.Path()))
        ++entries;
    // The two entries are keep.txt and folder.txt.
    EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

} // namespace

// Loading a result file: an XML export read back gives the same entries in the same order, only
// those that still exist and only the very entry each line names; the program stays usable while
// it loads, and Escape stops it with the rows of the turns so far. A file that cannot be
// read is told with its line and reason and leaves the list as it was, however long its lines; a
// file cut short is offered with the entries before the cut; UTF-16 files read as UTF-8 ones do.

#include "app/ResultImport.h"
#include "app/MyQXVPListCtrl.h"
#include "app/OutFile.h"
#include "platform/base/TextCodec.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/FileSearch.h"
#include "platform/registry/Registry.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/TempDir.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

using resulttest::Found;
using resulttest::Names;
using resulttest::Wide;
using Rows = std::vector<std::wstring>;
namespace fs = std::filesystem;
namespace input = platform::user::input;

// A parent that lets a test act each time the list tells it of a new row, as a user would
// between rows.
class CRowWatcher : public uicontrolstest::CCommandRecorder {
public:
    std::function<void()> onRowInserted;

protected:
    // The list sends this notification while it inserts the row, so the callback runs in the
    // middle of the loading. It is tested first because calling an empty std::function throws; the
    // notification then goes on to the normal handling.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == LVN_INSERTITEM && onRowInserted)
            onRowInserted();
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

// Puts a real list into a real parent window without the main window. Message boxes go to a hook
// that records their text and returns the answer set by the test, so no loading waits for a user.
class ResultImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable must be set before the store is reopened, so that the registry is read from
        // the test's own folder.
        setenv("ORVANE_REGISTRY_DIR", m_registryDir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        // From here on time stands still unless a test moves it. The test that needs many turns of
        // loading switches the running clock back on.
        platform::kernel::Clock::SetManual(20'000'000);
        ASSERT_TRUE(m_parent.Make(CRect(100, 80, 620, 400)));
        ASSERT_TRUE(
            m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 520, 320), &m_parent, 1001));
        m_list.InitColumns();
        // The hook refers to this fixture, so the previous one is kept and put back in TearDown
        // before the fixture is gone.
        m_previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            boxes.emplace_back(text);
            return answer;
        });
        // Handles the messages left over from creating the windows, so that they do not mix with
        // those of the test.
        input::PumpUntilIdle();
    }
    void TearDown() override {
        platform::controls::SetMessageBoxHook(m_previousHook);
        input::ReleaseButton();
        m_parent.DestroyWindow();
        input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
        platform::registry::ReopenStore();
    }

    // FindFirstFileW takes * and ? as wildcards, so this gives the data of the very file only for
    // names without them. Entries with other names, or without a file, are built with Found
    // instead.
    static WIN32_FIND_DATAW FindData(const fs::path& path) {
        WIN32_FIND_DATAW data{};
        HANDLE find = ::FindFirstFileW(Wide(path).GetString(), &data);
        EXPECT_NE(find, INVALID_HANDLE_VALUE) << path;
        ::FindClose(find);
        return data;
    }
    // A file in the test's folder, listed the way the folder walk lists it.
    CFoundItem MakeFile(const std::string& name, const std::string& contents) {
        // The stream is closed at the end of this statement, so the lookup on the next line sees
        // the final size.
        std::ofstream(m_dir.Path() / name) << contents;
        return CFoundItem(FindData(m_dir.Path() / name), Wide(m_dir.Path()));
    }
    // Exports the rows as they are now into the test's folder. A second call writes to the same
    // path.
    CString WriteXml() {
        const CString path = Wide(m_dir.Path() / "results.xml");
        EXPECT_TRUE(COutFile::Export(m_list, path));
        return path;
    }
    // Gives the paths in row order, so comparing two results checks the order as well as the
    // entries.
    Rows Paths() {
        Rows paths;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            paths.emplace_back(m_list.GetResultItem(row).GetPath().GetString());
        return paths;
    }

    testsupport::TempDir m_registryDir;
    testsupport::TempDir m_dir;
    CRowWatcher m_parent;
    CMyQXVPListCtrl m_list;
    std::vector<std::wstring> boxes;
    int answer = IDOK; // what the user answers every message box
    platform::controls::MessageBoxHook m_previousHook;
};

TEST_F(ResultImportTest, AnExportReadBackGivesTheSameEntriesThatStillExistInOrder) {
    // The names hold what the XML has to escape: markup characters, both kinds of quotes, a tab
    // and a line break. The last one contains "&amp;" as plain text, which would come back as a
    // bare "&" if it were decoded once too often.
    const std::vector<std::string> names = {"Tom & \"Jerry\" <live> 'x'.mp3", "tab\there.txt",
                                            "line\nbreak.txt", "z.txt", "a&amp;b.txt"};
    for (const std::string& name : names)
        m_list.AddItem(MakeFile(name, "some bytes"));
    fs::create_directory(m_dir.Path() / "sub & folder");
    m_list.AddItem(CFoundItem(FindData(m_dir.Path() / "sub & folder"), Wide(m_dir.Path())));
    m_list.AddItem(Found(Wide(m_dir.Path()).GetString(), L"gone.txt", 5)); // no longer on the disk
    m_list.AddItem(CFoundItem(L"public", L"\\\\host"));                    // a share: nothing to look up
    m_list.AddItem(Found(Wide(m_dir.Path()).GetString(), L"?.txt", 5));    // would match z.txt as a pattern
    // Nine rows are in the list: five files, the folder, and three entries that must not come
    // back. Cutting the paths to names.size() + 1 = 6 keeps the files and the folder.
    Rows expected = Paths();
    expected.resize(names.size() + 1);
    // The row of z.txt was listed with 10 bytes, and the export is written from that row. The file
    // now has 18, so the size after loading tells whether it came from the disk.
    std::ofstream(m_dir.Path() / "z.txt") << "longer than before";
    const CString path = WriteXml();

    EXPECT_EQ(CResultImport::Load(m_list, path), CResultImport::Outcome::kLoaded);
    EXPECT_EQ(Paths(), expected);
    EXPECT_EQ(m_list.GetResultItem(3).GetSize(), 18) << "the size of now, not the file's";
    // The folder was added right after the five files, so it is row 5.
    EXPECT_TRUE(m_list.GetResultItem(static_cast<int>(names.size())).IsFolder());
    EXPECT_TRUE(m_parent.IsWindowEnabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ResultImportTest, OnlyTaggedLinesCountAndANameWithoutFolderIsReplacedByTheNext) {
    MakeFile("one.txt", "1");
    MakeFile("two.txt", "2");
    const std::string folder = m_dir.Path().string() + "/";
    // The name one.txt is replaced by two.txt before a folder comes, and the first folder line
    // completes that entry. The second finds no name waiting. The last one.txt never gets its
    // folder, because the line after it is indented with two spaces and not two tabs. One row is
    // left, although the file announces 10.
    std::ofstream(m_dir.Path() / "hand.xml") << "<?xml version=\"1.0\"?>\n<RESULT>\n\t<COUNT>10</COUNT>\n"
                                             << "garbage <SIZE>5</SIZE>\n"
                                             << "\t\t<NAME>one.txt</NAME>\n"
                                             << "\t\t<NAME>two.txt</NAME>\n"
                                             << "\t\t<PATH>" << folder << "</PATH>\n"
                                             << "\t\t<PATH>" << folder << "</PATH>\n"
                                             << "\t\t<NAME>one.txt</NAME>\n"
                                             << "  <PATH>" << folder << "</PATH>\n" // other indentation stays
                                             << "</RESULT>\n";
    // A row from before the loading: it must be gone after a successful load, and the tests of
    // refused files expect the same row to stay.
    m_list.AddItem(Found(L"/old/", L"row.txt"));
    EXPECT_EQ(CResultImport::Load(m_list, Wide(m_dir.Path() / "hand.xml")), CResultImport::Outcome::kLoaded);
    EXPECT_EQ(Names(m_list), (Rows{L"two.txt"})) << "the list is cleared first";
}

TEST_F(ResultImportTest, AFileThatCannotBeOpenedLeavesTheListAsItWas) {
    m_list.AddItem(Found(L"/old/", L"row.txt"));
    const CString missing = Wide(m_dir.Path() / "missing.xml");
    // The refusal comes before the list is cleared, so the old row is still there.
    EXPECT_EQ(CResultImport::Load(m_list, missing), CResultImport::Outcome::kRefused);
    EXPECT_EQ(Names(m_list), (Rows{L"row.txt"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::wstring(L"Can't open file: ") + missing.GetString());
}

TEST_F(ResultImportTest, EscapeAfterTheFirstRowsShowEndsTheLoadingWithTheRowsSoFar) {
    // So many entries that checking them takes many turns on the running clock: one file, named
    // again and again.
    constexpr int kEntries = 100'000;
    MakeFile("again.txt", "x");
    {
        // The inner block closes the stream, so the whole file is written before the loading opens
        // it.
        std::ofstream xml(m_dir.Path() / "many.xml");
        xml << "<?xml version=\"1.0\"?>\n<RESULT>\n\t<COUNT>" << kEntries << "</COUNT>\n";
        for (int i = 0; i < kEntries; ++i)
            xml << "\t<ITEM>\n\t\t<NAME>again.txt</NAME>\n\t\t<PATH>" << m_dir.Path().string()
                << "/</PATH>\n\t</ITEM>\n";
        xml << "</RESULT>\n";
    }
    // SetUp has stopped the clock. It must run here so that the time spent on checking entries can
    // bring a turn to its end.
    platform::kernel::Clock::SetAutomatic();

    bool pressed = false;
    bool ownerEnabledMeanwhile = true;
    m_parent.onRowInserted = [&] {
        // Once false, this stays false, so a single row added while the parent is disabled is
        // enough to fail the check at the end.
        ownerEnabledMeanwhile = ownerEnabledMeanwhile && m_parent.IsWindowEnabled();
        if (!pressed)
            input::TypeKey(VK_ESCAPE); // waits in the input queue until the turn ends
        pressed = true;
    };
    EXPECT_EQ(CResultImport::Load(m_list, Wide(m_dir.Path() / "many.xml")),
              CResultImport::Outcome::kCancelled);
    // How many rows appear before the key is handled depends on the speed of the machine, so the
    // test asks for more than none and fewer than all.
    EXPECT_GT(m_list.GetItemCount(), 0);
    EXPECT_LT(m_list.GetItemCount(), kEntries);
    EXPECT_TRUE(ownerEnabledMeanwhile) << "the program stays usable while the file loads";
}

TEST_F(ResultImportTest, EscapeStopsALoadingWhoseEntriesAreAllGone) {
    for (int i = 0; i < 20; ++i)
        m_list.AddItem(MakeFile("gone" + std::to_string(i) + ".txt", "x"));
    // The export is written while the files still exist and they are removed afterwards, so the
    // result file is whole but none of its 20 entries can be found.
    const CString path = WriteXml();
    for (int i = 0; i < 20; ++i)
        fs::remove(m_dir.Path() / ("gone" + std::to_string(i) + ".txt"));

    // The user presses Escape as the loading begins: the program must still be listening, though
    // no entry it checks exists.
    input::TypeKey(VK_ESCAPE);
    // No row is ever inserted here, so the key has to be noticed without one. The empty list also
    // shows that the old rows were cleared before the loading was stopped.
    EXPECT_EQ(CResultImport::Load(m_list, path), CResultImport::Outcome::kCancelled);
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

// Bytes this process has read from files so far.
long long BytesReadSoFar() {
    // The file consists of lines such as "rchar: 1234", so reading a word and a number in turn
    // walks through its fields. The rchar field counts the bytes asked for through read calls,
    // whether they came from the disk or from the cache.
    std::ifstream io("/proc/self/io");
    std::string field;
    long long value = 0;
    while (io >> field >> value)
        if (field == "rchar:")
            return value;
    return -1;
}

// Binary mode keeps the bytes as they are, which matters for counting lines and for cutting the
// text at an exact place.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An existing file is replaced, and it is closed on return, so it can be loaded or resized at
// once.
void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The text as UTF-16 with its byte-order mark, in either byte order.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    // The mark is the code unit FEFF: the bytes FE FF in big-endian order, FF FE in little-endian
    // order.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : platform::text::WideToUtf16(platform::text::Utf8ToWide(utf8))) {
        // The unit 2603, for example, has the high byte 26 and the low byte 03, which gives 26 03
        // in big-endian and 03 26 in little-endian order. For plain ASCII the high byte is zero;
        // the two-character strings below keep it, where a C string would end.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST_F(ResultImportTest, AFileThatCannotBeReadIsToldWithItsLineAndReasonAndLeavesTheListAsItWas) {
    // 200 times 2 to the power of 20, which is 209,715,200 bytes.
    constexpr std::size_t kLongLine = 200u << 20;
    const std::string head = "<?xml version=\"1.0\"?>\n<RESULT>\n\t<COUNT>1</COUNT>\n\t<ITEM>\n\t\t<NAME>";
    struct Case {
        const char* what;
        // Called when the case has its turn, so the file is made just before it is loaded.
        std::function<fs::path()> make;
        // The middle part of the message. The path before it, and the full stop and closing
        // sentence after it, are added in the comparison below.
        std::wstring reason;
    };
    const Case cases[] = {
        {"a name line of 200 MB",
         [&] {
             // A few bytes repeated, then the rest of the line left to the file system as a hole:
             // neither the test nor the importer may hold it whole.
             const fs::path path = m_dir.Path() / "long.xml";
             // One megabyte of real letters is already far beyond the limit of 65536 bytes, so the
             // fault is met long before the hole begins.
             WriteFileBytes(path, head + std::string(1u << 20, 'a'));
             fs::resize_file(path, kLongLine);
             return path;
         },
         L"line 5 is longer than 65536 bytes, which no entry of a result file is"},
        {"an encoding that is not UTF-8 or UTF-16",
         [&] {
             const fs::path path = m_dir.Path() / "latin.xml";
             WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<RESULT>\n</RESULT>\n");
             return path;
         },
         L"line 1 declares the encoding \"ISO-8859-1\"; only UTF-8 and UTF-16 are read"},
        {"UTF-8 bytes that declare UTF-16",
         [&] {
             const fs::path path = m_dir.Path() / "claims.xml";
             // The file has no byte-order mark and its bytes are plain UTF-8, so the declaration
             // contradicts them. The single quotes check that this way of writing the declaration
             // is understood too.
             WriteFileBytes(path, "<?xml version='1.0' encoding='UTF-16'?>\n<RESULT>\n</RESULT>\n");
             return path;
         },
         L"line 1 declares the encoding \"UTF-16\", but the file is written in UTF-8"},
        {"a file that holds no result list",
         [&] {
             const fs::path path = m_dir.Path() / "notes.xml";
             // The second line looks just like the name line of an entry, but without a <RESULT>
             // element it must not make the file a result list.
             WriteFileBytes(path, "shopping\n\t\t<NAME>milk</NAME>\n");
             return path;
         },
         L"it holds no result list (no <RESULT> element)"},
        {"a folder",
         [&] {
             fs::create_directory(m_dir.Path() / "folder.xml");
             return m_dir.Path() / "folder.xml";
         },
         L"it is not a file but a folder or a device"},
    };
    MakeFile("kept.txt", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_list.ClearResults();
        m_list.AddItem(Found(L"/old/", L"row.txt"));
        boxes.clear();
        const fs::path path = c.make();
        // Taken after the file was made, so the difference below covers little more than the
        // loading itself.
        const long long readBefore = BytesReadSoFar();
        EXPECT_EQ(CResultImport::Load(m_list, Wide(path)), CResultImport::Outcome::kRefused);
        // Four megabytes leave room for other reading, yet are far less than the 200 MB of the
        // first case, so reading that line to its end would be noticed.
        EXPECT_LT(BytesReadSoFar() - readBefore, 4 << 20) << "the file is not read beyond the fault";
        EXPECT_EQ(Names(m_list), (Rows{L"row.txt"}));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], L"Can't load results from " + std::wstring(Wide(path).GetString()) + L": " +
                                c.reason + L".\n\nThe result list is left as it was.");
        EXPECT_TRUE(m_parent.IsWindowEnabled());
    }
}

TEST_F(ResultImportTest, AFileCutShortIsOfferedWithTheEntriesBeforeTheCut) {
    for (int i = 0; i < 5; ++i)
        m_list.AddItem(MakeFile("f" + std::to_string(i) + ".txt", "x"));
    const CString path = WriteXml();
    std::string text = FileBytes(fs::path(path.GetString()));
    // Cut inside the fourth entry, after its name and before its folder.
    std::size_t cut = 0;
    // Starts each search one character after the last find, so four rounds step from the name of
    // f0.txt to that of f3.txt.
    for (int entry = 0; entry < 4; ++entry)
        cut = text.find("<NAME>", cut + 1);
    // Keeps the line break that ends the name line, so the last line is whole and what is missing
    // is the folder after it. The fourth entry is therefore incomplete, and f0.txt to f2.txt are
    // the three that can be offered.
    text.resize(text.find('\n', cut) + 1);
    WriteFileBytes(fs::path(path.GetString()), text);
    // The text ends in a line break, so the number of line breaks is also the number of its last
    // line.
    const int cutLine = static_cast<int>(std::count(text.begin(), text.end(), '\n'));

    // Declining comes first and must leave the old row; accepting must replace it with the three
    // entries. Both rounds read the same cut file, which the loading does not change.
    for (const int choice : {IDNO, IDYES}) {
        SCOPED_TRACE(choice == IDYES ? "the user loads them" : "the user declines");
        m_list.ClearResults();
        m_list.AddItem(Found(L"/old/", L"row.txt"));
        boxes.clear();
        answer = choice;
        EXPECT_EQ(CResultImport::Load(m_list, path),
                  choice == IDYES ? CResultImport::Outcome::kLoaded : CResultImport::Outcome::kRefused);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], L"The result file " + std::wstring(path.GetString()) +
                                L" is incomplete: it ends at line " + std::to_wstring(cutLine) +
                                L", inside its result list: the file was cut short.\n\nLoad the 3 entries "
                                L"before the cut?");
        EXPECT_EQ(Names(m_list),
                  choice == IDYES ? (Rows{L"f0.txt", L"f1.txt", L"f2.txt"}) : (Rows{L"row.txt"}));
    }
}

TEST_F(ResultImportTest, AUtf16FileLoadsAsItsUtf8TwinInEitherByteOrder) {
    // The names need two, three and four bytes for a character in UTF-8; the last becomes a
    // surrogate pair in UTF-16. The first of these is split into two literals because the "e"
    // after \x9F would otherwise be read as another hexadecimal digit.
    for (const char* name : {"plain.txt",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x98\x83.txt",
                             "clef \xF0\x9D\x84\x9E.txt"})
        m_list.AddItem(MakeFile(name, "x"));
    const Rows expected = Paths();
    // One export serves both rounds: its text is only encoded anew, so a difference in the rows
    // can come only from reading the encoding.
    const std::string utf8 = FileBytes(fs::path(WriteXml().GetString()));
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const fs::path path = m_dir.Path() / "utf16.xml";
        WriteFileBytes(path, Utf16(utf8, bigEndian));
        m_list.ClearResults();
        EXPECT_EQ(CResultImport::Load(m_list, Wide(path)), CResultImport::Outcome::kLoaded);
        EXPECT_EQ(Paths(), expected);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ResultImportTest, AnEntryIsFoundByItsExactNameAndOnlyNamesThatCanBeAFilesAreLookedUp) {
    fs::create_directory(m_dir.Path() / "sub");
    // The files are chosen as bait: plain for the name "plain.", a.txt and b.txt for the patterns
    // "*.txt" and "[ab].txt", and sub/inner.txt for a name that contains a separator. The names
    // star* and [ab].txt exist literally and must be found as such.
    for (const char* name : {"name.", "plain", "star*", "[ab].txt", "a.txt", "b.txt", "sub/inner.txt"})
        std::ofstream(m_dir.Path() / name) << "x";
    const std::string folder = m_dir.Path().string() + "/";
    // The folder name of 4000 characters is far beyond the 255 bytes that common Linux file
    // systems allow for one name, so no such folder can exist.
    const std::string longFolder = folder + std::string(4000, 'd') + "/";
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<RESULT>\n\t<COUNT>9</COUNT>\n";
    // The first, fourth and fifth entries name existing files exactly. The others must be passed
    // over: a trailing dot without such a file, a pattern, a name with a separator, the parent
    // folder, a folder that is not absolute, a name of 256 characters, one more than the usual
    // limit, and the overlong folder.
    for (const std::pair<std::string, std::string>& entry : {std::pair{folder, std::string("name.")},
                                                             {folder, "plain."},
                                                             {folder, "*.txt"},
                                                             {folder, "star*"},
                                                             {folder, "[ab].txt"},
                                                             {folder, "sub/inner.txt"},
                                                             {folder, ".."},
                                                             {"relative/", "a.txt"},
                                                             {folder, std::string(256, 'n')},
                                                             {longFolder, "a.txt"}})
        xml << "\t<ITEM>\n\t\t<NAME>" << entry.second << "</NAME>\n\t\t<PATH>" << entry.first
            << "</PATH>\n\t</ITEM>\n";
    xml << "</RESULT>\n";
    WriteFileBytes(m_dir.Path() / "exact.xml", xml.str());

    EXPECT_EQ(CResultImport::Load(m_list, Wide(m_dir.Path() / "exact.xml")), CResultImport::Outcome::kLoaded);
    // The rows keep the order of the file, and the entries passed over cause no message: the
    // loading still counts as complete.
    EXPECT_EQ(Names(m_list), (Rows{L"name.", L"star*", L"[ab].txt"}));
    EXPECT_TRUE(boxes.empty());
}

} // namespace

// The found rows saved from the toolbar as a text table, a play list, a web page and an XML file,
// and the XML file loaded back: only the entries that still exist come back.

#include "platform/controls/FileDialog.h"
#include "platform/display/FileUris.h"
#include "tests/program/ProgramFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace programtest {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

class ProgramResultsTest : public ProgramTest {
protected:
    // The user clicks the command's toolbar button and types the path into the file dialog it
    // opens.
    void ChooseFile(UINT nCommand, const std::filesystem::path& path) {
        const std::wstring wide = Wide(path.string()).Str();
        m_user.WhenModal([this, wide](HWND hDlg) {
            m_user.TypeInto(hDlg, platform::controls::kFileNameId, wide.c_str());
        });
        m_user.Answer(IDOK);
        ClickCommand(nCommand);
        EXPECT_EQ(m_user.PendingSteps(), 0u) << "command " << nCommand << " opened no file dialog";
    }
    // Each row's name and folder cells, in the list's order.
    std::vector<std::pair<std::string, std::string>> Cells() {
        std::vector<std::pair<std::string, std::string>> cells;
        for (int row = 0; row < List().GetItemCount(); ++row)
            cells.emplace_back(Narrow(List().GetItemText(row, CMyQXVPListCtrl::kName)),
                               Narrow(List().GetItemText(row, CMyQXVPListCtrl::kPath)));
        return cells;
    }

    GeneratedTree m_tree{4, 10};
    testsupport::TempDir m_out;
};

TEST_F(ProgramResultsTest, SavesEachFormatAndLoadsTheXmlBackWithOnlyExistingEntries) {
    TickFolder(m_tree.Music());
    StartAndWait();
    const auto cells = Cells();
    ASSERT_GT(cells.size(), 5u);

    ChooseFile(ID_SAVE_RESULTS, m_out / "found.txt");
    const std::vector<std::string> text = Lines(ReadAll(m_out / "found.txt"));
    ASSERT_EQ(text.size(), cells.size() + 1);
    EXPECT_EQ(text[0], "Name\tPath\tSize\tCreated\tModified\tAccessed");
    for (std::size_t row = 0; row < cells.size(); ++row)
        EXPECT_EQ(text[row + 1].rfind(cells[row].first + "\t" + cells[row].second + "\t", 0), 0u)
            << text[row + 1];

    ChooseFile(ID_SAVE_RESULTS, m_out / "found.m3u");
    std::vector<std::string> playList;
    for (const auto& [name, folder] : cells)
        playList.push_back(folder + name);
    EXPECT_EQ(Lines(ReadAll(m_out / "found.m3u")), playList);

    ChooseFile(ID_SAVE_RESULTS, m_out / "found.html");
    const std::string page = ReadAll(m_out / "found.html");
    EXPECT_EQ(page.rfind("<html><head><meta charset=\"utf-8\"><title>Orvane - results</title></head>", 0),
              0u);
    EXPECT_EQ(Count(page, "<tr>"), cells.size());
    for (const auto& [name, folder] : cells)
        EXPECT_NE(page.find("<a href=\"" + platform::display::FileUri(Wide(folder + name).Str()) + "\">" +
                            name + "</a>"),
                  std::string::npos)
            << name;

    ChooseFile(ID_SAVE_RESULTS, m_out / "found.xml");
    const std::string xml = ReadAll(m_out / "found.xml");
    EXPECT_NE(xml.find("<COUNT>" + std::to_string(cells.size()) + "</COUNT>"), std::string::npos);
    EXPECT_EQ(Count(xml, "<ITEM>"), cells.size());

    // Two entries go from the disk; the rest come back from the XML file.
    std::vector<std::string> left = RowPaths();
    for (int gone = 0; gone < 2; ++gone) {
        std::filesystem::remove_all(left.back());
        left.pop_back();
    }
    ChooseFile(ID_OPEN_RESULTS, m_out / "found.xml");
    EXPECT_EQ(RowPaths(), left);
}

} // namespace
} // namespace programtest

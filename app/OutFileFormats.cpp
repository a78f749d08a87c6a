// The four forms of a result file, each written row by row in the list's display order from the
// rows that are in the list (rows deleted from it are not written, although their records remain).
// Each row's line is made in a string kept from row to row, from cells read into a buffer kept the
// same way: a string for every piece cost more than writing the file.

#include "app/CellText.h"
#include "app/MyQXVPListCtrl.h"
#include "app/OutFile.h"
#include "app/ResultMarkup.h"
#include "platform/display/FileUris.h"
#include "platform/kernel/Path.h"
#include "platform/net/SmbUrl.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace outfileformats {

using Column = CMyQXVPListCtrl::Column;
using resultmarkup::AppendEscaped;
using resultmarkup::AppendOneLine;

constexpr Column kDateColumns[] = {Column::kCreated, Column::kModified, Column::kAccessed};
constexpr struct {
    Column column;
    std::wstring_view tag;
} kXmlDates[] = {
    {Column::kCreated, L"CREATED"}, {Column::kModified, L"MODIFIED"}, {Column::kAccessed, L"ACCESSED"}};

// The path as a link that a browser follows to it: a local path as a file: URL, a network path as
// its smb: URL, every byte of a name's UTF-8 but the unreserved ones percent-encoded, so that a
// '%', '?', '#' or space in a name is read as part of it. The URL needs no markup escape. It lives
// here, not in the markup the reader shares, so that the reader links no network or display code.
void AppendLink(std::wstring& line, std::wstring_view path) {
    const std::string url = platform::path::IsUnc(path) ? platform::net::UncToSmbUrl(path)
                                                        : platform::display::FileUri(std::wstring(path));
    line.append(url.begin(), url.end());
}

void AppendDecimal(std::wstring& line, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    line.append(digits, end);
}

// The text table: the row is always six fields, so an empty name keeps its place.
BOOL WriteText(CMyQXVPListCtrl& list, COutFile& file) {
    if (!file.Write(L"Name\tPath\tSize\tCreated\tModified\tAccessed\n"))
        return FALSE;
    std::wstring line;
    CCellText cell;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        line.clear();
        AppendOneLine(line, cell.Read(list, row, Column::kName));
        line += L'\t';
        AppendOneLine(line, cell.Read(list, row, Column::kPath));
        line += L'\t';
        AppendDecimal(line, list.GetResultItem(row).GetSize());
        for (const Column column : kDateColumns) {
            line += L'\t';
            AppendOneLine(line, cell.Read(list, row, column));
        }
        line += L'\n';
        if (!file.Write(line))
            return FALSE;
    }
    return TRUE;
}

BOOL WriteHtml(CMyQXVPListCtrl& list, COutFile& file) {
    std::wstring line = L"<html><head><meta charset=\"utf-8\"><title>Orvane - results</title></head>\r\n"
                        L"<body><table cellpadding=0 cellspacing=0 border=\"1\"><tr bgcolor=\"black\">";
    for (const std::wstring_view heading : {L"Name", L"Path", L"Size", L"Created", L"Modified", L"Accessed"})
        line.append(L"<td><b><font color=\"white\">").append(heading).append(L"</font></b></td>");
    if (!file.Write(line.append(L"</tr>\n")))
        return FALSE;
    CCellText cell;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CFoundItem item = list.GetResultItem(row);
        const CString folder = item.GetFolder();
        line = L"<tr><td><a href=\"";
        AppendLink(line, item.GetPathView());
        line += L"\">";
        AppendEscaped(line, item.GetName().View());
        line += L"</a></td><td><a href=\"";
        AppendLink(line, folder.View());
        line += L"\">";
        AppendEscaped(line, folder.View());
        line += L"</a></td><td>&nbsp;";
        AppendEscaped(line, cell.Read(list, row, Column::kSize));
        line += L"</td>";
        for (const Column column : kDateColumns) {
            line += L"<td>";
            AppendEscaped(line, cell.Read(list, row, column));
            line += L"</td>";
        }
        if (!file.Write(line.append(L"</tr>\n")))
            return FALSE;
    }
    return file.Write(L"\r\n</table></body></html>");
}

// The play list: one full path a line.
BOOL WritePaths(CMyQXVPListCtrl& list, COutFile& file) {
    std::wstring line;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        line.clear();
        AppendOneLine(line, list.GetResultItem(row).GetPathView());
        if (!file.Write(line.append(L"\n")))
            return FALSE;
    }
    return TRUE;
}

} // namespace outfileformats

BOOL COutFile::WriteXml(CMyQXVPListCtrl& list, COutFile& file) {
    using namespace outfileformats;
    std::wstring line = L"<?xml version=\"1.0\"?>\n<RESULT>\n\t<COUNT>";
    AppendDecimal(line, list.GetItemCount());
    if (!file.Write(line.append(L"</COUNT>\n")))
        return FALSE;
    CCellText cell;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        line = L"\t<ITEM>\n\t\t<NAME>";
        AppendEscaped(line, cell.Read(list, row, Column::kName));
        line += L"</NAME>\n\t\t<PATH>";
        AppendEscaped(line, cell.Read(list, row, Column::kPath));
        line += L"</PATH>\n\t\t<SIZE>";
        AppendDecimal(line,
                      cell.Read(list, row, Column::kSize).empty() ? 0 : list.GetResultItem(row).GetSize());
        line += L"</SIZE>\n";
        for (const auto& [column, tag] : kXmlDates) {
            line.append(L"\t\t<").append(tag).append(L">");
            AppendEscaped(line, cell.Read(list, row, column));
            line.append(L"</").append(tag).append(L">\n");
        }
        if (!file.Write(line.append(L"\t</ITEM>\n")))
            return FALSE;
    }
    return file.Write(L"</RESULT>\n\n");
}

BOOL COutFile::Export(CMyQXVPListCtrl& list, const CString& strPath) {
    using namespace outfileformats;
    // The text after the last dot, the whole path without one; compared case-sensitively, so that
    // "results.TXT" is a play list.
    const int dot = strPath.ReverseFind(L'.');
    const CString extension = dot >= 0 ? strPath.Mid(dot + 1) : strPath;
    COutFile file;
    if (!file.Create(strPath))
        return FALSE;
    BOOL written = FALSE;
    if (extension == L"html" || extension == L"htm")
        written = WriteHtml(list, file);
    else if (extension == L"txt")
        written = WriteText(list, file);
    else if (extension == L"xml")
        written = WriteXml(list, file);
    else
        written = WritePaths(list, file);
    // Closed whatever happened, since Close tells the user of a failed write.
    return file.Close() && written;
}

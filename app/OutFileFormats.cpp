// The four forms of a result file, each written row by row in the list's display order from the
// rows that are in the list (rows deleted from it are not written, although their records remain).

#include "app/MyQXVPListCtrl.h"
#include "app/OutFile.h"
#include "app/ResultMarkup.h"

#include <string>

namespace {

using Column = CMyQXVPListCtrl::Column;
using resultmarkup::Escape;
using resultmarkup::OneLine;

CString Cell(CMyQXVPListCtrl& list, int nRow, int nColumn) {
    return list.GetItemText(nRow, nColumn);
}

CString Decimal(std::int64_t value) {
    return CString(std::to_wstring(value).c_str());
}

// The text table: the row is always six fields, so an empty name keeps its place.
BOOL WriteText(CMyQXVPListCtrl& list, COutFile& file) {
    if (!file.Write(L"Name\tPath\tSize\tCreated\tModified\tAccessed\n"))
        return FALSE;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        CString line = OneLine(Cell(list, row, Column::kName));
        line += L"\t" + OneLine(Cell(list, row, Column::kPath));
        line += L"\t" + Decimal(list.GetResultItem(row).GetSize());
        for (const int column : {Column::kCreated, Column::kModified, Column::kAccessed})
            line += L"\t" + OneLine(Cell(list, row, column));
        if (!file.Write(line + L"\n"))
            return FALSE;
    }
    return TRUE;
}

BOOL WriteHtml(CMyQXVPListCtrl& list, COutFile& file) {
    CString head =
        L"<html><title>Orvane - results</title>\r\n<body><table cellpadding=0 cellspacing=0 border=\"1\">"
        L"<tr bgcolor=\"black\">";
    for (const LPCWSTR heading : {L"Name", L"Path", L"Size", L"Created", L"Modified", L"Accessed"})
        head += CString(L"<td><b><font color=\"white\">") + heading + L"</font></b></td>";
    if (!file.Write(head + L"</tr>\n"))
        return FALSE;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CFoundItem item = list.GetResultItem(row);
        const CString folder = Escape(item.GetFolder());
        CString line = L"<tr><td><a href=\"" + Escape(item.GetPath()) + L"\">" + Escape(item.GetName()) +
                       L"</a></td><td><a href=\"" + folder + L"\">" + folder + L"</a></td><td>&nbsp;" +
                       Escape(Cell(list, row, Column::kSize)) + L"</td>";
        for (const int column : {Column::kCreated, Column::kModified, Column::kAccessed})
            line += L"<td>" + Escape(Cell(list, row, column)) + L"</td>";
        if (!file.Write(line + L"</tr>\n"))
            return FALSE;
    }
    return file.Write(L"\r\n</table></body></html>");
}

// The play list: one full path a line.
BOOL WritePaths(CMyQXVPListCtrl& list, COutFile& file) {
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (!file.Write(OneLine(list.GetResultItem(row).GetPath()) + L"\n"))
            return FALSE;
    return TRUE;
}

} // namespace

BOOL COutFile::WriteXml(CMyQXVPListCtrl& list, COutFile& file) {
    if (!file.Write(L"<?xml version=\"1.0\"?>\n<RESULT>\n"))
        return FALSE;
    CString count;
    count.Format(L"\t<COUNT>%d</COUNT>\n", list.GetItemCount());
    file.Write(count);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CString size = Cell(list, row, Column::kSize).IsEmpty()
                                 ? CString(L"0")
                                 : Decimal(list.GetResultItem(row).GetSize());
        const CString item = L"\t<ITEM>\n\t\t<NAME>" + Escape(Cell(list, row, Column::kName)) +
                             L"</NAME>\n\t\t<PATH>" + Escape(Cell(list, row, Column::kPath)) +
                             L"</PATH>\n\t\t<SIZE>" + size + L"</SIZE>\n\t\t<CREATED>" +
                             Escape(Cell(list, row, Column::kCreated)) + L"</CREATED>\n\t\t<MODIFIED>" +
                             Escape(Cell(list, row, Column::kModified)) + L"</MODIFIED>\n\t\t<ACCESSED>" +
                             Escape(Cell(list, row, Column::kAccessed)) + L"</ACCESSED>\n\t</ITEM>\n";
        if (!file.Write(item))
            return FALSE;
    }
    return file.Write(L"</RESULT>\n\n");
}

BOOL COutFile::Export(CMyQXVPListCtrl& list, const CString& strPath) {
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
    return written && file.Close();
}

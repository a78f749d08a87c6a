#pragma once
// How a result file carries texts that its own syntax would misread: markup (HTML, XML) writes
// &, <, >, quotes, tabs and line breaks as references, so every file stays well-formed whatever
// the file names hold, and the XML loader turns them back; line formats (text table, play list)
// keep a row on one line by writing each tab and line break as a blank.

#include "platform/base/String.h"

#include <string>
#include <string_view>

namespace resultmarkup {

// Each appends the text as the form needs it to the line being made.
void AppendEscaped(std::wstring& line, std::wstring_view text);
void AppendOneLine(std::wstring& line, std::wstring_view text);
// The references AppendEscaped writes and any numeric one; an unknown or broken reference stays as
// it is.
CString Unescape(const CString& text);

} // namespace resultmarkup

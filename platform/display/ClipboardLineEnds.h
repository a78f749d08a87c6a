#pragma once
// Lines of text as the window server's clipboard passes them between programs: other programs end
// their lines in LF, the program's text ends them in CR LF. Only the text crossing between the two
// changes; inside the program nothing does.

#include <string>
#include <string_view>

namespace platform::display {

// The program's text for other programs: each CR LF becomes LF; a CR alone stays.
std::wstring DesktopLineEnds(std::wstring_view text);
// Other programs' text for the program: each LF not already after a CR becomes CR LF.
std::wstring ProgramLineEnds(std::wstring_view text);

} // namespace platform::display

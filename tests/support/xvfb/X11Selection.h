#pragma once
// The X server's CLIPBOARD selection read as another program reads it, through the test's own
// connection.

#include <optional>
#include <string>

struct _XDisplay;

namespace displaytest {

// Asks the selection's owner for it in the target's form ("UTF8_STRING", "text/uri-list",
// "TARGETS") and waits for the answer, at most 10 s; none when the owner refuses or there is none.
std::optional<std::string> ReadClipboard(_XDisplay* display, const char* target);

} // namespace displaytest

#pragma once
// The mouse cursor an X server shows now, as its XFixes extension tells it.

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace displaytest {

struct ServerCursor {
    std::string name; // the name the cursor was given; empty for none
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<unsigned long> pixels; // A,R,G,B, premultiplied
};

// None when the server has no XFixes to tell it.
std::optional<ServerCursor> ShownCursor(_XDisplay* probe);

} // namespace displaytest

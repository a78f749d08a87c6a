#pragma once
// The screen of an X server as a test sees it, read through the test's own connection.

#include "platform/gdi/Gdi.h"

#include <string>
#include <vector>

struct _XDisplay;

namespace displaytest {

// Waits until the server has done all that was asked of it through the connection.
void Sync(_XDisplay* display);
// The colour of the root window's pixel; CLR_INVALID when it cannot be read.
COLORREF ScreenPixel(_XDisplay* display, POINT at);
// The colours of the area's pixels on the screen, row by row; empty when they cannot be read.
std::vector<COLORREF> ScreenPixels(_XDisplay* display, const RECT& area);
// The colour of the pixel once it is the wanted one, or the last one seen after 10 s. The server
// draws what it is sent in its own time: each round handles this thread's queued window work,
// then waits on the server itself (XSync) before it looks.
COLORREF WaitForScreenPixel(_XDisplay* display, POINT at, COLORREF wanted);
// The screen, or the part of it in `area`, as a PNG file, a look for people; false with the reason
// in *error.
bool SaveScreenPng(_XDisplay* display, const std::string& path, std::string* error,
                   const RECT* area = nullptr);

} // namespace displaytest

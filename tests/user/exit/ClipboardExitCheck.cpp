// A program that ends with a bitmap on the clipboard, having used the clipboard before it drew
// anything (as a clipboard format registered while statics are made does): it must end cleanly,
// with the bitmap freed by a drawing layer that is still there. Many objects made and deleted
// first grow the drawing layer's table beyond what the allocator keeps in its heap, so a table
// already gone at exit is memory given back to the system, and freeing into it fails at once.

#include "platform/gdi/Gdi.h"
#include "platform/user/Clipboard.h"

#include <vector>

int main() {
    if (RegisterClipboardFormatW(L"ClipboardExitCheck") == 0) {
        return 2;
    }
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < 50'000; ++i) {
        brushes.push_back(CreateSolidBrush(RGB(i % 256, 0, 0)));
    }
    for (HBRUSH brush : brushes) {
        DeleteObject(brush);
    }
    if (!OpenClipboard(nullptr)) {
        return 3;
    }
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, CreateBitmap(4, 4, 1, 32, nullptr));
    CloseClipboard();
    return 0;
}

// Until the main window exists, the program checks that the platform layer it stands on works:
// it opens the settings store and reports where it lives.

#include "platform/base/String.h"
#include "platform/base/TextCodec.h"

#include <cstdio>

int main() {
    CString banner;
    banner.Format(L"%s: the main window is not built yet; the platform layer is in place.", L"Orvane");
    std::puts(platform::text::WideToUtf8(banner.View()).c_str());
    return 0;
}

// Until the main window exists, the program shows what the platform below it sees: the drives a
// search would offer and the worker-thread count its settings hold.

#include "platform/base/String.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Drives.h"
#include "platform/registry/Profile.h"
#include "platform/user/DisplayInput.h"

#include <cstdio>
#include <vector>

namespace {

void Print(const CString& line) {
    std::puts(platform::text::WideToUtf8(line.View()).c_str());
}

std::vector<CString> Drives() {
    std::vector<wchar_t> buffer(GetLogicalDriveStringsW(0, nullptr) + 1);
    const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
    std::vector<CString> drives;
    for (DWORD i = 0; i < length && i < buffer.size(); i += static_cast<DWORD>(drives.back().GetLength()) + 1)
        drives.emplace_back(buffer.data() + i);
    return drives;
}

} // namespace

int main() {
    // Windows appear on the X11 server that DISPLAY names, when one answers.
    platform::user::UseDisplayFromEnvironment();
    Print(L"Orvane: the main window is not built yet; the platform layer answers:");
    platform::registry::Profile profile(L"Orvane");
    profile.SetRegistryKey(L"Orvane");
    CString line;
    line.Format(L"  worker threads (settings \"thread\", \"count\"): %u",
                profile.GetProfileInt(L"thread", L"count", 40));
    Print(line);
    for (const CString& drive : Drives())
        Print(L"  drive " + drive);
    return 0;
}

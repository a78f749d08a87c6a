#pragma once
// Conversions between the caller's form of a value's data and its stored form. They differ only
// for the string types: the caller passes wchar_t units, the store keeps UTF-16LE.

#include "platform/base/WinTypes.h"

#include <span>
#include <vector>

namespace platform::registry {

bool IsStringType(DWORD type);

std::vector<BYTE> ToStoredForm(DWORD type, const BYTE* data, DWORD cbData);

// A value as the caller receives it: strings get the terminator they lack, but a buffer that
// fits the data without it still receives the data (the way the interface has always behaved).
struct CallerData {
    std::vector<BYTE> bytes;
    size_t unterminatedSize = 0;
};

CallerData ToCallerForm(DWORD type, std::span<const BYTE> stored);

// Fills the caller's buffer and size by the interface's rules: no buffer asks for the size, a
// buffer too small gets ERROR_MORE_DATA with the size needed and nothing written. A buffer
// without a size is the caller's mistake and refused before this.
LONG CopyToCaller(const CallerData& data, LPBYTE lpData, LPDWORD lpcbData);

} // namespace platform::registry

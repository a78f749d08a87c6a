#pragma once
// Guessing whether a buffer read from a file is UTF-16LE text, for the text finder.
//
// The tests, in order:
//   - fewer than 2 bytes: not Unicode, with no result;
//   - starts with FF FE: Unicode (IS_TEXT_UNICODE_SIGNATURE);
//   - starts with FE FF: not Unicode, it is big-endian (IS_TEXT_UNICODE_REVERSE_SIGNATURE);
//   - an odd number of bytes: not Unicode (IS_TEXT_UNICODE_ODD_LENGTH);
//   - otherwise, looking at the 16-bit little-endian units: if more than half of them have a
//     zero high byte and a printable or white-space low byte, it is Unicode
//     (IS_TEXT_UNICODE_STATISTICS); if more than half are that pattern byte-swapped, it is
//     big-endian (IS_TEXT_UNICODE_REVERSE_STATISTICS). A zero unit before the end reports
//     IS_TEXT_UNICODE_NULL_BYTES without deciding.
// Plain ASCII or UTF-8 text has no zero bytes, so no unit has a zero high byte and it is never
// taken for UTF-16.
//
// When lpiResult is given, its value on entry selects which results the caller wants to learn
// (0 or IS_TEXT_UNICODE_... masks); on return it holds the results found among them.

#include "platform/base/WinTypes.h"

constexpr INT IS_TEXT_UNICODE_ASCII16 = 0x0001;
constexpr INT IS_TEXT_UNICODE_STATISTICS = 0x0002;
constexpr INT IS_TEXT_UNICODE_SIGNATURE = 0x0008;
constexpr INT IS_TEXT_UNICODE_REVERSE_ASCII16 = 0x0010;
constexpr INT IS_TEXT_UNICODE_REVERSE_STATISTICS = 0x0020;
constexpr INT IS_TEXT_UNICODE_REVERSE_SIGNATURE = 0x0080;
constexpr INT IS_TEXT_UNICODE_ODD_LENGTH = 0x0200;
constexpr INT IS_TEXT_UNICODE_NULL_BYTES = 0x1000;
constexpr INT IS_TEXT_UNICODE_UNICODE_MASK = 0x000F;
constexpr INT IS_TEXT_UNICODE_REVERSE_MASK = 0x00F0;
constexpr INT IS_TEXT_UNICODE_NOT_UNICODE_MASK = 0x0F00;
constexpr INT IS_TEXT_UNICODE_NOT_ASCII_MASK = 0xF000;

using LPINT = INT*;

BOOL IsTextUnicode(const void* lpv, int iSize, LPINT lpiResult);

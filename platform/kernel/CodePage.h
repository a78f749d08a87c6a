#pragma once
// Conversions between the program's wide text and byte text. The machine's ANSI and OEM code
// pages are both UTF-8, so CP_ACP, CP_OEMCP and CP_UTF8 convert alike. Wide text holds code
// points; bytes that are not valid UTF-8 become U+DC80..U+DCFF and come back unchanged, unless
// the caller asks for strictness with MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS.

#include "platform/base/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;

UINT GetACP();
UINT GetOEMCP();

// cbMultiByte / cchWideChar of -1 means "up to and including the terminator". An output size of
// 0 asks for the size needed; a smaller output than needed gives 0 and ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
// lpDefaultChar and lpUsedDefaultChar must be null, as for every UTF-8 conversion.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

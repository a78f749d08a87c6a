#pragma once
// CDWordArray: an array of DWORDs, stored as its count and the values little-endian.

#include "platform/base/Array.h"

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
};

#pragma once
// CUIntArray: an array of UINTs, stored as its count and the values as little-endian DWORDs.

#include "platform/base/Array.h"

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_SERIAL(CUIntArray)
};

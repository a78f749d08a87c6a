#pragma once
// CWordArray: an array of WORDs, stored as its count and the values little-endian.

#include "platform/base/Array.h"

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
};

#pragma once
// CByteArray: an array of bytes, stored as its count and the bytes.

#include "platform/base/Array.h"

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
};

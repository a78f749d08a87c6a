#pragma once
// CStringArray: an array of strings, stored as its count and the strings in the archive's string form.

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
};

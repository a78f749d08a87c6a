#pragma once
// CMapStringToString: strings by case-sensitive string key, stored as the count and each key and value.

#include "platform/base/Map.h"
#include "platform/base/String.h"

class CMapStringToString : public CMap<CString, LPCWSTR, CString, LPCWSTR> {
    DECLARE_SERIAL(CMapStringToString)
};

#pragma once
// CMapStringToOb: object pointers by case-sensitive string key, stored as the count and each key and object
// record. The map does not own the objects.

#include "platform/base/Map.h"
#include "platform/base/String.h"

class CMapStringToOb : public CMap<CString, LPCWSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
};

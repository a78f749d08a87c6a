#pragma once
// CMapStringToPtr: untyped pointers by case-sensitive string key; it cannot be stored.

#include "platform/base/Map.h"
#include "platform/base/String.h"

class CMapStringToPtr : public CMap<CString, LPCWSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
};

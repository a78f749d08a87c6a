#pragma once
// CMapPtrToPtr: untyped pointers by pointer; it cannot be stored.

#include "platform/base/Map.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
};

#pragma once
// CMapWordToPtr: untyped pointers by WORD; it cannot be stored.

#include "platform/base/Map.h"

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
};

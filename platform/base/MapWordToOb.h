#pragma once
// CMapWordToOb: object pointers by WORD key, stored as the count and each key and object record. The map
// does not own the objects.

#include "platform/base/Map.h"

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
};

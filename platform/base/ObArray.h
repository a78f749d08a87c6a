#pragma once
// CObArray: an array of object pointers, stored as its count and an object record for each. The array
// does not own the objects.

#include "platform/base/Array.h"

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
};

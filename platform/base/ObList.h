#pragma once
// CObList: a list of object pointers, stored as its count and an object record for each. The list does
// not own the objects.

#include "platform/base/List.h"

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
};

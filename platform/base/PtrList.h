#pragma once
// CPtrList: a list of untyped pointers; it cannot be stored.

#include "platform/base/List.h"

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
};

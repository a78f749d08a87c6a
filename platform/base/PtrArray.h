#pragma once
// CPtrArray: an array of untyped pointers; it cannot be stored.

#include "platform/base/Array.h"

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

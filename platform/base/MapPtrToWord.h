#pragma once
// CMapPtrToWord: wORDs by pointer; it cannot be stored.

#include "platform/base/Map.h"

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
};

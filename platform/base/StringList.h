#pragma once
// CStringList: a list of strings, stored as its count and the strings in order.

#include "platform/base/List.h"
#include "platform/base/String.h"

class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
};

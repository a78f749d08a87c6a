#pragma once
// A small serializable object for registry-layer tests: a number and a name.

#include "platform/base/Archive.h"

class CRegistryTestItem : public CObject {
    DECLARE_SERIAL(CRegistryTestItem)
public:
    CRegistryTestItem() = default;
    CRegistryTestItem(LONG n, LPCWSTR name) : number(n), text(name) {}
    LONG number = 0;
    CString text;

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << number << text;
        else
            ar >> number >> text;
    }
    bool operator==(const CRegistryTestItem& other) const {
        return number == other.number && text == other.text;
    }
};

#pragma once
// The archive fuzzing entry, shared by the libFuzzer target and the test that replays the seed
// corpus with the normal build. It defines classes, so exactly one source per program includes it.
//
// The input is a loading archive of operations: a BYTE that picks what to read next (a number, a
// string, an object record, a collection), then that item's stored form, until the data ends.

#include "platform/base/Archive.h"
#include "platform/base/ByteArray.h"
#include "platform/base/DWordArray.h"
#include "platform/base/MapStringToOb.h"
#include "platform/base/MapStringToString.h"
#include "platform/base/MapWordToOb.h"
#include "platform/base/MemFile.h"
#include "platform/base/ObArray.h"
#include "platform/base/ObList.h"
#include "platform/base/OleDateTime.h"
#include "platform/base/StringArray.h"
#include "platform/base/StringList.h"
#include "platform/base/UIntArray.h"
#include "platform/base/WordArray.h"

#include <cstddef>
#include <cstdint>

namespace archivefuzz {

// What the operation byte picks (modulo the count).
enum Operation : BYTE {
    opNumbers,
    opString,
    opAnyObject,
    opShape,
    opByteArray,
    opWordArray,
    opDWordArray,
    opUIntArray,
    opStringArray,
    opObArray,
    opStringList,
    opObList,
    opMapStringToString,
    opMapWordToOb,
    opMapStringToOb,
    opTextLine,
    opDateTime,
    opCount,
};

// A shape with a name and a link to any object; the links make shared and cyclic graphs.
class CFuzzShape : public CObject {
    DECLARE_SERIAL(CFuzzShape)
public:
    LONG id = 0;
    CString name;
    CObject* link = nullptr; // not owned: the archive's caller deletes what it created

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << id << name << link;
        else
            ar >> id >> name >> link;
    }
};

// A versionable shape that holds more shapes, so that object records nest inside collections.
class CFuzzGroup : public CFuzzShape {
    DECLARE_SERIAL(CFuzzGroup)
public:
    CObArray members;
    UINT loadedSchema = 0;

    void Serialize(CArchive& ar) override {
        if (ar.IsLoading())
            loadedSchema = ar.GetObjectSchema();
        CFuzzShape::Serialize(ar);
        members.Serialize(ar);
    }
};

IMPLEMENT_SERIAL(CFuzzShape, CObject, 1)
IMPLEMENT_SERIAL(CFuzzGroup, CFuzzShape, VERSIONABLE_SCHEMA | 2)

// The values opNumbers reads, in this order.
struct Numbers {
    BYTE b = 0;
    WORD w = 0;
    DWORD dw = 0;
    LONGLONG ll = 0;
    double d = 0;
    float f = 0;
    wchar_t wc = 0;
    bool flag = false;

    template <class Archive> void Transfer(Archive& ar) {
        if (ar.IsStoring())
            ar << b << w << dw << ll << d << f << wc << flag;
        else
            ar >> b >> w >> dw >> ll >> d >> f >> wc >> flag;
    }
};

inline void LoadOne(CArchive& ar, BYTE op) {
    switch (op % opCount) {
    case opNumbers: {
        Numbers numbers;
        numbers.Transfer(ar);
        break;
    }
    case opString: {
        CString s;
        ar >> s;
        break;
    }
    case opAnyObject: {
        CObject* p;
        ar >> p;
        break;
    }
    case opShape: {
        CFuzzShape* p;
        ar >> p;
        break;
    }
    case opByteArray:
        CByteArray().Serialize(ar);
        break;
    case opWordArray:
        CWordArray().Serialize(ar);
        break;
    case opDWordArray:
        CDWordArray().Serialize(ar);
        break;
    case opUIntArray:
        CUIntArray().Serialize(ar);
        break;
    case opStringArray:
        CStringArray().Serialize(ar);
        break;
    case opObArray:
        CObArray().Serialize(ar);
        break;
    case opStringList:
        CStringList().Serialize(ar);
        break;
    case opObList:
        CObList().Serialize(ar);
        break;
    case opMapStringToString:
        CMapStringToString().Serialize(ar);
        break;
    case opMapWordToOb:
        CMapWordToOb().Serialize(ar);
        break;
    case opMapStringToOb:
        CMapStringToOb().Serialize(ar);
        break;
    case opTextLine: {
        CString line;
        ar.ReadString(line);
        break;
    }
    case opDateTime: {
        COleDateTime date;
        COleDateTimeSpan span;
        ar >> date >> span;
        break;
    }
    }
}

// Loads every operation in the data; true when all of it loaded, false when the archive refused
// it with CArchiveException. Any other exception escapes, which the fuzzer reports as a crash.
inline bool LoadArchive(const std::uint8_t* data, std::size_t size) {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    bool complete = true;
    try {
        BYTE op;
        while (ar.Read(&op, 1) == 1)
            LoadOne(ar, op);
    } catch (const CArchiveException&) {
        complete = false;
    }
    for (CObject* p : ar.GetCreatedObjects())
        delete p;
    return complete;
}

} // namespace archivefuzz

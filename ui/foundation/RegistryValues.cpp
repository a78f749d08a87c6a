// The archived values: objects, collections, rectangles, points and word arrays in binary values.

#include "ui/foundation/Registry.h"

#include "ui/foundation/RegistryForm.h"

// The chain stops at the first failure: a read-only object never runs the writer, and a failed
// writer never reaches WriteBinary, so the stored value stays as it was.
template <class Store> BOOL CQXVPRegistry::WriteStored(LPCTSTR lpszValueName, Store&& store) {
    std::vector<BYTE> bytes;
    return !m_bReadOnly && store(bytes) && WriteBinary(lpszValueName, bytes);
}

// The value's type is fetched but not checked, so bytes of any type are accepted if they load. A
// load can still fail after a successful query, so the return value, not m_lLastResult, tells
// whether the target was filled.
template <class Load> BOOL CQXVPRegistry::ReadStored(LPCTSTR lpszValueName, Load&& load) {
    std::vector<BYTE> bytes;
    DWORD dwType = REG_NONE;
    return QueryValue(lpszValueName, bytes, dwType, TRUE) && load(registryform::ByteView(bytes));
}

// Read this form back through the CObject*& overload; the CObject& overloads neither write nor
// expect the class record.
BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, CObject* pObject) {
    return WriteStored(lpszValueName, [&](std::vector<BYTE>& out) {
        return registryform::Store([&](CArchive& ar) { ar << pObject; }, out);
    });
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, CObject& object) {
    return WriteStored(lpszValueName, [&](std::vector<BYTE>& out) {
        return registryform::Store([&](CArchive& ar) { object.Serialize(ar); }, out);
    });
}

// The cast selects the CObject& overload. Without it the call would resolve to this same function
// and recurse without end; the next three collection overloads rely on the same cast.
BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, CObList& list) {
    return Write(lpszValueName, static_cast<CObject&>(list));
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, CByteArray& array) {
    return Write(lpszValueName, static_cast<CObject&>(array));
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, CDWordArray& array) {
    return Write(lpszValueName, static_cast<CObject&>(array));
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, CStringArray& array) {
    return Write(lpszValueName, static_cast<CObject&>(array));
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, CStringList& list) {
    return Write(lpszValueName, static_cast<CObject&>(list));
}

// A point (3, 4) is stored as the elements 3, 4, 0, 0, 0; reading uses only the first two.
BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, const CPoint& point) {
    return WriteStored(lpszValueName,
                       [&](std::vector<BYTE>& out) { return registryform::StorePoint(point, out); });
}

// Sixteen bytes with no count in front, so the field order alone gives them meaning.
BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, const CRect& rect) {
    return WriteStored(lpszValueName,
                       [&](std::vector<BYTE>& out) { return registryform::StoreRect(rect, out); });
}

// Three words take 10 bytes: 4 for the count and 2 for each element.
BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, const CWordArray& array) {
    return WriteStored(lpszValueName,
                       [&](std::vector<BYTE>& out) { return registryform::StoreWordArray(array, out); });
}

// On success the pointer is overwritten without deleting what it pointed to, so the caller must
// release any earlier object first.
BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CObject*& pObject) {
    return ReadStored(lpszValueName, [&](registryform::ByteView bytes) {
        return registryform::LoadObjectWithClass(bytes, pObject);
    });
}

// When the class can be created at run time, good data passes through Serialize twice, first on a
// trial object, so Serialize should not have effects outside its object.
BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CObject& object) {
    return ReadStored(lpszValueName,
                      [&](registryform::ByteView bytes) { return registryform::LoadObject(bytes, object); });
}

// Pointers to the old elements kept elsewhere dangle after a successful read.
BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CObList& list) {
    return ReadStored(lpszValueName,
                      [&](registryform::ByteView bytes) { return registryform::LoadObList(bytes, list); });
}

BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CRect& rect) {
    return ReadStored(lpszValueName,
                      [&](registryform::ByteView bytes) { return registryform::LoadRect(bytes, rect); });
}

// Skips ReadStored because that helper drops the type, and a point is accepted only from a
// REG_BINARY value.
BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CPoint& point) {
    std::vector<BYTE> bytes;
    DWORD dwType = REG_NONE;
    return QueryValue(lpszValueName, bytes, dwType, TRUE) && dwType == REG_BINARY &&
           registryform::LoadPoint(bytes, point);
}

BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CByteArray& array) {
    return ReadStored(lpszValueName, [&](registryform::ByteView bytes) {
        return registryform::LoadByteArray(bytes, array);
    });
}

// The stored count is checked against the remaining bytes before the array is sized, so a count of
// 1000 with 6 bytes left fails.
BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CWordArray& array) {
    return ReadStored(lpszValueName, [&](registryform::ByteView bytes) {
        return registryform::LoadWordArray(bytes, array);
    });
}

BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CDWordArray& array) {
    return ReadStored(lpszValueName, [&](registryform::ByteView bytes) {
        return registryform::LoadDWordArray(bytes, array);
    });
}

BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CStringArray& array) {
    return ReadStored(lpszValueName, [&](registryform::ByteView bytes) {
        return registryform::LoadStringArray(bytes, array);
    });
}

// Replaces the strings instead of appending, and only once the whole list has loaded.
BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CStringList& list) {
    return ReadStored(lpszValueName, [&](registryform::ByteView bytes) {
        return registryform::LoadStringList(bytes, list);
    });
}

// Object records: each class and each object gets an index the first time it is stored (classes
// and objects share one counter starting at 1); later occurrences store only the index.

#include "platform/base/Archive.h"

#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <cstring>

namespace {

// A record opens with a WORD: 0 for null, 0xFFFF for a class stored in full, 0x8000 plus an index
// for a known class, or a bare index for a known object. 0x7FFF says that a DWORD follows, with
// the class flag in its top bit.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr WORD kBigObjectTag = 0x7FFF;
// Keeps indexes clear of the kBigClassTag bit.
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
constexpr UINT kNotSerializable = 0xFFFF;

// Class names are identifiers; a longer stored name is damage, not a class.
constexpr WORD kMaxClassNameLength = 64;

// Objects nest through their Serialize calls; damaged data must not nest them until the stack ends.
constexpr int kMaxLoadDepth = 1000;

} // namespace

void CRuntimeClass::Store(CArchive& ar) const {
    const WORD nLength = static_cast<WORD>(std::strlen(m_lpszClassName));
    // The cast drops VERSIONABLE_SCHEMA, so a schema of 0x80000003 is stored as 3; ReadClass masks
    // the bit off before comparing.
    ar << static_cast<WORD>(m_wSchema) << nLength;
    ar.Write(m_lpszClassName, nLength);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD wSchema;
    WORD nLength;
    ar >> wSchema >> nLength;
    // Leaves room for the terminator, so at most 63 characters pass. ReadClass turns the null
    // result into badClass.
    if (nLength >= kMaxClassNameLength)
        return nullptr;
    char name[kMaxClassNameLength];
    if (ar.Read(name, nLength) != nLength)
        AfxThrowArchiveException(CArchiveException::endOfFile,
                                 ar.GetFile() ? ar.GetFile()->GetFilePath().GetString() : nullptr);
    name[nLength] = '\0';
    if (pwSchemaNum)
        *pwSchemaNum = wSchema;
    return FromName(name);
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    if (const auto it = m_storeMap.find(pOb); it != m_storeMap.end()) {
        WriteTag(it->second, false);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // The order fixes the indexes: the first object of a new class gets 2, after its class got 1,
    // and ReadObject appends its entries in the same order. The object is entered before Serialize
    // so that a reference back to it, even from inside its own data, is stored as an index instead
    // of recursing without end.
    m_storeMap.emplace(pOb, NextMapIndex());
    const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckStoring();
    if (pClassRef->m_wSchema == kNotSerializable)
        AfxThrowNotSupportedException();
    if (const auto it = m_storeMap.find(pClassRef); it != m_storeMap.end()) {
        WriteTag(it->second, true);
        return;
    }
    *this << kNewClassTag;
    pClassRef->Store(*this);
    m_storeMap.emplace(pClassRef, NextMapIndex());
}

void CArchive::WriteTag(DWORD nIndex, bool bClass) {
    // Class 5 is written as 0x8005 and object 5 as 0x0005. Index 0x7FFE is the last to fit a WORD;
    // object 0x7FFF takes the escape and then the DWORD 0x00007FFF.
    if (nIndex < kBigObjectTag) {
        *this << static_cast<WORD>(bClass ? (kClassTag | nIndex) : nIndex);
    } else {
        *this << kBigObjectTag << (bClass ? (kBigClassTag | nIndex) : nIndex);
    }
}

DWORD CArchive::NextMapIndex() {
    if (m_nMapCount >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
    return m_nMapCount++;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    // Both forms are brought to one DWORD with the class flag in bit 31: 0x8005 becomes
    // 0x80000005. kNewClassTag gets the flag too, as 0x80007FFF, which is why the test for a new
    // class below looks at wTag and not at obTag.
    if (wTag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);

    if (!(obTag & kBigClassTag)) {
        if (!pObTag)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == kNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef || pClassRef->m_wSchema == kNotSerializable)
            Throw(CArchiveException::badClass);
        // A class of schema 2 rejects a stored 1, but one of 0x80000002 accepts it and leaves the
        // difference to its Serialize.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            Throw(CArchiveException::badSchema);
        if (m_loadArray.size() >= kMaxMapCount)
            Throw(CArchiveException::badIndex);
        m_loadArray.push_back({pClassRef, nullptr, nSchema, false});
    } else {
        const DWORD nClassIndex = obTag & ~kBigClassTag;
        // An object entry has a null pClass, so a class tag that points at an object is refused as
        // well.
        if (nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].pClass)
            Throw(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
    }
    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    if (pSchema)
        *pSchema = nSchema;
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pRequestedClass) {
    UINT nSchema;
    DWORD obTag;
    CRuntimeClass* pClassRef = ReadClass(pRequestedClass, &nSchema, &obTag);
    if (!pClassRef) {
        // Index 0 is the null pointer; a class entry is not an object.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].pClass)
            Throw(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        // The typed operator>> casts the result without a test of its own, so a reference back to
        // an earlier object needs the class check as much as a new one.
        if (pOb && pRequestedClass && !pOb->IsKindOf(pRequestedClass))
            Throw(CArchiveException::badClass);
        return pOb;
    }
    if (m_nLoadDepth >= kMaxLoadDepth)
        Throw(CArchiveException::genericException);
    if (m_loadArray.size() >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
    // The entry first, so that nothing can fail between creating the object and recording it.
    m_loadArray.push_back({nullptr, nullptr, 0, false});
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        Throw(CArchiveException::badClass);
    // Filled in before Serialize, so that references back to this object resolve while it is still
    // loading, and GetCreatedObjects finds it if the load fails.
    m_loadArray.back() = {nullptr, pOb, 0, true};
    // An index, not a reference, because nested loads append to m_loadArray and can move its
    // elements.
    const size_t nEntry = m_loadArray.size() - 1;

    // Puts back the enclosing object's schema and depth on return and on a throw alike, so that a
    // nested object does not disturb what the outer Serialize gets from GetObjectSchema.
    struct LoadScope {
        CArchive& ar;
        UINT nSavedSchema;
        ~LoadScope() {
            ar.m_nObjectSchema = nSavedSchema;
            --ar.m_nLoadDepth;
        }
    } scope{*this, m_nObjectSchema};
    ++m_nLoadDepth;
    m_nObjectSchema = nSchema;
    pOb->Serialize(*this);
    // Skipped when Serialize throws, which leaves this object and those around it listed by
    // GetUnfinishedObjects.
    m_loadArray[nEntry].bFinished = true;
    return pOb;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    // On loading, the stored schema goes to m_nObjectSchema for the next GetObjectSchema call; an
    // object reference in this place throws badIndex, as no pObTag is passed.
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef, &m_nObjectSchema);
}

UINT CArchive::GetObjectSchema() {
    const UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nSchema;
}

// Takes an index without putting anything in the stream, so loading must call it at the same point
// as storing did, or later references would resolve to the wrong entries. A mapped object is not
// marked as created, so GetCreatedObjects leaves it out.
void CArchive::MapObject(const CObject* pOb) {
    if (IsStoring()) {
        if (pOb && !m_storeMap.contains(pOb))
            m_storeMap.emplace(pOb, NextMapIndex());
    } else {
        if (m_loadArray.size() >= kMaxMapCount)
            Throw(CArchiveException::badIndex);
        m_loadArray.push_back({nullptr, const_cast<CObject*>(pOb), 0, false});
    }
}

std::vector<CObject*> CArchive::GetCreatedObjects() const {
    std::vector<CObject*> objects;
    for (const LoadedEntry& entry : m_loadArray)
        if (entry.bCreated)
            objects.push_back(entry.pObject);
    return objects;
}

std::vector<CObject*> CArchive::GetUnfinishedObjects() const {
    std::vector<CObject*> objects;
    // An object's entry is made before those of the objects its Serialize reads, which gives the
    // outermost-first order.
    for (const LoadedEntry& entry : m_loadArray)
        if (entry.bCreated && !entry.bFinished)
            objects.push_back(entry.pObject);
    return objects;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    // With no class requested, an object of whatever class the record names is accepted; the
    // caller has to check its kind.
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

/*
 * Keeps one process-wide list of run-time classes, filled by registrar objects as they are
 * constructed, and answers lookups by name from it under a lock. Creation by name finds the class
 * and then calls its creator, while type tests follow the base-class pointers and do not use the
 * list.
 */
#include "platform/base/Object.h"

#include "platform/base/TextCodec.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct ClassList {
    std::mutex lock;
    std::vector<CRuntimeClass*> classes;
};

// Built on first use, so registrars in any translation unit may run before this one's statics.
ClassList& Classes() {
    static ClassList list;
    return list;
}

} // namespace

namespace platform {
RuntimeClassRegistrar::RuntimeClassRegistrar(CRuntimeClass* pClass) {
    ClassList& list = Classes();
    std::lock_guard guard(list.lock);
    list.classes.push_back(pClass);
}
} // namespace platform

// The null base ends the walk in IsDerivedFrom, the null creator makes CreateObject return
// nullptr, and 0xFFFF makes IsSerializable false.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                       nullptr};
static const platform::RuntimeClassRegistrar orvaneRegistrarCObject(&CObject::classCObject);

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // The walk starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (!lpszClassName)
        return nullptr;
    ClassList& list = Classes();
    std::lock_guard guard(list.lock);
    // The comparison is case-sensitive, and the first class registered wins if two share a name.
    for (CRuntimeClass* p : list.classes)
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
    // The UTF-8 temporary lives until the lookup returns, and the lookup keeps no pointer to it.
    return lpszClassName ? FromName(platform::text::WideToUtf8(lpszClassName).c_str()) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    const CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
    const CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

#pragma once
// CObject and CRuntimeClass: run-time class information, dynamic creation by class and by name,
// and the serialization hook that archives call.

#include "platform/base/WinTypes.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF when the class cannot be serialized
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of this class, or nullptr when the class cannot be created dynamically.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Lookup among the classes linked into the program; nullptr when none has the name.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCWSTR lpszClassName);

    // The class reference of an archive: written by name and schema, read back by name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

namespace platform {
// Makes a class known to CRuntimeClass::FromName; the IMPLEMENT_ macros create one per class.
struct RuntimeClassRegistrar {
    explicit RuntimeClassRegistrar(CRuntimeClass* pClass);
};
} // namespace platform

class CObject {
public:
    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass() { return &classCObject; }

    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
    // Objects are not copied as a rule; a class that is meant to be copied (an exception, a
    // record) opts in by calling this from its own copy constructor.
    CObject(const CObject&) {}
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    static CRuntimeClass* GetThisClass() {                                                                   \
        return &class##class_name;                                                                           \
    }                                                                                                        \
    CRuntimeClass* GetRuntimeClass() const override {                                                        \
        return &class##class_name;                                                                           \
    }

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define ORVANE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                          \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),        \
                                                   wSchema, pfnNew,                                          \
                                                   &base_class_name::class##base_class_name};                \
    static const platform::RuntimeClassRegistrar orvaneRegistrar##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    ORVANE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    ORVANE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    ORVANE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

namespace platform {
// The object as the given class when it is one (or derives from it), else nullptr. The argument is
// evaluated once, so a list walk's GetNext may be passed directly.
template <class Class, class Object> Class* DynamicDowncast(Object* pObject) {
    return pObject != nullptr && pObject->IsKindOf(Class::GetThisClass()) ? static_cast<Class*>(pObject)
                                                                          : nullptr;
}
} // namespace platform

#define DYNAMIC_DOWNCAST(class_name, object) (platform::DynamicDowncast<class_name>(object))

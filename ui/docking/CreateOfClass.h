#pragma once
// CreateOfClass: an object of a run-time class that a caller may replace (a bar's slider, a dock
// bar, a container), owned from the start. Null when there is no class or it makes no object of
// T, and then nothing it made outlives the call.

#include "platform/base/Object.h"

#include <memory>

template <class T> std::unique_ptr<T> CreateOfClass(const CRuntimeClass* pClass) {
    std::unique_ptr<CObject> pObject(pClass != nullptr ? pClass->CreateObject() : nullptr);
    T* pMade = DYNAMIC_DOWNCAST(T, pObject.get());
    if (pMade == nullptr)
        return nullptr;
    pObject.release();
    return std::unique_ptr<T>(pMade);
}

/*
 * Answers the Win32 resource calls from ResourceTable. An HRSRC is the address of a table entry
 * and an HGLOBAL the address of its bytes, so finding, loading and locking pass pointers along
 * without allocating anything to free. Functions that take an HRSRC check it against the table
 * before reading through it.
 */
#include "platform/user/ResourceApi.h"

#include "platform/kernel/LastError.h"
#include "platform/user/ResourceTable.h"

#include <algorithm>
#include <atomic>
#include <cwchar>

using platform::user::ProgramModule;
using platform::user::Resource;
using platform::user::ResourceTable;

namespace {

// Null stands for the program's own module.
std::atomic<HINSTANCE> g_resourceHandle{nullptr};

const Resource* ResourceOf(HRSRC hResInfo) {
    const auto* resource = reinterpret_cast<const Resource*>(hResInfo);
    if (!resource || !ResourceTable::Instance().IsResource(resource)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return resource;
}

// Zero-length resources still load as a valid pointer.
const BYTE kEmpty[1] = {};

} // namespace

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
    if (lpModuleName == nullptr)
        return ProgramModule();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HINSTANCE AfxGetResourceHandle() {
    // Read once, so that the value tested is the value returned even if another thread sets it in
    // between.
    const HINSTANCE handle = g_resourceHandle;
    return handle ? handle : ProgramModule();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    g_resourceHandle = hInstResource;
}

HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
    // FindResourceExW takes the type before the name, the reverse of the order here; language 0 is
    // the neutral one.
    return FindResourceExW(hModule, lpType, lpName, 0);
}

HRSRC FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage) {
    const Resource* resource = ResourceTable::Instance().Find(hModule, lpType, lpName, wLanguage);
    return reinterpret_cast<HRSRC>(const_cast<Resource*>(resource));
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
    const Resource* resource = ResourceOf(hResInfo);
    if (!resource)
        return nullptr;
    return const_cast<BYTE*>(resource->size ? resource->data : kEmpty);
}

LPVOID LockResource(HGLOBAL hResData) {
    return hResData;
}

// Returns 0 both for an empty resource and for a bad handle; only the latter sets
// ERROR_INVALID_HANDLE.
DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    const Resource* resource = ResourceOf(hResInfo);
    return resource ? resource->size : 0;
}

BOOL FreeResource(HGLOBAL) {
    // FALSE is this call's success result, and LoadResource allocated nothing to release.
    return FALSE;
}

BOOL EnumResourceNamesW(HMODULE hModule, LPCWSTR lpType, ENUMRESNAMEPROCW lpEnumFunc, LONG_PTR lParam) {
    if (lpType == nullptr || lpEnumFunc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const HMODULE module = hModule ? hModule : ProgramModule();
    auto names = ResourceTable::Instance().Names(module, lpType);
    if (names.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    for (auto& [number, text] : names) {
        // A nonzero number is an integer id, and zero means a name in text. The text belongs to
        // the local list, so a callback that needs it later must copy it.
        LPWSTR name = number ? MAKEINTRESOURCEW(number) : text.data();
        if (!lpEnumFunc(module, lpType, name, lParam))
            return FALSE;
    }
    return TRUE;
}

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    if (lpBuffer == nullptr || cchBufferMax < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto text = ResourceTable::Instance().String(hInstance, uID);
    // A size of 0 asks for the string itself: lpBuffer is then the address of a pointer to fill
    // in, and the length must be taken from the return value.
    if (cchBufferMax == 0) {
        *reinterpret_cast<LPCWSTR*>(lpBuffer) = text ? text->data() : nullptr;
        return text ? static_cast<int>(text->size()) : 0;
    }
    // One place is kept for the terminator: "Cancel" into a buffer of 5 copies 4 characters and
    // returns 4. A missing string gives an empty buffer and 0.
    const size_t copied = text ? std::min(text->size(), static_cast<size_t>(cchBufferMax - 1)) : 0;
    if (copied)
        std::wmemcpy(lpBuffer, text->data(), copied);
    lpBuffer[copied] = L'\0';
    return static_cast<int>(copied);
}

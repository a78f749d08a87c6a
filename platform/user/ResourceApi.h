#pragma once
// The module's resources: finding and reading them, and loading strings. Resources come from the
// tables the resource compiler builds into the program (see res/README.md) and from AddResource.

#include "platform/user/ResourceTypes.h"

// Null names the program itself; any other name is unknown (ERROR_MOD_NOT_FOUND).
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);

// The module the framework loads its resources from; the program's own until set otherwise.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// A null module is the program. Names and types are numbers (MAKEINTRESOURCE) or texts compared
// without case. FindResourceW and a language of 0 prefer the neutral resource, else take any;
// another language must match. Fails with ERROR_RESOURCE_DATA_NOT_FOUND (no resources in the
// module), ERROR_RESOURCE_TYPE_NOT_FOUND, ERROR_RESOURCE_NAME_NOT_FOUND or ERROR_RESOURCE_LANG_NOT_FOUND.
HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
HRSRC FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage);
// The resource's bytes stay where they are for the life of the process: LoadResource and
// LockResource hand out the same read-only pointer, and FreeResource does nothing.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);
// Named resources first (upper-cased), then numbered ones from the smallest. FALSE with
// ERROR_RESOURCE_TYPE_NOT_FOUND when the module has none of the type.
BOOL EnumResourceNamesW(HMODULE hModule, LPCWSTR lpType, ENUMRESNAMEPROCW lpEnumFunc, LONG_PTR lParam);

// Copies string uID, cut to cchBufferMax - 1 characters and terminated, and returns the number
// copied. With cchBufferMax 0, lpBuffer receives a read-only pointer to the whole terminated text
// and the call returns its length. A missing or empty string returns 0 (the buffer, if any, empty).
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);

#pragma once
// What the resource compiler's output and the tests use to hand resources to the program: the
// compiled table's entries, the registrar that registers them at start-up, and AddResource.

#include "platform/user/ResourceTypes.h"

#include <cstddef>
#include <vector>

namespace platform::user {

// A type or name in the compiled table: a number, or (number 0) a text.
struct ResourceId {
    WORD number;
    const wchar_t* text;
};

// One compiled resource; the bytes live in the program image.
struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language;
    const BYTE* data;
    DWORD size;
};

// Placed in the compiler's output: registers its table with the program's module.
class ResourceRegistrar {
public:
    ResourceRegistrar(const ResourceEntry* entries, size_t count);
};

// Adds (or, for the same type, name and language, replaces) a resource of `module` at run time.
// Earlier bytes of a replaced resource stay valid.
void AddResource(HMODULE module, LPCWSTR type, LPCWSTR name, std::vector<BYTE> bytes, WORD language = 0);

// The program's own module handle, the one GetModuleHandleW(nullptr) answers.
HMODULE ProgramModule();

} // namespace platform::user

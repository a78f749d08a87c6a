/*
 * Feeds resources into the shared table: the constructor registers a compiled array entry by entry
 * under the program's module, its bytes staying where they are, while the run-time path hands its
 * vector over.
 */
#include "platform/user/ResourceRegistrar.h"

#include "platform/user/ResourceTable.h"

namespace platform::user {

ResourceRegistrar::ResourceRegistrar(const ResourceEntry* entries, size_t count) {
    ResourceTable& table = ResourceTable::Instance();
    const auto idOf = [](const ResourceId& id) { return id.text ? id.text : MAKEINTRESOURCEW(id.number); };
    for (size_t i = 0; i < count; ++i)
        table.Register(ProgramModule(), idOf(entries[i].type), idOf(entries[i].name), entries[i].language,
                       entries[i].data, entries[i].size);
}

void AddResource(HMODULE module, LPCWSTR type, LPCWSTR name, std::vector<BYTE> bytes, WORD language) {
    ResourceTable::Instance().Add(module, type, name, language, std::move(bytes));
}

HMODULE ProgramModule() {
    // Only this variable's address matters, as a unique non-null handle.
    static char s_image;
    return reinterpret_cast<HMODULE>(&s_image);
}

} // namespace platform::user

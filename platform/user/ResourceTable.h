#pragma once
// Every module's resources, as the resource compiler registers them at start-up and tests add
// them at run time. A resource is found by module, type, name and language; types and names are
// numbers or texts compared without case.

#include "platform/user/ResourceRegistrar.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform::user {

struct Resource {
    HMODULE module;
    WORD language;
    const BYTE* data;
    DWORD size;
    std::vector<BYTE> owned; // the bytes of a resource added at run time
};

class ResourceTable {
public:
    static ResourceTable& Instance();

    void Register(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, const BYTE* data, DWORD size);
    void Add(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, std::vector<BYTE> bytes);

    // A language of 0 takes the neutral resource, else the first registered. Null with the last
    // error set (ERROR_RESOURCE_DATA_NOT_FOUND, _TYPE_, _NAME_ or _LANG_NOT_FOUND) when there is none.
    const Resource* Find(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) const;
    bool IsResource(const Resource* resource) const;
    // How many bytes of a resource follow `p`, when `p` points into one; lets the readers of
    // templates handed over as bare pointers stay inside them.
    std::optional<size_t> BytesFrom(const void* p) const;
    // The names of one type: texts (number 0, upper-cased) first, then numbers from the smallest.
    std::vector<std::pair<WORD, std::wstring>> Names(HMODULE module, LPCWSTR type) const;

    // The text of string `id` decoded from its block, kept alive for the life of the process; null
    // when the block is missing or malformed. An empty string answers an empty text.
    std::optional<std::wstring_view> String(HMODULE module, UINT id);

private:
    struct Key {
        HMODULE module;
        WORD type;
        std::wstring typeText; // upper-cased
        WORD name;
        std::wstring nameText; // upper-cased
        auto operator<=>(const Key&) const = default;
    };
    static Key MakeKey(HMODULE module, LPCWSTR type, LPCWSTR name);
    Resource* Insert(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);

    mutable std::mutex m_mutex;
    std::map<Key, std::vector<std::unique_ptr<Resource>>> m_resources; // every language of one name
    std::vector<std::unique_ptr<Resource>> m_replaced;                 // still valid for those that hold them
    std::unordered_set<const Resource*> m_live;
    std::map<std::pair<const Resource*, UINT>, std::wstring> m_strings;
};

} // namespace platform::user

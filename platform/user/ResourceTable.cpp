/*
 * Stores resources in an ordered map from module, type and name to a list of languages, and
 * answers lookups from it. Both ways of adding go through Insert, which also installs the lookups
 * that strings and images are fetched by; Find then serves those lookups and String. Records are
 * heap-allocated and never freed while the table lives, so pointers handed out outlast a
 * replacement. One non-recursive mutex guards all the containers, and a method that calls another
 * locking method must do so before it locks.
 */
#include "platform/user/ResourceTable.h"

#include "platform/base/String.h"
#include "platform/base/TextCodec.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/LastError.h"
#include "platform/user/ResourceApi.h"

#include <functional>
#include <mutex>
#include <span>

namespace platform::user {
namespace {

std::wstring Upper(LPCWSTR text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = text::ToUpper(c);
    return out;
}

// A text answers 0, the number that marks a key as text; its characters then go into the key
// separately.
WORD NumberOf(LPCWSTR id) {
    return IS_INTRESOURCE(id) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id)) : 0;
}

const wchar_t* LookUpString(UINT id) {
    ResourceTable& table = ResourceTable::Instance();
    // Only a missing or malformed block falls back to the program. An empty string in the resource
    // module counts as found and ends the search with null.
    auto text = table.String(AfxGetResourceHandle(), id);
    if (!text && AfxGetResourceHandle() != ProgramModule())
        text = table.String(ProgramModule(), id);
    // An empty string loads as no string, as the framework's LoadString has it.
    return text && !text->empty() ? text->data() : nullptr;
}

// The image loaders of the graphics layer read bitmaps, icons and cursors from here; a null
// instance is the module the framework loads its resources from. PNG images have a type of their
// own; a bitmap that is not found as one may be a PNG.
std::span<const BYTE> LookUpImage(HINSTANCE instance, LPCWSTR name, LPCWSTR type) {
    const ResourceTable& table = ResourceTable::Instance();
    if (!instance)
        instance = AfxGetResourceHandle();
    const Resource* resource = table.Find(instance, type, name, 0);
    // RT_BITMAP is a number carried in a pointer, so comparing the pointers compares the types.
    if (!resource && type == RT_BITMAP)
        resource = table.Find(instance, L"PNG", name, 0);
    return resource ? std::span<const BYTE>(resource->data, resource->size) : std::span<const BYTE>{};
}

} // namespace

// Built on first use, so a registrar that runs during static initialisation finds the table
// constructed, whatever the order of the source files.
ResourceTable& ResourceTable::Instance() {
    static ResourceTable s_table;
    return s_table;
}

ResourceTable::Key ResourceTable::MakeKey(HMODULE module, LPCWSTR type, LPCWSTR name) {
    Key key{module ? module : ProgramModule(), NumberOf(type), {}, NumberOf(name), {}};
    if (!IS_INTRESOURCE(type))
        key.typeText = Upper(type);
    if (!IS_INTRESOURCE(name))
        key.nameText = Upper(name);
    return key;
}

// The caller holds m_mutex and must fill in data and size before releasing it, since the record
// comes back empty but is already findable.
Resource* ResourceTable::Insert(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    // Installed with the first resource, so that CString::LoadString and the image loaders find
    // resources from then on.
    static std::once_flag s_installed;
    std::call_once(s_installed, [] {
        SetStringResourceLookup(&LookUpString);
        gdi::SetImageResourceLookup(&LookUpImage);
    });
    const Key key = MakeKey(module, type, name);
    auto& languages = m_resources[key];
    for (auto& existing : languages) {
        if (existing->language == language) {
            // The old record moves aside but stays in m_live, so its handle still passes
            // IsResource. The new record has its own address, so strings cached under the old one
            // are not served for it.
            m_replaced.push_back(std::move(existing));
            existing = std::make_unique<Resource>(Resource{key.module, language, nullptr, 0, {}});
            m_live.insert(existing.get());
            return existing.get();
        }
    }
    languages.push_back(std::make_unique<Resource>(Resource{key.module, language, nullptr, 0, {}}));
    m_live.insert(languages.back().get());
    return languages.back().get();
}

void ResourceTable::Register(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, const BYTE* data,
                             DWORD size) {
    const std::lock_guard lock(m_mutex);
    Resource* resource = Insert(module, type, name, language);
    resource->data = data;
    resource->size = size;
}

void ResourceTable::Add(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, std::vector<BYTE> bytes) {
    const std::lock_guard lock(m_mutex);
    Resource* resource = Insert(module, type, name, language);
    resource->owned = std::move(bytes);
    // Taken after the move, because the pointer must refer to the buffer that the record now owns.
    resource->data = resource->owned.data();
    resource->size = static_cast<DWORD>(resource->owned.size());
}

const Resource* ResourceTable::Find(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) const {
    if (type == nullptr || name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const Key key = MakeKey(module, type, name);
    const std::lock_guard lock(m_mutex);
    const auto found = m_resources.find(key);
    if (found == m_resources.end()) {
        // The map is sorted by module, type, then name, so a key with the remaining fields at
        // their smallest lands on the first entry of that module or type. If the entry found there
        // belongs to another module or type, there is none, which tells the three errors apart.
        const auto near = m_resources.lower_bound(Key{key.module, 0, {}, 0, {}});
        const auto ofType = m_resources.lower_bound(Key{key.module, key.type, key.typeText, 0, {}});
        if (near == m_resources.end() || near->first.module != key.module)
            SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        else if (ofType == m_resources.end() || ofType->first.module != key.module ||
                 ofType->first.type != key.type || ofType->first.typeText != key.typeText)
            SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        else
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto& languages = found->second;
    for (const auto& resource : languages)
        if (resource->language == language)
            return resource.get();
    // The list has at least one element here, since Insert adds a record whenever it creates a
    // key.
    if (language == 0)
        return languages.front().get();
    SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
    return nullptr;
}

bool ResourceTable::IsResource(const Resource* resource) const {
    const std::lock_guard lock(m_mutex);
    // Compares addresses without following the pointer, so a value that is no resource can be
    // asked about.
    return m_live.contains(resource);
}

std::optional<size_t> ResourceTable::BytesFrom(const void* p) const {
    const auto* byte = static_cast<const BYTE*>(p);
    const std::lock_guard lock(m_mutex);
    // Scans every live record, replaced ones included. For a 10-byte resource, a pointer to offset
    // 4 answers 6, and one to offset 10 is already outside. std::less gives a defined order even
    // between pointers into unrelated buffers.
    for (const Resource* resource : m_live)
        if (resource->data && std::less_equal<>()(resource->data, byte) &&
            std::less<>()(byte, resource->data + resource->size))
            return static_cast<size_t>(resource->data + resource->size - byte);
    return std::nullopt;
}

std::vector<std::pair<WORD, std::wstring>> ResourceTable::Names(HMODULE module, LPCWSTR type) const {
    // Name 0 without text is the smallest name, so the walk starts at the type's first entry and
    // stops at the first entry of another type. Languages share a key, so a name appears once.
    const Key key = MakeKey(module, type, MAKEINTRESOURCEW(0));
    std::vector<std::pair<WORD, std::wstring>> names;
    const std::lock_guard lock(m_mutex);
    for (auto it = m_resources.lower_bound(key); it != m_resources.end(); ++it) {
        if (it->first.module != key.module || it->first.type != key.type ||
            it->first.typeText != key.typeText)
            break;
        names.emplace_back(it->first.name, it->first.nameText);
    }
    return names;
}

std::optional<std::wstring_view> ResourceTable::String(HMODULE module, UINT id) {
    if (id > 0xFFFF) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return std::nullopt;
    }
    // Strings are stored sixteen to a block, with blocks numbered from 1: string 100 is in block 7
    // at index 4. The largest id, 65535, gives block 4096, which fits a WORD.
    const Resource* block = Find(module, RT_STRING, MAKEINTRESOURCEW(static_cast<WORD>(id / 16 + 1)), 0);
    if (!block)
        return std::nullopt;
    // Locked only now, because Find takes the same mutex.
    const std::lock_guard lock(m_mutex);
    const auto cached = m_strings.find({block, id});
    if (cached != m_strings.end())
        return cached->second;
    // Each of the block's sixteen strings is a length word and that many UTF-16 units.
    size_t pos = 0;
    std::u16string text;
    for (UINT index = 0; index <= id % 16; ++index) {
        // The checks keep pos at or below size, so this unsigned subtraction cannot wrap.
        if (block->size - pos < 2) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return std::nullopt;
        }
        const size_t length = block->data[pos] | (block->data[pos + 1] << 8);
        pos += 2;
        // Compares whole units: 5 bytes left hold 2 units, so a length of 3 is rejected before any
        // of them is read.
        if ((block->size - pos) / 2 < length) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return std::nullopt;
        }
        if (index == id % 16)
            for (size_t i = 0; i < length; ++i)
                text += static_cast<char16_t>(block->data[pos + 2 * i] | (block->data[pos + 2 * i + 1] << 8));
        pos += 2 * length;
    }
    // Map nodes do not move, so the returned view stays valid as further strings are cached.
    return m_strings.emplace(std::pair{block, id}, text::Utf16ToWide(text)).first->second;
}

} // namespace platform::user

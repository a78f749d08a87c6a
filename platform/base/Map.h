#pragma once
// CMap: the framework's hash map. Keys compare exactly (string keys case-sensitively). Iteration
// visits every entry once in an unspecified order; the entry GetNextAssoc just returned may be
// removed without disturbing the walk.

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Object.h"
#include "platform/base/Position.h"

#include <functional>
#include <unordered_map>

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
public:
    explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_map.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_map.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        const auto it = m_map.find(KEY(key));
        if (it == m_map.end())
            return FALSE;
        rValue = it->second;
        return TRUE;
    }
    // The value for the key, added value-initialised when the key is new.
    VALUE& operator[](ARG_KEY key) { return m_map[KEY(key)]; }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { m_map[KEY(key)] = newValue; }
    BOOL RemoveKey(ARG_KEY key) { return m_map.erase(KEY(key)) != 0; }
    void RemoveAll() { m_map.clear(); }

    POSITION GetStartPosition() const { return m_map.empty() ? nullptr : ToPosition(*m_map.begin()); }
    // The entry at rNextPosition; rNextPosition moves on to the next entry, or null after the last.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        if (!rNextPosition)
            AfxThrowInvalidArgException();
        const Entry& entry = *reinterpret_cast<const Entry*>(rNextPosition);
        auto next = m_map.find(entry.first);
        ++next;
        rKey = entry.first;
        rValue = entry.second;
        rNextPosition = next == m_map.end() ? nullptr : ToPosition(*next);
    }

    void InitHashTable(UINT nHashSize, BOOL /*bAllocNow*/ = TRUE) { m_map.reserve(nHashSize); }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_map.bucket_count()); }

    // The count, then each key and its value with SerializeElements.
    void Serialize(CArchive& ar) override {
        using namespace platform::archive;
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_map.size()));
            for (const Entry& entry : m_map) {
                StoreElement(ar, entry.first);
                StoreElement(ar, entry.second);
            }
            return;
        }
        const DWORD_PTR nCount = ar.ReadCount();
        ar.EnsureAvailable(nCount, MinStoredSize<KEY>() + MinStoredSize<VALUE>());
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            KEY key{};
            VALUE value{};
            LoadElement(ar, key);
            LoadElement(ar, value);
            m_map[std::move(key)] = std::move(value);
        }
    }

private:
    using Map = std::unordered_map<KEY, VALUE, std::hash<KEY>>;
    using Entry = typename Map::value_type;

    // Entries live in nodes of their own, so their addresses last until they are removed.
    static POSITION ToPosition(const Entry& entry) {
        return reinterpret_cast<POSITION>(const_cast<Entry*>(&entry));
    }

    Map m_map;
};

#include "ui/foundation/RegistryForm.h"

#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

#include <cstdlib>
#include <initializer_list>
#include <new>
#include <unordered_set>

namespace registryform {

namespace {

constexpr int kArchiveBufferSize = 4096;
constexpr UINT kMemFileGrowBytes = 1024;

// Deletes each object once, whatever the list repeats.
void DeleteEach(const std::vector<CObject*>& objects) {
    std::unordered_set<CObject*> deleted;
    for (CObject* p : objects)
        if (p && deleted.insert(p).second)
            delete p;
}

// Runs `load` on a loading archive over the bytes; after a failure `undo` sees the archive the load
// failed in. An empty value is not a stored form of anything.
template <class Load, class Undo> bool RunLoad(ByteView bytes, Load&& load, Undo&& undo) {
    if (bytes.empty())
        return false;
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, kArchiveBufferSize);
    try {
        load(ar);
        return true;
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
    undo(ar);
    return false;
}

// Runs `load` on a loading archive over the bytes. On failure the objects whose loads never
// returned are deleted, and so are the ones `orphans` names (what a temporary gathered).
template <class Load, class Orphans> bool LoadWith(ByteView bytes, Load&& load, Orphans&& orphans) {
    return RunLoad(bytes, std::forward<Load>(load), [&](const CArchive& ar) {
        std::vector<CObject*> unheld = orphans();
        const std::vector<CObject*> unfinished = ar.GetUnfinishedObjects();
        unheld.insert(unheld.end(), unfinished.begin(), unfinished.end());
        DeleteEach(unheld);
    });
}

template <class Load> bool LoadWith(ByteView bytes, Load&& load) {
    return LoadWith(bytes, std::forward<Load>(load), [] { return std::vector<CObject*>{}; });
}

std::vector<CObject*> Elements(CObList& list) {
    std::vector<CObject*> elements;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        elements.push_back(list.GetNext(pos));
    return elements;
}

// The collection's own Serialize into a temporary, then a copy to the target.
template <class Array> bool LoadArray(ByteView bytes, Array& array) {
    Array loaded;
    if (!LoadWith(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }))
        return false;
    array.Copy(loaded);
    return true;
}

} // namespace

bool Store(const std::function<void(CArchive&)>& store, Bytes& bytes) {
    bytes.clear();
    try {
        CMemFile file(kMemFileGrowBytes);
        CArchive ar(&file, CArchive::store, kArchiveBufferSize);
        store(ar);
        ar.Close();
        const auto length = static_cast<size_t>(file.GetLength());
        std::unique_ptr<BYTE, decltype(&std::free)> data(file.Detach(), &std::free);
        bytes.assign(data.get(), data.get() + length);
        return true;
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
    bytes.clear();
    return false;
}

bool StoreRect(const CRect& rect, Bytes& bytes) {
    return Store([&](CArchive& ar) { ar << rect.left << rect.top << rect.right << rect.bottom; }, bytes);
}

bool StorePoint(const CPoint& point, Bytes& bytes) {
    return Store(
        [&](CArchive& ar) {
            CDWordArray array;
            for (const LONG value : std::initializer_list<LONG>{point.x, point.y, 0, 0, 0})
                array.Add(static_cast<DWORD>(value));
            array.Serialize(ar);
        },
        bytes);
}

bool StoreWordArray(const CWordArray& array, Bytes& bytes) {
    return Store(
        [&](CArchive& ar) {
            ar << static_cast<DWORD>(array.GetSize());
            for (INT_PTR i = 0; i < array.GetSize(); ++i)
                ar << array[i];
        },
        bytes);
}

bool Load(ByteView bytes, const std::function<void(CArchive&)>& load) {
    return RunLoad(bytes, load, [](const CArchive&) {});
}

bool LoadObject(ByteView bytes, CObject& object) {
    // A trial load into a fresh object of the same class finds damaged data before the target
    // sees any of it; the load itself reads the same bytes the same way, so it then succeeds.
    if (const std::unique_ptr<CObject> trial(object.GetRuntimeClass()->CreateObject()); trial) {
        if (!LoadWith(bytes, [&](CArchive& ar) { trial->Serialize(ar); }))
            return false;
    }
    return LoadWith(bytes, [&](CArchive& ar) { object.Serialize(ar); });
}

bool LoadObjectWithClass(ByteView bytes, CObject*& pObject) {
    CObject* loaded = nullptr;
    if (!LoadWith(bytes, [&](CArchive& ar) { ar >> loaded; }))
        return false;
    pObject = loaded;
    return true;
}

bool LoadObList(ByteView bytes, CObList& list) {
    CObList loaded;
    if (!LoadWith(
            bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, [&] { return Elements(loaded); }))
        return false;
    DeleteEach(Elements(list));
    list.RemoveAll();
    for (CObject* p : Elements(loaded))
        list.AddTail(p);
    return true;
}

bool LoadByteArray(ByteView bytes, CByteArray& array) {
    return LoadArray(bytes, array);
}

bool LoadDWordArray(ByteView bytes, CDWordArray& array) {
    return LoadArray(bytes, array);
}

bool LoadStringArray(ByteView bytes, CStringArray& array) {
    return LoadArray(bytes, array);
}

bool LoadStringList(ByteView bytes, CStringList& list) {
    CStringList loaded;
    if (!LoadWith(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }))
        return false;
    list.RemoveAll();
    list.AddTail(&loaded);
    return true;
}

bool LoadRect(ByteView bytes, CRect& rect) {
    CRect loaded;
    if (!LoadWith(bytes,
                  [&](CArchive& ar) { ar >> loaded.left >> loaded.top >> loaded.right >> loaded.bottom; }))
        return false;
    rect = loaded;
    return true;
}

bool LoadPoint(ByteView bytes, CPoint& point) {
    CDWordArray array;
    if (!LoadWith(bytes, [&](CArchive& ar) { array.Serialize(ar); }) || array.GetSize() < 2)
        return false;
    point.x = static_cast<LONG>(array[0]);
    point.y = static_cast<LONG>(array[1]);
    return true;
}

bool LoadWordArray(ByteView bytes, CWordArray& array) {
    CWordArray loaded;
    const bool bLoaded = LoadWith(bytes, [&](CArchive& ar) {
        DWORD nCount = 0;
        ar >> nCount;
        ar.EnsureAvailable(nCount, sizeof(WORD));
        loaded.SetSize(static_cast<INT_PTR>(nCount));
        for (DWORD i = 0; i < nCount; ++i)
            ar >> loaded[static_cast<INT_PTR>(i)];
    });
    if (!bLoaded)
        return false;
    array.Copy(loaded);
    return true;
}

} // namespace registryform

#pragma once
// The registry layer's fuzzing entry, shared by the libFuzzer target and the test that replays the
// seed corpus with the normal build. It defines a class, so exactly one source per program includes
// it.
//
// The input is one BYTE that picks a reader (modulo the count), then the stored bytes of the value.
// Each reader loads into a target that already holds something; a load that fails must leave it so,
// and a violation aborts, which the fuzzer reports as a crash.

#include "platform/base/Exception.h"
#include "ui/foundation/RegistryForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

namespace registryfuzz {

// A node with a name, a link to any object and members of any class; the links and members make
// shared and cyclic graphs. Nodes own nothing: every node alive is listed, and the entry deletes
// those left after each input.
class CRegistryFuzzNode : public CObject {
    DECLARE_SERIAL(CRegistryFuzzNode)
public:
    CRegistryFuzzNode() { Alive().insert(this); }
    CRegistryFuzzNode(LONG n, LPCWSTR text) : CRegistryFuzzNode() {
        id = n;
        name = text;
    }
    CRegistryFuzzNode(const CRegistryFuzzNode&) = delete;
    ~CRegistryFuzzNode() override { Alive().erase(this); }

    LONG id = 0;
    CString name;
    CObject* link = nullptr;
    CObList members;

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << id << name << link;
        else
            ar >> id >> name >> link;
        members.Serialize(ar);
    }

    static std::unordered_set<CRegistryFuzzNode*>& Alive() {
        static std::unordered_set<CRegistryFuzzNode*> alive;
        return alive;
    }
};

IMPLEMENT_SERIAL(CRegistryFuzzNode, CObject, 1)

enum Reader : BYTE {
    rdObject,
    rdObjectWithClass,
    rdObList,
    rdByteArray,
    rdDWordArray,
    rdStringArray,
    rdStringList,
    rdRect,
    rdPoint,
    rdWordArray,
    rdCount,
};

inline void Require(bool bHeld) {
    if (!bHeld)
        std::abort();
}

// Loads the value with the reader; true when it loaded. A failed load that changed its target aborts.
inline bool LoadValue(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return false;
    const registryform::ByteView bytes(data + 1, size - 1);
    bool bLoaded = false;
    switch (data[0] % rdCount) {
    case rdObject: {
        CRegistryFuzzNode node(7, L"old");
        bLoaded = registryform::LoadObject(bytes, node);
        Require(bLoaded || (node.id == 7 && node.name == L"old" && !node.link && node.members.IsEmpty()));
        break;
    }
    case rdObjectWithClass: {
        CRegistryFuzzNode old;
        CObject* p = &old;
        bLoaded = registryform::LoadObjectWithClass(bytes, p);
        Require(bLoaded || p == &old);
        break;
    }
    case rdObList: {
        CObList list;
        auto* first = new CRegistryFuzzNode(1, L"first");
        list.AddTail(first);
        bLoaded = registryform::LoadObList(bytes, list);
        Require(bLoaded || (list.GetCount() == 1 && list.GetHead() == first && first->id == 1));
        break;
    }
    case rdByteArray: {
        CByteArray array;
        array.Add(9);
        bLoaded = registryform::LoadByteArray(bytes, array);
        Require(bLoaded || (array.GetSize() == 1 && array[0] == 9));
        break;
    }
    case rdDWordArray: {
        CDWordArray array;
        array.Add(9);
        bLoaded = registryform::LoadDWordArray(bytes, array);
        Require(bLoaded || (array.GetSize() == 1 && array[0] == 9));
        break;
    }
    case rdStringArray: {
        CStringArray array;
        array.Add(L"old");
        bLoaded = registryform::LoadStringArray(bytes, array);
        Require(bLoaded || (array.GetSize() == 1 && array[0] == L"old"));
        break;
    }
    case rdStringList: {
        CStringList list;
        list.AddTail(L"old");
        bLoaded = registryform::LoadStringList(bytes, list);
        Require(bLoaded || (list.GetCount() == 1 && list.GetHead() == L"old"));
        break;
    }
    case rdRect: {
        CRect rect(1, 2, 3, 4);
        bLoaded = registryform::LoadRect(bytes, rect);
        Require(bLoaded || (rect.left == 1 && rect.top == 2 && rect.right == 3 && rect.bottom == 4));
        break;
    }
    case rdPoint: {
        CPoint point(5, 6);
        bLoaded = registryform::LoadPoint(bytes, point);
        Require(bLoaded || (point.x == 5 && point.y == 6));
        break;
    }
    case rdWordArray: {
        CWordArray array;
        array.Add(9);
        bLoaded = registryform::LoadWordArray(bytes, array);
        Require(bLoaded || (array.GetSize() == 1 && array[0] == 9));
        break;
    }
    }
    // What a successful load handed over, and whatever a failed one could not give back to anyone.
    const std::unordered_set<CRegistryFuzzNode*> left = CRegistryFuzzNode::Alive();
    for (CRegistryFuzzNode* node : left)
        delete node;
    return bLoaded;
}

} // namespace registryfuzz

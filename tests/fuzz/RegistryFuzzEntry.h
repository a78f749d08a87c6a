#pragma once
// The registry layer's fuzzing entry, shared by the libFuzzer target and the test that replays the
// seed corpus with the normal build. It defines a class, so exactly one source per program includes
// it.
//
// The input is one BYTE that picks a reader (modulo the count), then the stored bytes of the value.
// Each reader loads into a target that already holds something; a load that fails must leave it so,
// and a violation aborts, which the fuzzer reports as a crash.

#include "platform/base/Exception.h"
#include "platform/base/MapStringToOb.h"
#include "platform/base/MapWordToOb.h"
#include "platform/base/ObArray.h"
#include "ui/foundation/RegistryForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace registryfuzz {

// A node with a name, a link to any object and members of any class; the links and members make
// shared and cyclic graphs. Nodes own nothing: every node alive is listed, and the entry owns them
// and everything else the input made (see FreeLoaded).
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

// The objects an object holds by pointer without owning them: a node's link and members, and the
// elements of the base layer's collections of objects, which own nothing either.
inline std::vector<CObject*> HeldObjects(CObject* p) {
    std::vector<CObject*> held;
    if (auto* node = dynamic_cast<CRegistryFuzzNode*>(p)) {
        held.push_back(node->link);
        for (POSITION pos = node->members.GetHeadPosition(); pos;)
            held.push_back(node->members.GetNext(pos));
    } else if (auto* list = dynamic_cast<CObList*>(p)) {
        for (POSITION pos = list->GetHeadPosition(); pos;)
            held.push_back(list->GetNext(pos));
    } else if (auto* array = dynamic_cast<CObArray*>(p)) {
        for (INT_PTR i = 0; i < array->GetSize(); ++i)
            held.push_back(array->GetAt(i));
    } else if (auto* byName = dynamic_cast<CMapStringToOb*>(p)) {
        CString key;
        for (POSITION pos = byName->GetStartPosition(); pos;) {
            CObject* value = nullptr;
            byName->GetNextAssoc(pos, key, value);
            held.push_back(value);
        }
    } else if (auto* byNumber = dynamic_cast<CMapWordToOb*>(p)) {
        WORD key = 0;
        for (POSITION pos = byNumber->GetStartPosition(); pos;) {
            CObject* value = nullptr;
            byNumber->GetNextAssoc(pos, key, value);
            held.push_back(value);
        }
    }
    return held;
}

// Everything a load handed over is the entry's: whatever the bytes named, a loaded object of a
// class that owns nothing (a node, a collection of objects) leaves what it holds to the caller.
// Every object reachable from the roots and the nodes still alive is deleted once; objects the
// entry made on the stack are roots that are not deleted.
// After a failed load only the nodes still alive are freed, without following what they hold: the
// load deleted the objects it left unfinished, and a node it finished may still point at one.
inline void FreeLoaded(std::vector<CObject*> roots, const std::unordered_set<CObject*>& onStack,
                       bool bLoaded) {
    if (!bLoaded) {
        const std::vector<CRegistryFuzzNode*> left(CRegistryFuzzNode::Alive().begin(),
                                                   CRegistryFuzzNode::Alive().end());
        for (CRegistryFuzzNode* node : left)
            if (!onStack.contains(node))
                delete node;
        return;
    }
    for (CRegistryFuzzNode* node : CRegistryFuzzNode::Alive())
        roots.push_back(node);
    std::unordered_set<CObject*> reached;
    std::vector<CObject*> order;
    while (!roots.empty()) {
        CObject* p = roots.back();
        roots.pop_back();
        if (p == nullptr || !reached.insert(p).second)
            continue;
        order.push_back(p);
        for (CObject* held : HeldObjects(p))
            roots.push_back(held);
    }
    // Nothing is read while they go: their destructors touch only what they own.
    for (CObject* p : order)
        if (!onStack.contains(p))
            delete p;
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
        FreeLoaded({&node}, {&node}, bLoaded);
        break;
    }
    case rdObjectWithClass: {
        CRegistryFuzzNode old;
        CObject* p = &old;
        bLoaded = registryform::LoadObjectWithClass(bytes, p);
        Require(bLoaded || p == &old);
        FreeLoaded({p, &old}, {&old}, bLoaded);
        break;
    }
    case rdObList: {
        CObList list;
        auto* first = new CRegistryFuzzNode(1, L"first");
        list.AddTail(first);
        bLoaded = registryform::LoadObList(bytes, list);
        Require(bLoaded || (list.GetCount() == 1 && list.GetHead() == first && first->id == 1));
        FreeLoaded({&list}, {&list}, bLoaded);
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
    // Nodes a failed load made and could not give back to anyone.
    FreeLoaded({}, {}, false);
    return bLoaded;
}

} // namespace registryfuzz

/*
 * Pins down the byte format of objects, classes and collections in an archive, and how loading
 * reacts to records that break it. Tests store small graphs and compare them with bytes built by
 * hand, or load such bytes through Loader and LoadCause. Classes and objects share one numbering
 * that starts at 1 and grows in storing order, so the expected bytes depend on what was written
 * before them. A loaded collection holds its elements without owning them; the Loader deletes
 * them, so it must outlive any use of the pointers.
 */
#include "platform/base/Archive.h"
#include "platform/base/ByteArray.h"
#include "platform/base/DWordArray.h"
#include "platform/base/MapStringToString.h"
#include "platform/base/MapWordToOb.h"
#include "platform/base/ObArray.h"
#include "platform/base/ObList.h"
#include "platform/base/StringArray.h"
#include "platform/base/StringList.h"
#include "platform/base/UIntArray.h"
#include "platform/base/WordArray.h"
#include "tests/base/ArchiveBytes.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using archivetest::Ascii;
using archivetest::Bytes;
using archivetest::Concat;
using archivetest::LoadCause;
using archivetest::Loader;
using archivetest::Store;

namespace {

// A node with one outgoing link, enough to build shared references and deep chains. It does not
// delete its link, which lets two nodes point at the same object and lets the Loader delete each
// created object once.
class CArchiveTestNode : public CObject {
    DECLARE_SERIAL(CArchiveTestNode)
public:
    LONG value = 0;
    CObject* link = nullptr;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << value << link;
        else
            ar >> value >> link;
    }
};
IMPLEMENT_SERIAL(CArchiveTestNode, CObject, 1)

class CArchiveTestLeaf : public CObject {
    DECLARE_SERIAL(CArchiveTestLeaf)
};
IMPLEMENT_SERIAL(CArchiveTestLeaf, CObject, 1)

class CArchiveTestVersioned : public CObject {
    DECLARE_SERIAL(CArchiveTestVersioned)
public:
    UINT loadedSchema = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsLoading())
            loadedSchema = ar.GetObjectSchema();
    }
};
IMPLEMENT_SERIAL(CArchiveTestVersioned, CObject, VERSIONABLE_SCHEMA | 3)

const Bytes kNodeClass = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x10, 0x00}, Ascii("CArchiveTestNode")});

// The record of a node whose class has not been stored yet: new-class tag 0xFFFF, schema 1, name
// length 16 and the name, then the value as four bytes and the link. The default link is the null
// object, index 0.
Bytes NodeRecord(BYTE value, Bytes link = {0x00, 0x00}) {
    return Concat({kNodeClass, {value, 0, 0, 0}, link});
}

void ReadAnyObject(CArchive& ar) {
    CObject* p;
    ar >> p;
}

} // namespace

TEST(ArchiveObjectsTest, RecordsNewClassesThenReferencesByIndex) {
    CArchiveTestNode a;
    a.value = 5;
    CArchiveTestNode b;
    b.value = 7;
    b.link = &a;
    const Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr); });
    // a: class 1, object 2; b: object 3 with a link back to object 2.
    EXPECT_EQ(bytes,
              Concat({NodeRecord(5), {0x01, 0x80, 0x07, 0, 0, 0, 0x02, 0x00}, {0x02, 0x00}, {0x00, 0x00}}));

    Loader in(bytes);
    CArchiveTestNode* p1;
    CArchiveTestNode* p2;
    CObject* p3;
    CObject* p4;
    in >> p1 >> p2 >> p3 >> p4;
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->value, 5);
    EXPECT_EQ(p1->link, nullptr);
    EXPECT_EQ(p2->value, 7);
    EXPECT_EQ(p2->link, p1);
    EXPECT_EQ(p3, p1);
    EXPECT_EQ(p4, nullptr);
    EXPECT_EQ(in.ar().GetCreatedObjects(), (std::vector<CObject*>{p1, p2}));

    CMemFile notSerializable;
    EXPECT_THROW(Store([&](CArchive& ar) { ar << &notSerializable; }), CNotSupportedException);
}

TEST(ArchiveObjectsTest, IndexesFromTheBigObjectTagOnTakeADword) {
    // The leaves take class 1 and objects 2..0x7FFF; the node class then gets 0x8000.
    std::vector<CArchiveTestLeaf> leaves(0x7FFE);
    CArchiveTestNode first;
    CArchiveTestNode second;
    const Bytes bytes = Store([&](CArchive& ar) {
        for (const CArchiveTestLeaf& leaf : leaves)
            ar << &leaf;
        ar << &leaves[0x7FFC] << &leaves[0x7FFD] << &first << &second;
    });
    // leaves[0x7FFC] is object 0x7FFE and still fits in a word. leaves[0x7FFD] is object 0x7FFF,
    // which equals the big-object tag, so the tag comes first and the index follows as a dword.
    // The node class then takes 0x8000 and the first node 0x8001, so the second node names its
    // class as tag 0x7FFF plus dword 0x80008000, where the top bit marks a class.
    const Bytes expectedTail = Concat({{0xFE, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00},
                                       NodeRecord(0),
                                       {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80, 0, 0, 0, 0, 0x00, 0x00}});
    ASSERT_GE(bytes.size(), expectedTail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<ptrdiff_t>(expectedTail.size()), bytes.end()), expectedTail);

    Loader in(bytes);
    std::vector<CObject*> loaded(leaves.size());
    for (CObject*& p : loaded)
        in >> p;
    CObject* again[2];
    CArchiveTestNode* nodes[2];
    in >> again[0] >> again[1] >> nodes[0] >> nodes[1];
    EXPECT_EQ(again[0], loaded[0x7FFC]);
    EXPECT_EQ(again[1], loaded[0x7FFD]);
    EXPECT_NE(nodes[0], nodes[1]);
    EXPECT_EQ(nodes[1]->GetRuntimeClass(), RUNTIME_CLASS(CArchiveTestNode));
}

TEST(ArchiveObjectsTest, DamagedRecordsThrowTheirCause) {
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // The class and schema errors come from the first record. In the index cases, a lone 0x0005 or
    // 0x8001 points to an entry that does not exist, while NodeRecord fills index 1 with a class
    // and index 2 with an object, so link 0x0001 and class reference 0x8002 hit an entry of the
    // wrong kind.
    const Case cases[] = {
        {"unknown class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Ascii("CNope")}),
         CArchiveException::badClass},
        {"class that cannot be stored", Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00}, Ascii("CFile")}),
         CArchiveException::badClass},
        {"overlong class name", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00}, Bytes(64, 'C')}),
         CArchiveException::badClass},
        {"other schema",
         Concat({{0xFF, 0xFF, 0x02, 0x00, 0x10, 0x00}, Ascii("CArchiveTestNode"), {5, 0, 0, 0, 0, 0}}),
         CArchiveException::badSchema},
        {"object never stored", {0x05, 0x00}, CArchiveException::badIndex},
        {"class never stored", {0x01, 0x80}, CArchiveException::badIndex},
        {"big object index never stored", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
        {"class index used as an object", NodeRecord(1, {0x01, 0x00}), CArchiveException::badIndex},
        {"object index used as a class", Concat({NodeRecord(1), {0x02, 0x80}}), CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two reads, because the last case has a valid first record and fails on the second; the
        // other cases have already thrown by then.
        EXPECT_EQ(LoadCause(c.bytes,
                            [](CArchive& ar) {
                                ReadAnyObject(ar);
                                ReadAnyObject(ar);
                            }),
                  c.cause);
    }
}

TEST(ArchiveObjectsTest, NestingIsBoundedBeforeTheStackRunsOut) {
    // Each node's link is a new node: nested Serialize calls, one per object.
    const auto chain = [](int depth) {
        // The first node carries the class record, which gets index 1; each later one needs only
        // the class reference 0x8001 and its value. The null link ends the chain, so depth 2 gives
        // one full record, six bytes and a null.
        Bytes bytes = Concat({kNodeClass, {0, 0, 0, 0}});
        for (int i = 1; i < depth; ++i)
            bytes.insert(bytes.end(), {0x01, 0x80, 0, 0, 0, 0});
        bytes.insert(bytes.end(), {0x00, 0x00});
        return bytes;
    };
    EXPECT_EQ(LoadCause(chain(500), ReadAnyObject), CArchiveException::none);
    EXPECT_EQ(LoadCause(chain(100000), ReadAnyObject), CArchiveException::genericException);
}

TEST(ArchiveObjectsTest, ObjectsOfAnotherClassThanRequestedAreRefused) {
    // A node as object 2, then a reference to it. The first check asks for a leaf while the node
    // is still a new record; the second loads it as a plain object and then asks for a leaf
    // through the reference, so both paths must check the class.
    const Bytes bytes = Concat({NodeRecord(1), {0x02, 0x00}});
    EXPECT_EQ(LoadCause(bytes, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArchiveTestLeaf)); }),
              CArchiveException::badClass);
    EXPECT_EQ(LoadCause(bytes,
                        [](CArchive& ar) {
                            ReadAnyObject(ar);
                            CArchiveTestLeaf* leaf;
                            ar >> leaf;
                        }),
              CArchiveException::badClass);
}

TEST(ArchiveObjectsTest, VersionableClassesLoadOlderSchemas) {
    // Schema 1 is older than the declared 3; without VERSIONABLE_SCHEMA the mismatch would be
    // refused as badSchema. Serialize learns the stored number from GetObjectSchema.
    const Bytes older = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x15, 0x00}, Ascii("CArchiveTestVersioned")});
    Loader in(older);
    CArchiveTestVersioned* p;
    in >> p;
    EXPECT_EQ(p->loadedSchema, 1u);

    CArchiveTestVersioned current;
    const Bytes stored = Store([&](CArchive& ar) { ar << &current; });
    EXPECT_EQ(stored[2], 0x03);
    EXPECT_EQ(stored[3], 0x00);
}

TEST(ArchiveObjectsTest, ClassesCanBeStoredOnTheirOwn) {
    const Bytes bytes = Store([](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestNode));
        ar.WriteClass(RUNTIME_CLASS(CArchiveTestNode));
    });
    EXPECT_EQ(bytes, Concat({kNodeClass, {0x01, 0x80}}));
    Loader in(bytes);
    in.ar().SerializeClass(RUNTIME_CLASS(CObject));
    // Asking for the schema clears it, so the second call yields -1; a Serialize that needs the
    // number twice must keep it.
    EXPECT_EQ(in.ar().GetObjectSchema(), 1u);
    EXPECT_EQ(in.ar().GetObjectSchema(), static_cast<UINT>(-1));
    UINT schema = 0;
    EXPECT_EQ(in.ar().ReadClass(nullptr, &schema), RUNTIME_CLASS(CArchiveTestNode));
    EXPECT_EQ(schema, 1u);
}

TEST(ArchiveObjectsTest, CollectionsStoreTheirCountThenTheirElements) {
    CByteArray byteArray;
    byteArray.Add(1);
    byteArray.Add(2);
    CWordArray wordArray;
    wordArray.Add(0x1234);
    CDWordArray dwordArray;
    dwordArray.Add(0x12345678);
    CUIntArray uintArray;
    uintArray.Add(7);
    CStringArray stringArray;
    stringArray.Add(L"a");
    stringArray.Add(L"");
    CArchiveTestNode node;
    node.value = 9;
    CObArray obArray;
    obArray.Add(&node);
    obArray.Add(nullptr);
    // The repeated node shows sharing: its first Add is stored as a full record, this one as
    // reference 2.
    obArray.Add(&node);
    CStringList stringList;
    stringList.AddTail(L"x");
    CObList obList;
    obList.AddTail(&node);
    CMapStringToString map;
    map[L"k"] = L"v";
    CMapWordToOb wordMap;
    wordMap[3] = &node;

    struct Case {
        CObject* collection;
        Bytes bytes;
    };
    const Case cases[] = {
        {&byteArray, {0x02, 0x00, 0x01, 0x02}},
        {&wordArray, {0x01, 0x00, 0x34, 0x12}},
        {&dwordArray, {0x01, 0x00, 0x78, 0x56, 0x34, 0x12}},
        {&uintArray, {0x01, 0x00, 0x07, 0x00, 0x00, 0x00}},
        {&stringArray, {0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x61, 0x00, 0xFF, 0xFE, 0xFF, 0x00}},
        {&obArray, Concat({{0x03, 0x00}, NodeRecord(9), {0x00, 0x00, 0x02, 0x00}})},
        {&stringList, {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x78, 0x00}},
        {&obList, Concat({{0x01, 0x00}, NodeRecord(9)})},
        {&map, {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x6B, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x76, 0x00}},
        {&wordMap, Concat({{0x01, 0x00, 0x03, 0x00}, NodeRecord(9)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collection->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(Store([&](CArchive& ar) { c.collection->Serialize(ar); }), c.bytes);
        // Stored again from what was loaded, the bytes are the same.
        Loader in(c.bytes);
        // Declared after the Loader, so the collection is destroyed before the Loader deletes the
        // objects it points at.
        std::unique_ptr<CObject> loaded(c.collection->GetRuntimeClass()->CreateObject());
        loaded->Serialize(in.ar());
        EXPECT_EQ(Store([&](CArchive& ar) { loaded->Serialize(ar); }), c.bytes);
    }
}

TEST(ArchiveObjectsTest, LongCollectionsUseTheWideCount) {
    CByteArray bytes;
    bytes.SetSize(70000);
    bytes[69999] = 0xAB;
    const Bytes stored = Store([&](CArchive& ar) { bytes.Serialize(ar); });
    ASSERT_EQ(stored.size(), 6u + 70000);
    // 70000 is 0x00011170: the word 0xFFFF announces that the real count follows as a dword.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 6), (Bytes{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    CByteArray back;
    Loader in(stored);
    back.Serialize(in.ar());
    EXPECT_EQ(back.GetSize(), 70000);
    EXPECT_EQ(back[69999], 0xAB);
}

TEST(ArchiveObjectsTest, LyingCountsFailBeforeSizing) {
    // Read as widening counts: word 0xFFFF, dword 0xFFFFFFFF, then the eight-byte count
    // 0x02010FFFFFFFFFFF, leaving two bytes of data.
    const Bytes huge{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 2, 3, 4};
    CDWordArray dwords;
    CObArray objects;
    CStringList strings;
    CMapStringToString map;
    for (CObject* collection : std::initializer_list<CObject*>{&dwords, &objects, &strings, &map}) {
        SCOPED_TRACE(collection->GetRuntimeClass()->m_lpszClassName);
        // LoadCause lets exceptions other than CArchiveException through, so a failed allocation
        // would break the test rather than count as endOfFile.
        EXPECT_EQ(LoadCause(huge, [&](CArchive& ar) { collection->Serialize(ar); }),
                  CArchiveException::endOfFile);
        EXPECT_EQ(LoadCause({0xFE, 0xFF, 1, 2, 3, 4}, [&](CArchive& ar) { collection->Serialize(ar); }),
                  CArchiveException::endOfFile);
    }
}

namespace {

void WriteMixed(CArchive& ar, CArchiveTestNode& a, CArchiveTestNode& b, CStringArray& strings,
                CObArray& objects, CMapStringToString& map) {
    ar << static_cast<DWORD>(42) << 3.5 << CString(L"h\u00E9llo");
    ar << &a << &b;
    strings.Serialize(ar);
    objects.Serialize(ar);
    map.Serialize(ar);
    ar << static_cast<WORD>(7);
}

// Must read in exactly the order of WriteMixed, since the plain values carry no type or field
// markers. The second object overwrites the first pointer; the Loader still finds both in the
// archive's list.
void ReadMixed(CArchive& ar) {
    DWORD dw;
    double d;
    CString s;
    CObject* p;
    CStringArray strings;
    CObArray objects;
    CMapStringToString map;
    WORD w;
    ar >> dw >> d >> s >> p >> p;
    strings.Serialize(ar);
    objects.Serialize(ar);
    map.Serialize(ar);
    ar >> w;
}

} // namespace

TEST(ArchiveObjectsTest, EveryTruncationIsAnEndOfFile) {
    CArchiveTestNode a;
    a.value = 1;
    CArchiveTestNode b;
    b.link = &a;
    CStringArray strings;
    strings.Add(L"one");
    strings.Add(CString(L'x', 300));
    CObArray objects;
    objects.Add(&b);
    objects.Add(&a);
    CMapStringToString map;
    map[L"key"] = L"value";
    const Bytes bytes = Store([&](CArchive& ar) { WriteMixed(ar, a, b, strings, objects, map); });
    EXPECT_EQ(LoadCause(bytes, ReadMixed), CArchiveException::none);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        // Stays -1 when something other than an archive exception is thrown, so the check below
        // fails for that cut and the loop goes on.
        int cause = -1;
        try {
            cause = LoadCause(Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut)), ReadMixed);
        } catch (...) {
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile);
    }
}

/*
 * Checks the hash map CMap and its named variants: exact lookup, walking while entries are
 * removed, and the key and value types. A walk is driven by a position that GetNextAssoc moves on,
 * and its order is not relied on. Results are gathered in a std::map instead.
 */
#include "platform/base/Map.h"
#include "platform/base/MapPtrToPtr.h"
#include "platform/base/MapPtrToWord.h"
#include "platform/base/MapStringToOb.h"
#include "platform/base/MapStringToPtr.h"
#include "platform/base/MapStringToString.h"
#include "platform/base/MapWordToOb.h"
#include "platform/base/MapWordToPtr.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <map>

TEST(MapTest, LooksUpSetsAndRemovesByExactKey) {
    CMapStringToString map;
    // Asks for room for 101 buckets. The map may choose more, so the size is checked below only as
    // a lower bound.
    map.InitHashTable(101);
    map.SetAt(L"Key", L"one");
    map[L"key"] = L"two";
    CString value;
    EXPECT_TRUE(map.Lookup(L"Key", value));
    EXPECT_EQ(value, L"one");
    EXPECT_TRUE(map.Lookup(L"key", value));
    EXPECT_EQ(value, L"two");
    EXPECT_FALSE(map.Lookup(L"KEY", value));
    // Reading through the index operator adds a missing key with an empty value, which is why the
    // count is 3 and not 2. Lookup adds nothing.
    EXPECT_EQ(map[L"new"], L"");
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_TRUE(map.RemoveKey(L"new"));
    EXPECT_FALSE(map.RemoveKey(L"new"));
    map.SetAt(L"Key", L"three");
    EXPECT_TRUE(map.Lookup(L"Key", value));
    EXPECT_EQ(value, L"three");
    EXPECT_GE(map.GetHashTableSize(), 101u);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(MapTest, WalksEveryEntryOnceEvenWhileRemovingThem) {
    CMap<int, int, int, int> map;
    for (int i = 0; i < 1000; ++i)
        map[i] = i * 2;
    std::map<int, int> seen;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        int key;
        int value;
        map.GetNextAssoc(pos, key, value);
        // emplace reports false for a key it already holds, so an entry visited twice fails here.
        EXPECT_TRUE(seen.emplace(key, value).second);
        // pos already stands on the next entry, so removing the one just returned does not disturb
        // the walk. The 500 odd keys remain.
        if (key % 2 == 0)
            map.RemoveKey(key);
    }
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(seen[999], 1998);
    EXPECT_EQ(map.GetCount(), 500);
    POSITION pos = nullptr;
    int key;
    int value;
    // A null position is both the end of a walk and an error to walk on from.
    EXPECT_THROW(map.GetNextAssoc(pos, key, value), CInvalidArgException);
}

TEST(MapTest, NamedMapsTakeTheirKeyAndValueTypes) {
    int anything = 0;
    CMapStringToPtr stringToPtr;
    stringToPtr[L"a"] = &anything;
    CMapStringToOb stringToOb;
    // The maps are CObjects themselves, so one can be stored as a value in another.
    stringToOb[L"a"] = &stringToPtr;
    CMapPtrToPtr ptrToPtr;
    ptrToPtr[&anything] = &stringToOb;
    CMapWordToPtr wordToPtr;
    wordToPtr[7] = &anything;
    CMapPtrToWord ptrToWord;
    ptrToWord[&anything] = 7;
    CMapWordToOb wordToOb;
    wordToOb[7] = &stringToOb;

    void* p = nullptr;
    EXPECT_TRUE(stringToPtr.Lookup(L"a", p));
    EXPECT_EQ(p, &anything);
    CObject* ob = nullptr;
    EXPECT_TRUE(wordToOb.Lookup(7, ob));
    EXPECT_EQ(ob, &stringToOb);
    WORD w = 0;
    EXPECT_TRUE(ptrToWord.Lookup(&anything, w));
    EXPECT_EQ(w, 7);
    // Objects can be written to an archive, while a bare pointer means nothing once stored, so the
    // maps with pointer values refuse.
    EXPECT_TRUE(stringToOb.IsSerializable());
    EXPECT_FALSE(ptrToPtr.IsSerializable());
    EXPECT_FALSE(wordToPtr.IsSerializable());
}

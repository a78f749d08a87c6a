// Every kind of value through a write and a read, its stored form, and damaged stored forms that a
// read must refuse while leaving its target as it was.

#include "tests/uifoundation/RegistryFixture.h"
#include "tests/uifoundation/RegistryItem.h"

#include <functional>
#include <memory>
#include <string>

// Supplies the runtime class and schema number 1 that let an archive write this class by name and
// create it again on reading. The reads of an object pointer and of an object list depend on it,
// since there the archive itself must make the item.
IMPLEMENT_SERIAL(CRegistryTestItem, CObject, 1)

namespace {

using Bytes = std::vector<BYTE>;

// Compares in list order. The count is checked first, so GetNext is never called with the null
// position that follows the last element. An element of another class makes the downcast give
// null, which counts as a difference.
bool SameItems(CObList& list, std::initializer_list<CRegistryTestItem> expected) {
    if (list.GetCount() != static_cast<INT_PTR>(expected.size()))
        return false;
    POSITION pos = list.GetHeadPosition();
    for (const CRegistryTestItem& item : expected) {
        CObject* element = list.GetNext(pos);
        auto* p = DYNAMIC_DOWNCAST(CRegistryTestItem, element);
        if (!p || !(*p == item))
            return false;
    }
    return true;
}

// CObList holds bare pointers and frees no elements, so the items must come from new, and a list
// filled with the addresses of local items must not be passed here.
void DeleteItems(CObList& list) {
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// T is deduced from the braces alone and may differ from the element type: {1, 0xFFFF, 300} is a
// list of int compared with WORD elements. The size check comes first and keeps array[i] in range.
template <class Array, class T> bool SameArray(const Array& array, std::initializer_list<T> expected) {
    if (array.GetSize() != static_cast<INT_PTR>(expected.size()))
        return false;
    INT_PTR i = 0;
    for (const auto& value : expected)
        if (!(array[i++] == value))
            return false;
    return true;
}

// One kind of value: how the test writes it as L"v", reads it back and compares, and reads it into
// a target holding other contents, answering the read's result and whether the target kept them.
struct ValueKind {
    const char* label;
    // Every kind writes the same name, L"v", so each write replaces the value of the kind before
    // it and must be checked before the next one.
    std::function<BOOL(CQXVPRegistry&)> write;
    std::function<bool(CQXVPRegistry&)> readsBack;
    // The pair holds the read's result first and then whether the old contents are still there.
    // The two are kept apart so that a read which fails after changing its target can be told from
    // a clean refusal.
    std::function<std::pair<BOOL, bool>(CQXVPRegistry&)> readOverOld;
};

// The lambdas capture nothing and make their values and targets afresh on each call, so one kind
// can be run many times, as the test of damaged values does, without traces of an earlier read.
std::vector<ValueKind> ArchivedKinds() {
    return {
        {"rectangle", [](CQXVPRegistry& r) { return r.Write(L"v", CRect(-1, 2, 300, 40000)); },
         [](CQXVPRegistry& r) {
             CRect rc;
             return r.Read(L"v", rc) && rc == CRect(-1, 2, 300, 40000);
         },
         [](CQXVPRegistry& r) {
             CRect rc(5, 6, 7, 8);
             // The read gets its own statement because the comparison must see the target as the
             // read left it. The old contents differ from the written ones, so even a partly
             // filled target shows.
             const BOOL b = r.Read(L"v", rc);
             return std::pair{b, rc == CRect(5, 6, 7, 8)};
         }},
        {"point", [](CQXVPRegistry& r) { return r.Write(L"v", CPoint(-7, 1234)); },
         [](CQXVPRegistry& r) {
             CPoint pt;
             return r.Read(L"v", pt) && pt == CPoint(-7, 1234);
         },
         [](CQXVPRegistry& r) {
             CPoint pt(3, 4);
             const BOOL b = r.Read(L"v", pt);
             return std::pair{b, pt == CPoint(3, 4)};
         }},
        {"word array",
         [](CQXVPRegistry& r) {
             CWordArray a;
             // 0xFFFF is the largest WORD, and 300 is 0x012C, so a form that kept one byte per
             // element would lose part of it.
             for (WORD w : {WORD{1}, WORD{0xFFFF}, WORD{300}})
                 a.Add(w);
             return r.Write(L"v", a);
         },
         [](CQXVPRegistry& r) {
             CWordArray a;
             return r.Read(L"v", a) && SameArray(a, {1, 0xFFFF, 300});
         },
         [](CQXVPRegistry& r) {
             CWordArray a;
             a.Add(9);
             const BOOL b = r.Read(L"v", a);
             return std::pair{b, SameArray(a, {9})};
         }},
        {"byte array",
         [](CQXVPRegistry& r) {
             CByteArray a;
             for (BYTE x : {BYTE{0}, BYTE{0xFF}, BYTE{7}})
                 a.Add(x);
             return r.Write(L"v", a);
         },
         [](CQXVPRegistry& r) {
             CByteArray a;
             // The target starts with an element so that a read which appended would leave four
             // elements instead of three and fail the size check.
             a.Add(42);
             return r.Read(L"v", a) && SameArray(a, {0, 0xFF, 7});
         },
         [](CQXVPRegistry& r) {
             CByteArray a;
             a.Add(9);
             const BOOL b = r.Read(L"v", a);
             return std::pair{b, SameArray(a, {9})};
         }},
        {"doubleword array",
         [](CQXVPRegistry& r) {
             CDWordArray a;
             for (DWORD x : {0u, 0xFFFFFFFFu, 70000u})
                 a.Add(x);
             return r.Write(L"v", a);
         },
         [](CQXVPRegistry& r) {
             CDWordArray a;
             return r.Read(L"v", a) && SameArray(a, {0u, 0xFFFFFFFFu, 70000u});
         },
         [](CQXVPRegistry& r) {
             CDWordArray a;
             a.Add(9);
             const BOOL b = r.Read(L"v", a);
             return std::pair{b, SameArray(a, {9u})};
         }},
        {"string array",
         [](CQXVPRegistry& r) {
             CStringArray a;
             a.Add(L"Search Area");
             a.Add(L"");
             a.Add(L"\u00e9t\u00e9");
             return r.Write(L"v", a);
         },
         [](CQXVPRegistry& r) {
             CStringArray a;
             a.Add(L"old");
             return r.Read(L"v", a) &&
                    SameArray(a, {CString(L"Search Area"), CString(L""), CString(L"\u00e9t\u00e9")});
         },
         [](CQXVPRegistry& r) {
             CStringArray a;
             a.Add(L"old");
             const BOOL b = r.Read(L"v", a);
             return std::pair{b, SameArray(a, {CString(L"old")})};
         }},
        {"string list",
         [](CQXVPRegistry& r) {
             CStringList l;
             l.AddTail(L"one");
             l.AddTail(L"two");
             return r.Write(L"v", l);
         },
         [](CQXVPRegistry& r) {
             CStringList l;
             l.AddTail(L"old");
             return r.Read(L"v", l) && l.GetCount() == 2 && l.GetHead() == L"one" && l.GetTail() == L"two";
         },
         [](CQXVPRegistry& r) {
             CStringList l;
             l.AddTail(L"old");
             const BOOL b = r.Read(L"v", l);
             return std::pair{b, l.GetCount() == 1 && l.GetHead() == L"old"};
         }},
        {"object by reference",
         [](CQXVPRegistry& r) {
             CRegistryTestItem item(17, L"Tahoma");
             // The cast selects the overload for CObject references. This form fills an object the
             // caller already has, while the pointer form below hands back an object through p.
             return r.Write(L"v", static_cast<CObject&>(item));
         },
         [](CQXVPRegistry& r) {
             CRegistryTestItem item;
             return r.Read(L"v", static_cast<CObject&>(item)) && item == CRegistryTestItem(17, L"Tahoma");
         },
         [](CQXVPRegistry& r) {
             CRegistryTestItem item(1, L"old");
             const BOOL b = r.Read(L"v", static_cast<CObject&>(item));
             return std::pair{b, item == CRegistryTestItem(1, L"old")};
         }},
        {"object by pointer",
         [](CQXVPRegistry& r) {
             CRegistryTestItem item(-5, L"Marlett");
             return r.Write(L"v", static_cast<CObject*>(&item));
         },
         [](CQXVPRegistry& r) {
             CObject* p = nullptr;
             const BOOL b = r.Read(L"v", p);
             // Takes ownership before any check, so the object is freed even when its class or
             // contents are wrong. After a failed read that left p null there is nothing to free.
             std::unique_ptr<CObject> owned(p);
             auto* item = DYNAMIC_DOWNCAST(CRegistryTestItem, p);
             return b && item && *item == CRegistryTestItem(-5, L"Marlett");
         },
         [](CQXVPRegistry& r) {
             CRegistryTestItem old;
             // The old target lives on the stack, and here "kept" means that the pointer still
             // holds its address, not that the contents are equal.
             CObject* p = &old;
             const BOOL b = r.Read(L"v", p);
             // Deletes only an object that a successful read put in place of the old one. Deleting
             // the local item would be undefined behaviour.
             if (b && p != &old)
                 delete p;
             return std::pair{b, p == &old};
         }},
        {"object list",
         [](CQXVPRegistry& r) {
             CObList l;
             // Local items are enough here: the list only borrows their addresses and its
             // destructor does not delete them.
             CRegistryTestItem a(1, L"a"), b(2, L"b");
             l.AddTail(&a);
             l.AddTail(&b);
             return r.Write(L"v", l);
         },
         [](CQXVPRegistry& r) {
             CObList l;
             l.AddTail(new CRegistryTestItem(9, L"old"));
             const bool same = r.Read(L"v", l) && SameItems(l, {{1, L"a"}, {2, L"b"}});
             DeleteItems(l);
             return same;
         },
         [](CQXVPRegistry& r) {
             CObList l;
             l.AddTail(new CRegistryTestItem(9, L"old"));
             const BOOL b = r.Read(L"v", l);
             // Must be worked out before DeleteItems, which empties the list.
             const bool kept = SameItems(l, {{9, L"old"}});
             DeleteItems(l);
             return std::pair{b, kept};
         }},
    };
}

} // namespace

TEST_F(RegistryLayerTest, EveryKindOfValueReadsBackAsWritten) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = Writable(holder);

    for (const ValueKind& kind : ArchivedKinds()) {
        SCOPED_TRACE(kind.label);
        ASSERT_TRUE(kind.write(reg));
        EXPECT_TRUE(kind.readsBack(reg));
    }

    // These four values have names of their own and are all written before the first is read, so
    // the reads also show that they do not overwrite each other.
    EXPECT_TRUE(reg.Write(L"int", -12));
    EXPECT_TRUE(reg.Write(L"dword", DWORD{0xFFFFFFFE}));
    EXPECT_TRUE(reg.Write(L"text", L"QXVToolBars"));
    BYTE block[] = {0, 1, 0xFE, 0xFF};
    EXPECT_TRUE(reg.Write(L"bytes", block, sizeof(block)));

    int n = 0;
    DWORD dw = 0;
    CString text;
    EXPECT_TRUE(reg.Read(L"int", n));
    EXPECT_EQ(n, -12);
    EXPECT_TRUE(reg.Read(L"dword", dw));
    EXPECT_EQ(dw, 0xFFFFFFFEu);
    EXPECT_TRUE(reg.Read(L"text", text));
    EXPECT_EQ(text, L"QXVToolBars");
    // This read answers an optional. A missing value becomes an empty vector, which fails the
    // comparison instead of throwing.
    EXPECT_EQ(reg.Read(L"bytes").value_or(Bytes{}), Bytes(block, block + sizeof(block)));
}

TEST_F(RegistryLayerTest, ValuesAreStoredInTheirFixedForms) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = Writable(holder);
    CWordArray words;
    // 0x0403 has two different bytes, so the stored order is visible: 3 comes before 4 in the
    // expected form.
    for (WORD w : {WORD{1}, WORD{2}, WORD{0x0403}})
        words.Add(w);
    ASSERT_TRUE(reg.Write(L"string", L"Arial"));
    ASSERT_TRUE(reg.Write(L"int", 0x01020304));
    ASSERT_TRUE(reg.Write(L"rect", CRect(1, -1, 2, 3)));
    ASSERT_TRUE(reg.Write(L"point", CPoint(5, -2)));
    ASSERT_TRUE(reg.Write(L"words", words));

    // Numbers are expected low byte first: 0x01020304 becomes 4, 3, 2, 1, and the -1 in the
    // rectangle becomes four bytes of 0xFF. The word array begins with its count, 3, in four
    // bytes, followed by two bytes for each element.
    const struct {
        LPCWSTR name;
        DWORD type;
        Bytes bytes;
    } cases[] = {
        {L"string", REG_SZ, {'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0, 0, 0}},
        {L"int", REG_DWORD, {4, 3, 2, 1}},
        {L"rect", REG_BINARY, {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0}},
        {L"point", REG_BINARY, {5, 0, 5, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0,
                                0, 0, 0, 0, 0, 0, 0,    0,    0,    0,    0}},
        {L"words", REG_BINARY, {3, 0, 0, 0, 1, 0, 2, 0, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        DWORD type = REG_NONE;
        EXPECT_EQ(Stored(L"Software\\Test", c.name, type), c.bytes);
        EXPECT_EQ(type, c.type);
    }

    // The string's last recorded size counts characters with the terminator.
    ASSERT_TRUE(reg.Write(L"string", L"Arial"));
    EXPECT_EQ(reg.m_dwLastType, REG_SZ);
    // "Arial" has 5 characters, which makes 6 with the terminator, although the stored form
    // checked above takes 12 bytes. The string is written again just before because these members
    // describe the last operation, and other values were written in between.
    EXPECT_EQ(reg.m_dwLastSize, 6u);
}

TEST_F(RegistryLayerTest, DamagedValuesAreRefusedAndLeaveTheTargetAsItWas) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = Writable(holder);
    // Counts and lengths of 2^31, which no value of this size can hold.
    const Bytes hugeCount = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
    const Bytes hugeWordCount = {0x00, 0x00, 0x00, 0x80};
    // Begins with a count of 1, so a reader of strings gets past the count and meets the
    // impossible length in the last four bytes.
    const Bytes hugeStringLength = {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};

    for (const ValueKind& kind : ArchivedKinds()) {
        SCOPED_TRACE(kind.label);
        ASSERT_TRUE(kind.write(reg));
        DWORD type = REG_NONE;
        const Bytes good = Stored(L"Software\\Test", L"v", type);

        std::vector<Bytes> damaged;
        // Makes every proper prefix, from no bytes to one byte short of the whole. The 16 bytes of
        // a rectangle give 16 cuts, and the three huge forms follow at indexes 16 to 18.
        for (size_t cut = 0; cut < good.size(); ++cut)
            damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        for (const Bytes& big : {hugeCount, hugeWordCount, hugeStringLength})
            damaged.push_back(big);

        // Must be a reference: the test for a cut below works out the index from the element's
        // address inside the vector.
        for (Bytes& bytes : damaged) {
            SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
            // The first cut is empty, so this writes a value of size 0, for which data() may be
            // null. The write has to succeed, or the read would meet the form left by the step
            // before.
            ASSERT_TRUE(reg.Write(L"v", bytes.data(), static_cast<UINT>(bytes.size())));
            // Two outcomes pass: refused with the old contents kept, or read with them replaced.
            // The result is a BOOL compared with a bool, so a success has to be exactly 1.
            const auto [bRead, bKept] = kind.readOverOld(reg);
            // A huge count can read as a valid small value of another kind (an empty array), but
            // no read changes its target halfway, and no cut value reads at all.
            EXPECT_EQ(bRead, !bKept);
            // The cuts were added first, so an index below good.size() marks a cut and a higher
            // one marks a huge form. This depends on the order in which the vector was filled.
            const bool bCut = &bytes - damaged.data() < static_cast<std::ptrdiff_t>(good.size());
            EXPECT_TRUE(!bCut || !bRead);
        }
    }
}

// Nothing here writes L"v", so the test depends on starting with a registry that does not hold
// that value.
TEST_F(RegistryLayerTest, MissingValuesAreRefused) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = Writable(holder);
    for (const ValueKind& kind : ArchivedKinds()) {
        SCOPED_TRACE(kind.label);
        const auto [bRead, bKept] = kind.readOverOld(reg);
        EXPECT_FALSE(bRead);
        EXPECT_TRUE(bKept);
    }
    int n = 5;
    CString text = L"old";
    EXPECT_FALSE(reg.Read(L"v", n));
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(reg.Read(L"v", text));
    // Text differs from the other kinds: a failed read empties the string instead of keeping the
    // old one. The last result checked next belongs to this read.
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(reg.m_lLastResult, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryLayerTest, ReadsIgnoreTheStoredTypeExceptForPoints) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = Writable(holder);
    // UTF-16LE "Hi" in a binary value reads as text; a string value is not a point.
    BYTE hi[] = {'H', 0, 'i', 0, 0, 0, 'x', 0};
    ASSERT_TRUE(reg.Write(L"bin", hi, sizeof(hi)));
    CString text;
    EXPECT_TRUE(reg.Read(L"bin", text));
    EXPECT_EQ(text, L"Hi");

    // Eleven characters of two bytes make 22 bytes, as long as the stored point above, and they
    // begin with the same 5, 0. The terminator adds two more.
    ASSERT_TRUE(reg.Write(L"str", L"\x05\x05\x05\x05\x05\x05\x05\x05\x05\x05\x05"));
    CPoint pt(1, 1);
    EXPECT_FALSE(reg.Read(L"str", pt));
    EXPECT_EQ(pt, CPoint(1, 1));
}

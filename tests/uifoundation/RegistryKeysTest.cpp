// Keys of the registry layer: opening, creating, read-only objects, enumeration, recursive deletion,
// the holder and the path builder.

#include "tests/uifoundation/RegistryFixture.h"

#include "platform/afx/WinApp.h"
#include "ui/foundation/RegistryPath.h"

#include <string>

namespace {

// Copies into a standard vector so that the tests can use std::find and size on the result.
std::vector<CString> Names(const CStringArray& array) {
    std::vector<CString> names;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        names.push_back(array[i]);
    return names;
}

} // namespace

TEST_F(RegistryLayerTest, PathsWithATrailingBackslashNameTheSameKey) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(L"Software\\Orvane\\Settings\\"));
    ASSERT_TRUE(reg.Write(L"count", 40));

    // A holder keeps giving out its first object, so a second holder is needed to get a read-only
    // one beside the writer.
    CQXVPRegistryHolder reader;
    CQXVPRegistry& again = reader.Create(FALSE, TRUE);
    EXPECT_TRUE(again.KeyExists(L"SOFTWARE\\Orvane\\Settings\\"));
    // Neither letter case nor the missing trailing backslash makes this a different key.
    EXPECT_TRUE(again.KeyExists(L"Software\\orvane\\settings"));
    ASSERT_TRUE(again.Open(L"SOFTWARE\\Orvane\\Settings\\"));
    // The path is kept as the caller spelled it, with its case and trailing backslash.
    EXPECT_EQ(again.m_strPath, L"SOFTWARE\\Orvane\\Settings\\");
    int count = 0;
    EXPECT_TRUE(again.Read(L"count", count));
    EXPECT_EQ(count, 40);
    EXPECT_TRUE(again.ValueExists(L"count"));
    // The int 40 is stored as a doubleword, so the last type and size seen are REG_DWORD and 4
    // bytes.
    EXPECT_EQ(again.m_dwLastType, REG_DWORD);
    EXPECT_EQ(again.m_dwLastSize, 4u);

    // A failed open keeps the current key.
    EXPECT_FALSE(again.Open(L"Missing"));
    EXPECT_EQ(again.m_lLastResult, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(again.Read(L"count", count));
}

TEST_F(RegistryLayerTest, AReadOnlyObjectChangesNothing) {
    {
        // The value is written through a holder of its own in an inner scope, so the writable
        // object is gone before the read-only one is used.
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = Writable(holder, L"Software\\Test\\Child");
        ASSERT_TRUE(reg.Write(L"keep", L"kept"));
    }
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    EXPECT_FALSE(reg.CreateKey(L"Software\\Test\\New"));
    ASSERT_TRUE(reg.Open(L"Software\\Test\\Child"));

    CObList list;
    CByteArray bytes;
    CWordArray words;
    CDWordArray dwords;
    CStringArray strings;
    CStringList stringList;
    CObject* pNull = nullptr;
    BYTE block[] = {1, 2};
    // The calls run in the order listed, each aimed at the same value or its key, with the
    // deletions last. A write that slipped through would either return TRUE or change the text
    // read back below. The cast to CObject& picks the object overload over the byte array one.
    const std::vector<std::pair<const char*, BOOL>> writes = {
        {"int", reg.Write(L"keep", 1)},
        {"dword", reg.Write(L"keep", DWORD{1})},
        {"string", reg.Write(L"keep", L"changed")},
        {"bytes", reg.Write(L"keep", block, sizeof(block))},
        {"rect", reg.Write(L"keep", CRect(1, 2, 3, 4))},
        {"point", reg.Write(L"keep", CPoint(1, 2))},
        {"object list", reg.Write(L"keep", list)},
        {"object by reference", reg.Write(L"keep", static_cast<CObject&>(bytes))},
        {"object by pointer", reg.Write(L"keep", pNull)},
        {"byte array", reg.Write(L"keep", bytes)},
        {"word array", reg.Write(L"keep", words)},
        {"doubleword array", reg.Write(L"keep", dwords)},
        {"string array", reg.Write(L"keep", strings)},
        {"string list", reg.Write(L"keep", stringList)},
        {"delete value", reg.DeleteValue(L"keep")},
        {"delete key", reg.DeleteKey(L"Software\\Test\\Child")},
    };
    for (const auto& [what, result] : writes)
        EXPECT_FALSE(result) << what;

    CString text;
    EXPECT_TRUE(reg.Read(L"keep", text));
    EXPECT_EQ(text, L"kept");
    EXPECT_TRUE(reg.KeyExists(L"Software\\Test\\Child") || reg.ValueExists(L"keep"));
    // Looks from the root with a fresh object, because reg has since moved to the Child key.
    CQXVPRegistryHolder check;
    EXPECT_FALSE(check.Create(FALSE, TRUE).KeyExists(L"Software\\Test\\New"));
}

TEST_F(RegistryLayerTest, DeletingAKeyRemovesEverythingBelowIt) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    // Builds two branches, A with a nested and a flat child, and B beside it. Each leaf also holds
    // a value, so deletion has to cope with keys that are not empty.
    for (LPCWSTR path : {L"Software\\Tree\\A\\A1\\A11", L"Software\\Tree\\A\\A2", L"Software\\Tree\\B"}) {
        CQXVPRegistryHolder maker;
        CQXVPRegistry& key = maker.Create(FALSE, FALSE);
        ASSERT_TRUE(key.CreateKey(path));
        ASSERT_TRUE(key.Write(L"x", 1));
    }
    // The trailing backslash is accepted here too, and only A's branch may go: B has to survive.
    EXPECT_TRUE(reg.DeleteKey(L"Software\\Tree\\A\\"));
    EXPECT_FALSE(reg.KeyExists(L"Software\\Tree\\A"));
    EXPECT_TRUE(reg.KeyExists(L"Software\\Tree\\B"));
    EXPECT_TRUE(reg.DeleteKey(L"Software\\Tree"));
    EXPECT_FALSE(reg.KeyExists(L"Software\\Tree"));
    // Deleting a key that is already gone is a failure, with the reason left in m_lLastResult.
    EXPECT_FALSE(reg.DeleteKey(L"Software\\Tree"));
    EXPECT_EQ(reg.m_lLastResult, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryLayerTest, EnumerationListsEveryNameAndRefusesAnEmptyKey) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = Writable(holder, L"Software\\Names");
    CStringArray none;
    // With nothing to list, both calls return FALSE and leave the array untouched.
    EXPECT_FALSE(reg.ReadSubKeys(none));
    EXPECT_FALSE(reg.ReadKeyValues(none));
    EXPECT_EQ(none.GetSize(), 0);

    // Names longer than the first buffer of 1,024 characters are read whole.
    const CString longName(L'k', 1500);
    // Separate objects create the subkeys, because creating a key moves an object onto it and reg
    // must stay on Names for the listing.
    for (LPCWSTR sub : {L"one", L"two"}) {
        CQXVPRegistryHolder maker;
        ASSERT_TRUE(maker.Create(FALSE, FALSE).CreateKey(CString(L"Software\\Names\\") + sub));
    }
    {
        CQXVPRegistryHolder maker;
        ASSERT_TRUE(maker.Create(FALSE, FALSE).CreateKey(L"Software\\Names\\" + longName));
    }
    ASSERT_TRUE(reg.Write(L"first", 1));
    ASSERT_TRUE(reg.Write(longName, 2));

    CStringArray subKeys;
    // An entry present beforehand shows that names are appended: one kept plus three subkeys gives
    // the 4 expected below.
    subKeys.Add(L"kept");
    EXPECT_TRUE(reg.ReadSubKeys(subKeys));
    auto names = Names(subKeys);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], L"kept");
    // Searched for and not taken by index, so the test does not depend on the order of
    // enumeration.
    EXPECT_NE(std::find(names.begin(), names.end(), longName), names.end());

    CStringArray values;
    EXPECT_TRUE(reg.ReadKeyValues(values));
    names = Names(values);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(std::find(names.begin(), names.end(), longName), names.end());
}

TEST_F(RegistryLayerTest, TheHolderMakesOneObjectOnTheChosenRoot) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& first = holder.Create(TRUE, TRUE);
    // The first call decides: these arguments are ignored, and the object stays read-only on the
    // local machine root as created with TRUE, TRUE.
    CQXVPRegistry& second = holder.Create(FALSE, FALSE);
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.m_bAdmin);
    EXPECT_TRUE(second.m_bReadOnly);
    EXPECT_EQ(second.m_hKey, HKEY_LOCAL_MACHINE);
    // A new holder honours its own arguments, here choosing the current user's root.
    EXPECT_EQ(CQXVPRegistryHolder().Create(FALSE, FALSE).m_hKey, HKEY_CURRENT_USER);
    EXPECT_TRUE(first.IsKindOf(RUNTIME_CLASS(CQXVPRegistry)));
}

TEST_F(RegistryLayerTest, PathsAreBuiltFromTheApplicationsKeyAndProfile) {
    // BuildRegistryPath takes no application argument, so this object has to exist before the
    // calls that use the application's name.
    CWinApp app(L"Orvane");
    // An explicit path wins and comes back unchanged, without an added backslash.
    EXPECT_EQ(BuildRegistryPath(L"Settings", L"Explicit\\Path"), L"Explicit\\Path");
    // An empty path counts as none given, just as null does below. With no registry key set, the
    // application's name alone stands between SOFTWARE and the section.
    EXPECT_EQ(BuildRegistryPath(L"Settings", L""), L"SOFTWARE\\Orvane\\Settings\\");
    // Setting the key adds one more level, which is why Orvane appears twice from here on.
    app.SetRegistryKey(L"Orvane");
    EXPECT_EQ(BuildRegistryPath(L"Settings", nullptr), L"SOFTWARE\\Orvane\\Orvane\\Settings\\");
    EXPECT_EQ(BuildRegistryPath(L"QXVToolBars", nullptr), L"SOFTWARE\\Orvane\\Orvane\\QXVToolBars\\");
}

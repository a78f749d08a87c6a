/*
 * Pins down how keys behave: creating, opening, deleting and listing them, the rights of a handle,
 * and the times and counts a key reports. The tests mostly make a small tree through the fixture,
 * act on it by one handle or path, and then look at it through another, so that a refused call is
 * also shown to have changed nothing. Output variables are often given a wrong value first, which
 * proves that the call wrote them.
 */
#include "platform/base/FileTime.h"
#include "tests/registry/RegistryFixture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST_F(RegistryTest, CreatesEveryMissingKeyOfAPathAndOpensItAgain) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Orvane\\Search", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(SetDword(key, L"Depth", 7), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Orvane\\Search", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);

    HKEY middle = nullptr;
    ASSERT_EQ(Open(L"Software\\Orvane", middle), ERROR_SUCCESS);
    HKEY leaf = nullptr;
    // Opening the leaf relative to the middle key shows that the create call made the middle one a
    // real key, not just part of a longer name.
    ASSERT_EQ(Open(L"Search", leaf, KEY_READ, middle), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(leaf, L"Depth"), 7u);
    EXPECT_THAT(SubKeys(middle), ElementsAre(L"Search"));

    // The two roots are separate trees.
    EXPECT_EQ(Open(L"Software\\Orvane", key, KEY_READ, HKEY_LOCAL_MACHINE), ERROR_FILE_NOT_FOUND);
    // The variable still held the closed handle from above, so null here means that a failed open
    // clears its output.
    EXPECT_EQ(key, nullptr);
    RegCloseKey(leaf);
    RegCloseKey(middle);
}

TEST_F(RegistryTest, LooksUpKeysWithoutCaseAndKeepsTheCaseTheyWereCreatedWith) {
    HKEY created = Create(L"Software\\MixedCase");
    ASSERT_EQ(SetString(created, L"Name", L"first"), ERROR_SUCCESS);

    HKEY opened = nullptr;
    ASSERT_EQ(Open(L"SOFTWARE\\mixedCASE", opened), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(opened, L"name"), L"first");

    HKEY again = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\MIXEDCASE", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &again, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    HKEY software = nullptr;
    ASSERT_EQ(Open(L"Software", software), ERROR_SUCCESS);
    // One entry for three spellings: the later create call found the existing key and did not
    // rename it.
    EXPECT_THAT(SubKeys(software), ElementsAre(L"MixedCase"));
    for (HKEY key : {created, opened, again, software})
        RegCloseKey(key);
}

struct PathCase {
    LPCWSTR path;
    LONG expected;
};

TEST_F(RegistryTest, AcceptsOneTrailingBackslashAndRefusesOtherMalformedPaths) {
    RegCloseKey(Create(L"a\\b"));
    // A null or empty path names the parent key itself. The last case is well formed but absent,
    // which keeps "no such key" apart from "bad path".
    const PathCase cases[] = {
        {L"a\\b\\", ERROR_SUCCESS},        {L"a\\b", ERROR_SUCCESS},
        {nullptr, ERROR_SUCCESS},          {L"", ERROR_SUCCESS},
        {L"\\a\\b", ERROR_BAD_PATHNAME},   {L"a\\\\b", ERROR_BAD_PATHNAME},
        {L"a\\b\\\\", ERROR_BAD_PATHNAME}, {L"\\", ERROR_BAD_PATHNAME},
        {L"a\\x", ERROR_FILE_NOT_FOUND},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path ? c.path : L"(null)");
        HKEY key = nullptr;
        EXPECT_EQ(Open(c.path, key), c.expected);
        // A handle comes back exactly when the open succeeds. For the refused paths the close
        // below gets null, and its error is ignored.
        EXPECT_EQ(key != nullptr, c.expected == ERROR_SUCCESS);
        RegCloseKey(key);
    }

    HKEY key = nullptr;
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, L"\\c", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_BAD_PATHNAME);
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, L"c\\\\d", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_BAD_PATHNAME);
    // The path "c\\d" with its doubled backslash must not leave a key "c" behind: a malformed path
    // is refused before any part of it is created.
    EXPECT_THAT(SubKeys(HKEY_CURRENT_USER), ElementsAre(L"a"));
}

TEST_F(RegistryTest, RefusesToDeleteAKeyWithSubkeysOrARoot) {
    HKEY parent = Create(L"Parent");
    RegCloseKey(Create(L"Parent\\Child"));
    ASSERT_EQ(SetDword(parent, L"Kept", 1), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Parent"), ERROR_ACCESS_DENIED);
    // The refusal must come before anything is removed, so both the value and the child are still
    // there.
    EXPECT_EQ(QueryDword(parent, L"Kept"), 1u);
    EXPECT_THAT(SubKeys(parent), ElementsAre(L"Child"));

    // An empty path would delete the key the handle stands for, here a root, and a root cannot be
    // deleted.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Parent\\Missing"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(parent);
}

TEST_F(RegistryTest, DeletingALeafLeavesItsOpenHandlesSeeingKeyDeleted) {
    // This handle is kept open across the delete, so that the calls further down can show what a
    // stale handle answers.
    HKEY leaf = Create(L"Parent\\Leaf");
    ASSERT_EQ(SetDword(leaf, L"Value", 1), ERROR_SUCCESS);

    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Parent\\Leaf"), ERROR_SUCCESS);
    HKEY key = nullptr;
    EXPECT_EQ(Open(L"Parent\\Leaf", key), ERROR_FILE_NOT_FOUND);

    // A key of the same name created later is a different key: the old handle stays stale.
    HKEY recreated = Create(L"Parent\\Leaf");
    // Starts at 99 so that the zero below must come from the call: the recreated key has not
    // inherited the old one's value.
    DWORD values = 99;
    ASSERT_EQ(RegQueryInfoKeyW(recreated, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                               nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 0u);

    DWORD size = 0;
    wchar_t name[16];
    DWORD length = 16;
    // Reading, writing, listing and creating below the old handle all report the deletion, though
    // a key of that path exists again. Only closing still succeeds, so the holder can release the
    // handle.
    EXPECT_EQ(RegQueryValueExW(leaf, L"Value", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(SetDword(leaf, L"Value", 2), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteValueW(leaf, L"Value"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumKeyExW(leaf, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumValueW(leaf, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyExW(leaf, L"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(Open(L"Sub", key, KEY_READ, leaf), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(leaf), ERROR_SUCCESS);
    RegCloseKey(recreated);
}

TEST_F(RegistryTest, RefusesClosedAndBogusHandles) {
    HKEY key = Create(L"Closed");
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    HKEY bogus = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x1235));
    // Three kinds of bad handle get the same answer: one already closed, one made up and null.
    for (HKEY handle : {key, bogus, static_cast<HKEY>(nullptr)}) {
        HKEY sub = nullptr;
        DWORD size = 0;
        EXPECT_EQ(RegCloseKey(handle), ERROR_INVALID_HANDLE);
        EXPECT_EQ(SetDword(handle, L"v", 1), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryValueExW(handle, L"v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
        EXPECT_EQ(Open(L"x", sub, KEY_READ, handle), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegFlushKey(handle), ERROR_INVALID_HANDLE);
    }
    // Closing a predefined root succeeds but does not use it up: the flush after it still works.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryTest, AReadOnlyHandleRefusesEveryChangeAndChangesNothing) {
    HKEY writable = Create(L"Settings");
    ASSERT_EQ(SetDword(writable, L"Width", 640), ERROR_SUCCESS);
    RegCloseKey(Create(L"Settings\\Existing"));

    HKEY readOnly = nullptr;
    ASSERT_EQ(Open(L"Settings", readOnly, KEY_READ), ERROR_SUCCESS);
    HKEY sub = nullptr;
    EXPECT_EQ(SetDword(readOnly, L"Width", 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetDword(readOnly, L"New", 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(readOnly, L"Width"), ERROR_ACCESS_DENIED);
    // Only KEY_READ is asked for the new key, so the refusal stems from the rights of the parent
    // handle.
    EXPECT_EQ(RegCreateKeyExW(readOnly, L"New", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    // Refused even though the key exists and nothing would be created: the parent handle's rights
    // are checked first.
    EXPECT_EQ(RegCreateKeyExW(readOnly, L"Existing", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(readOnly, L"Existing"), ERROR_ACCESS_DENIED);

    EXPECT_EQ(QueryDword(readOnly, L"Width"), 640u);
    EXPECT_THAT(ValueNames(readOnly), ElementsAre(L"Width"));
    EXPECT_THAT(SubKeys(readOnly), ElementsAre(L"Existing"));

    // And the other way round: a handle that may only write cannot read.
    HKEY writeOnly = nullptr;
    // KEY_SET_VALUE does not include the right to query, so even asking for a value's size is
    // denied.
    ASSERT_EQ(Open(L"Settings", writeOnly, KEY_SET_VALUE), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(writeOnly, L"Width", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetDword(writeOnly, L"Width", 800), ERROR_SUCCESS);
    // The read-only handle was opened before this write and still sees 800, so a handle reads the
    // current state and not a snapshot.
    EXPECT_EQ(QueryDword(readOnly, L"Width"), 800u);
    for (HKEY key : {writable, readOnly, writeOnly})
        RegCloseKey(key);
}

TEST_F(RegistryTest, EnumeratesSubkeysInOrderWithoutCaseUntilNoMoreItems) {
    HKEY root = Create(L"List");
    for (LPCWSTR name : {L"gamma", L"Beta", L"alpha2", L"ALPHA", L"delta"})
        RegCloseKey(Create(name, root));
    EXPECT_EQ(RegDeleteKeyW(root, L"delta"), ERROR_SUCCESS);
    // Order is by name without case, whatever the order of creation. Comparing raw character codes
    // would put "Beta" before "alpha2", as capitals have the lower codes.
    EXPECT_THAT(SubKeys(root), ElementsAre(L"ALPHA", L"alpha2", L"Beta", L"gamma"));

    wchar_t name[8];
    DWORD length = 6; // "alpha2" needs seven with its terminator
    EXPECT_EQ(RegEnumKeyExW(root, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // Seven is just enough for six characters and the terminator; on return the length is 6,
    // without the terminator.
    length = 7;
    FILETIME written{};
    // Filled beforehand so that the checks below can tell an emptied class name from one that was
    // left untouched.
    wchar_t className[4] = L"xyz";
    DWORD classLength = 4;
    ASSERT_EQ(RegEnumKeyExW(root, 1, name, &length, nullptr, className, &classLength, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"alpha2");
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(classLength, 0u);
    EXPECT_EQ(className[0], L'\0');
    // A FILETIME counts 100-nanosecond steps from 1601, and its high half stays zero only for the
    // first seven minutes or so; any present-day time has it set.
    EXPECT_NE(written.dwHighDateTime, 0u);
    RegCloseKey(root);

    HKEY empty = Create(L"Empty");
    EXPECT_THAT(SubKeys(empty), IsEmpty());
    RegCloseKey(empty);
}

TEST_F(RegistryTest, QueryInfoKeyCountsSubkeysValuesAndTheLongestOfEach) {
    HKEY key = Create(L"Info");
    RegCloseKey(Create(L"Info\\Short"));
    RegCloseKey(Create(L"Info\\LongerName"));
    const BYTE blob[10] = {};
    ASSERT_EQ(RegSetValueExW(key, L"Blob", 0, REG_BINARY, blob, sizeof(blob)), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, L"LongestValueName", L"five!"), ERROR_SUCCESS);
    // Stored without a terminator, it will be read back with one: seven characters.
    const std::wstring unterminated = L"sixsix";
    ASSERT_EQ(RegSetValueExW(key, L"S", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated.data()),
                             static_cast<DWORD>(unterminated.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);

    // The class length starts at 9, so that the zero expected below must be written by the call.
    DWORD subKeys = 0, maxSubKey = 0, maxClass = 9, values = 0, maxValueName = 0, maxValue = 0;
    FILETIME written{};
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, &maxClass, &values,
                               &maxValueName, &maxValue, nullptr, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 2u);
    // Name lengths leave out the terminator: "LongerName" has 10 characters and "LongestValueName"
    // has 16.
    EXPECT_EQ(maxSubKey, 10u);
    EXPECT_EQ(maxClass, 0u);
    EXPECT_EQ(values, 3u);
    EXPECT_EQ(maxValueName, 16u);
    // The longest value is in bytes. The blob has 10, "five!" has 6 characters with its
    // terminator, and "sixsix" has 7 once the missing one is counted; uncounted, it would only tie
    // with "five!" at 6.
    EXPECT_EQ(maxValue, 7 * sizeof(wchar_t));
    EXPECT_NE(written.dwHighDateTime, 0u);
    RegCloseKey(key);
}

ULONGLONG Ticks(const FILETIME& time) {
    return platform::FileTimeTicks(time);
}

// Takes the time as a FILETIME too, so it can be compared with a key's stamp tick for tick.
ULONGLONG TicksNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return Ticks(now);
}

TEST_F(RegistryTest, AKeysLastWriteTimeFollowsChangesToItsValues) {
    HKEY parent = Create(L"Times");
    HKEY child = Create(L"Child", parent);
    // Reads the child's time in two ways, through its own handle and through the parent's listing,
    // and expects them to agree. Index 0 is enough because "Child" is the only subkey.
    const auto lastWrite = [&] {
        FILETIME fromInfo{}, fromParent{};
        wchar_t name[8];
        DWORD length = 8;
        EXPECT_EQ(RegQueryInfoKeyW(child, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, &fromInfo),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegEnumKeyExW(parent, 0, name, &length, nullptr, nullptr, nullptr, &fromParent),
                  ERROR_SUCCESS);
        EXPECT_EQ(Ticks(fromInfo), Ticks(fromParent));
        return Ticks(fromInfo);
    };
    // Keeps two changes from getting the same stamp on a coarse clock, which would fail the strict
    // comparisons below.
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };

    // The two clock readings enclose the creation, so the stamp must lie between them, ends
    // included.
    const ULONGLONG before = TicksNow();
    RegCloseKey(Create(L"Stamped"));
    const ULONGLONG after = TicksNow();
    HKEY stamped = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Stamped", 0, KEY_READ, &stamped), ERROR_SUCCESS);
    FILETIME stampedAt{};
    ASSERT_EQ(RegQueryInfoKeyW(stamped, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, &stampedAt),
              ERROR_SUCCESS);
    RegCloseKey(stamped);
    // The store keeps the system's own time, not a conversion of its own that may drift from it.
    EXPECT_GE(Ticks(stampedAt), before);
    EXPECT_LE(Ticks(stampedAt), after);

    const ULONGLONG created = lastWrite();
    pause();
    ASSERT_EQ(SetDword(child, L"v", 1), ERROR_SUCCESS);
    const ULONGLONG set = lastWrite();
    EXPECT_GT(set, created);
    pause();
    ASSERT_EQ(RegDeleteValueW(child, L"v"), ERROR_SUCCESS);
    // Removing a value counts as a change just as setting one does.
    EXPECT_GT(lastWrite(), set);
    RegCloseKey(child);
    RegCloseKey(parent);
}

} // namespace

/*
 * Checks how registry values are set, stored, read back, listed and deleted. Each test makes its
 * own key through the fixture, works on it with the Reg* calls and closes it at the end. Callers
 * pass text as wchar_t, while the store holds it as UTF-16, so StoredValue is used to look at the
 * stored bytes and RegQueryValueExW at what a caller gets back. Sizes are in bytes for data but in
 * characters for value names.
 */
#include "tests/registry/RegistryFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The text's own memory, byte for byte. The length comes from size(), so embedded nulls are kept
// and no terminator is added: a case that wants one must spell it out in its literal.
std::vector<BYTE> WideBytes(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(bytes, bytes + text.size() * sizeof(wchar_t));
}

// Low byte first, whatever the host's order: U+00E9 becomes E9 00.
std::vector<BYTE> Utf16Bytes(const std::u16string& units) {
    std::vector<BYTE> bytes;
    for (char16_t unit : units) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

struct TypeCase {
    const char* label;
    DWORD type;
    std::vector<BYTE> given;  // the caller's form
    std::vector<BYTE> stored; // the exact stored form
};

// The s suffix on the literals keeps their explicit nulls and leaves out the implicit one. The
// emoji case shows the two forms differing in length: three wchar_t (12 bytes) given, four UTF-16
// units (8 bytes) stored, because the emoji takes a surrogate pair.
TEST_F(RegistryTest, EveryTypeRoundTripsAndIsStoredInItsExactForm) {
    using namespace std::string_literals;
    const TypeCase cases[] = {
        {"sz", REG_SZ, WideBytes(L"h\u00e9llo\0"s), Utf16Bytes(u"h\u00e9llo\0"s)},
        {"sz beyond the basic plane", REG_SZ, WideBytes(L"a\U0001F600\0"s), Utf16Bytes(u"a\U0001F600\0"s)},
        {"expand sz", REG_EXPAND_SZ, WideBytes(L"%HOME%\\x\0"s), Utf16Bytes(u"%HOME%\\x\0"s)},
        {"multi sz", REG_MULTI_SZ, WideBytes(L"one\0two\0\0"s), Utf16Bytes(u"one\0two\0\0"s)},
        {"binary", REG_BINARY, {0x00, 0xFF, 0x10, 0x80}, {0x00, 0xFF, 0x10, 0x80}},
        {"dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, {0x78, 0x56, 0x34, 0x12}},
        {"qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"none, empty", REG_NONE, {}, {}},
    };
    HKEY key = Create(L"Types");
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases write the same value name, so each one after the first also checks that a new
        // type and length replace the old.
        ASSERT_EQ(RegSetValueExW(key, L"v", 0, c.type, c.given.data(), static_cast<DWORD>(c.given.size())),
                  ERROR_SUCCESS);

        DWORD storedType = 0;
        std::vector<BYTE> stored;
        ASSERT_EQ(platform::registry::StoredValue(key, L"v", storedType, stored), ERROR_SUCCESS);
        EXPECT_EQ(storedType, c.type);
        EXPECT_EQ(stored, c.stored);

        DWORD type = 0;
        DWORD size = 0;
        ASSERT_EQ(RegQueryValueExW(key, L"v", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        ASSERT_EQ(size, c.given.size());
        // The spare byte gives the empty value a buffer that is not null, since a null one would
        // only ask for the size. The size passed stays the exact one, and the spare is dropped
        // before comparing.
        std::vector<BYTE> read(size + 1, 0xAA);
        ASSERT_EQ(RegQueryValueExW(key, L"v", nullptr, &type, read.data(), &size), ERROR_SUCCESS);
        read.pop_back();
        EXPECT_EQ(read, c.given);
    }
    RegCloseKey(key);
}

TEST_F(RegistryTest, TooSmallABufferGetsMoreDataAndTheSizeWithNothingWritten) {
    HKEY key = Create(L"Sizes");
    ASSERT_EQ(SetString(key, L"s", L"hello"), ERROR_SUCCESS);
    const BYTE blob[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(RegSetValueExW(key, L"b", 0, REG_BINARY, blob, sizeof(blob)), ERROR_SUCCESS);

    // Sizes as the caller sees them: "hello" and its terminator make six wchar_t, the blob five
    // bytes.
    struct {
        LPCWSTR name;
        DWORD needed;
    } const cases[] = {{L"s", 6 * sizeof(wchar_t)}, {L"b", sizeof(blob)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD size = 0;
        ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(size, c.needed);

        std::vector<BYTE> buffer(c.needed, 0xAA);
        // One byte short must already fail, leaving the fill pattern whole rather than a truncated
        // value.
        size = c.needed - 1;
        EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, buffer.data(), &size), ERROR_MORE_DATA);
        EXPECT_EQ(size, c.needed);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](BYTE b) { return b == 0xAA; }));

        // A real buffer of size zero is still a request for data, so it gets ERROR_MORE_DATA where
        // the null buffer above got success.
        size = 0;
        EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, buffer.data(), &size), ERROR_MORE_DATA);
        EXPECT_EQ(size, c.needed);
    }
    // A buffer without a size is refused. The address of key serves only as a pointer that is not
    // null; the handle must come through unchanged, as the next calls use it.
    EXPECT_EQ(RegQueryValueExW(key, L"s", nullptr, nullptr, reinterpret_cast<BYTE*>(&key), nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, L"s", 0, REG_BINARY, nullptr, 4), ERROR_NOACCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AStringStoredWithoutTerminatorIsReadBackWithOneWhenThereIsRoom) {
    HKEY key = Create(L"Unterminated");
    const std::wstring text = L"abc";
    // The length covers the three characters only, so the store gets three UTF-16 units, 6 bytes,
    // and no terminator.
    ASSERT_EQ(RegSetValueExW(key, L"s", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                             static_cast<DWORD>(text.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
    DWORD type = 0;
    std::vector<BYTE> stored;
    ASSERT_EQ(platform::registry::StoredValue(key, L"s", type, stored), ERROR_SUCCESS);
    EXPECT_EQ(stored.size(), 6u);

    DWORD size = 0;
    // The size query already counts the terminator that reading adds, so a caller who allocates
    // what it reports gets a terminated string.
    ASSERT_EQ(RegQueryValueExW(key, L"s", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4 * sizeof(wchar_t));

    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    ASSERT_EQ(RegQueryValueExW(key, L"s", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 4 * sizeof(wchar_t));
    EXPECT_THAT(buffer, ElementsAre(L'a', L'b', L'c', L'\0'));

    // Room for the characters only: they come back without the terminator, as they were stored.
    wchar_t exact[4] = {L'x', L'x', L'x', L'x'};
    size = 3 * sizeof(wchar_t);
    ASSERT_EQ(RegQueryValueExW(key, L"s", nullptr, nullptr, reinterpret_cast<BYTE*>(exact), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 3 * sizeof(wchar_t));
    EXPECT_THAT(exact, ElementsAre(L'a', L'b', L'c', L'x'));

    // A list of strings ends with an empty one.
    const std::wstring list(L"a\0b", 3);
    // Three characters go in: a, null, b. Five come back, as one null ends "b" and another ends
    // the list.
    ASSERT_EQ(RegSetValueExW(key, L"m", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(list.data()),
                             static_cast<DWORD>(list.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
    wchar_t multi[8] = {};
    size = sizeof(multi);
    ASSERT_EQ(RegQueryValueExW(key, L"m", nullptr, nullptr, reinterpret_cast<BYTE*>(multi), &size),
              ERROR_SUCCESS);
    // The buffer began zeroed, so only the size proves that both terminators were counted.
    EXPECT_EQ(size, 5 * sizeof(wchar_t));
    EXPECT_EQ(std::wstring(multi, 5), std::wstring(L"a\0b\0\0", 5));
    RegCloseKey(key);
}

TEST_F(RegistryTest, ANullOrEmptyNameIsTheDefaultValue) {
    HKEY key = Create(L"Default");
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(SetString(key, nullptr, L"default"), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, L""), L"default");
    ASSERT_EQ(SetString(key, L"", L"changed"), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, nullptr), L"changed");
    ASSERT_EQ(SetDword(key, L"Other", 1), ERROR_SUCCESS);
    // The default value is listed under an empty name, in its place by order of setting.
    EXPECT_THAT(ValueNames(key), ElementsAre(L"", L"Other"));
    EXPECT_EQ(RegDeleteValueW(key, nullptr), ERROR_SUCCESS);
    EXPECT_THAT(ValueNames(key), ElementsAre(L"Other"));
    RegCloseKey(key);
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndEnumerateInTheOrderFirstSet) {
    HKEY key = Create(L"Order");
    for (LPCWSTR name : {L"zeta", L"Alpha", L"mid"})
        ASSERT_EQ(SetDword(key, name, 1), ERROR_SUCCESS);
    // Setting an existing name in another case changes the data only: the value keeps its position
    // and its first spelling, "Alpha".
    ASSERT_EQ(SetDword(key, L"ALPHA", 2), ERROR_SUCCESS);
    EXPECT_THAT(ValueNames(key), ElementsAre(L"zeta", L"Alpha", L"mid"));
    EXPECT_EQ(QueryDword(key, L"alpha"), 2u);

    ASSERT_EQ(RegDeleteValueW(key, L"ZETA"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, L"zeta"), ERROR_FILE_NOT_FOUND);
    // After a delete the name counts as new, so it moves to the end and takes the new spelling.
    ASSERT_EQ(SetDword(key, L"Zeta", 3), ERROR_SUCCESS);
    EXPECT_THAT(ValueNames(key), ElementsAre(L"Alpha", L"mid", L"Zeta"));

    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EnumeratingAValueGivesItsNameTypeAndData) {
    HKEY key = Create(L"EnumValues");
    ASSERT_EQ(SetString(key, L"Greeting", L"hi"), ERROR_SUCCESS);

    wchar_t name[16];
    DWORD length = 8; // "Greeting" needs nine with its terminator
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    // Going in, the length is the buffer's room including the terminator; coming out, it is the
    // name's length without it, here 8. It has to be reset before each call, or the 8 left behind
    // would be too small for the same name.
    length = 16;
    DWORD type = 0;
    wchar_t data[4] = {};
    DWORD size = sizeof(data);
    ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"Greeting");
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 3 * sizeof(wchar_t));
    // The literal has four elements, its own null and the implicit one; the last matches the zero
    // data was initialised with, beyond the three characters returned.
    EXPECT_THAT(data, ElementsAreArray(L"hi\0"));

    length = 16;
    // Room for one character of the three: the name fits, but the data does not, and the size
    // needed is reported.
    size = sizeof(wchar_t);
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 3 * sizeof(wchar_t));
    length = 16;
    // The key holds a single value, so index 1 is just past the end.
    EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

} // namespace

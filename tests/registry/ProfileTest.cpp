/*
 * Stores settings through a Profile and reads them back, partly through the same object and partly
 * straight from the registry, so that the place of a value is checked as well as the value. Only
 * the first test sets a company key; in the others the sections lie under Software\Finder. The
 * tests also fix what the callers of Profile rely on: which reads fall back to the default, what a
 * null deletes, and who closes a key or frees a buffer.
 */
#include "platform/registry/Profile.h"
#include "tests/registry/RegistryFixture.h"
#include "tests/support/Printers.h"

#include <gmock/gmock.h>

#include <memory>

using platform::registry::Profile;
using ::testing::ElementsAre;

namespace {

class ProfileTest : public RegistryTest {
protected:
    // GoogleTest builds a new fixture for each test, so a company key set in one test does not
    // carry over to the next.
    Profile m_profile{L"Finder"};
};

// Opening never creates a key, so asking leaves the registry as it was. Any failure to open counts
// as absent.
bool KeyExists(LPCWSTR path) {
    HKEY key = nullptr;
    const bool exists = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

TEST_F(ProfileTest, LivesUnderTheCompanyKeyOnceOneIsSetAndUnderSoftwareBefore) {
    ASSERT_TRUE(m_profile.WriteProfileInt(L"Window", L"Left", 10));
    EXPECT_TRUE(KeyExists(L"Software\\Finder\\Window"));

    m_profile.SetRegistryKey(L"Example Company");
    EXPECT_EQ(m_profile.RegistryKey(), CString(L"Example Company"));
    // The 10 written under Software\Finder is not looked up from the new place, so the default
    // comes back, as the unsigned form of -1.
    EXPECT_EQ(m_profile.GetProfileInt(L"Window", L"Left", -1), static_cast<UINT>(-1));
    ASSERT_TRUE(m_profile.WriteProfileInt(L"Window", L"Left", 20));
    HKEY section = nullptr;
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Example Company\\Finder\\Window", 0, KEY_READ, &section),
        ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(section, L"Left"), 20u);
    RegCloseKey(section);

    // The caller closes this handle. Its one subkey is the section, which shows that it is the
    // application's key; the company's key would list Finder instead.
    HKEY app = m_profile.GetAppRegistryKey();
    ASSERT_NE(app, nullptr);
    EXPECT_THAT(SubKeys(app), ElementsAre(L"Window"));
    RegCloseKey(app);
}

TEST_F(ProfileTest, IntegersRoundTripAndAnythingElseGivesTheDefault) {
    ASSERT_TRUE(m_profile.WriteProfileInt(L"Search", L"Depth", 42));
    ASSERT_TRUE(m_profile.WriteProfileInt(L"Search", L"Offset", -5));
    EXPECT_EQ(m_profile.GetProfileInt(L"Search", L"Depth", 0), 42u);
    // The result is unsigned, so -5 returns as 4294967291 and a caller has to cast it back.
    EXPECT_EQ(m_profile.GetProfileInt(L"Search", L"Offset", 0), static_cast<UINT>(-5));
    EXPECT_EQ(m_profile.GetProfileInt(L"Search", L"Missing", 7), 7u);
    EXPECT_EQ(m_profile.GetProfileInt(L"NoSection", L"Depth", 8), 8u);

    // The text "42" is not parsed as a number, and two bytes are not widened to one. Each default
    // differs from what is stored, so it can only come from the fallback.
    ASSERT_TRUE(m_profile.WriteProfileString(L"Search", L"Text", L"42"));
    EXPECT_EQ(m_profile.GetProfileInt(L"Search", L"Text", 9), 9u);
    const BYTE shortBlob[] = {1, 2};
    ASSERT_TRUE(m_profile.WriteProfileBinary(L"Search", L"Blob", shortBlob, sizeof(shortBlob)));
    EXPECT_EQ(m_profile.GetProfileInt(L"Search", L"Blob", 3), 3u);

    // Reading leaves no empty section behind.
    EXPECT_FALSE(KeyExists(L"Software\\Finder\\NoSection"));
}

TEST_F(ProfileTest, StringsRoundTripAndNullsDeleteTheEntryOrTheSection) {
    ASSERT_TRUE(m_profile.WriteProfileString(L"Recent", L"Folder", L"/srv/share/d\u00e9j\u00e0"));
    ASSERT_TRUE(m_profile.WriteProfileString(L"Recent", L"Empty", L""));
    EXPECT_EQ(m_profile.GetProfileString(L"Recent", L"Folder"), CString(L"/srv/share/d\u00e9j\u00e0"));
    // A stored empty string is a value of its own and does not bring the default; only a missing
    // entry does.
    EXPECT_EQ(m_profile.GetProfileString(L"Recent", L"Empty", L"default"), CString(L""));
    EXPECT_EQ(m_profile.GetProfileString(L"Recent", L"Missing", L"default"), CString(L"default"));
    EXPECT_EQ(m_profile.GetProfileString(L"Recent", L"Missing"), CString(L""));
    ASSERT_TRUE(m_profile.WriteProfileInt(L"Recent", L"Number", 1));
    EXPECT_EQ(m_profile.GetProfileString(L"Recent", L"Number", L"x"), CString(L"x"));

    // A null value deletes the entry. Deleting it again, or from a section that does not exist,
    // returns false.
    EXPECT_TRUE(m_profile.WriteProfileString(L"Recent", L"Folder", nullptr));
    EXPECT_EQ(m_profile.GetProfileString(L"Recent", L"Folder", L"gone"), CString(L"gone"));
    EXPECT_FALSE(m_profile.WriteProfileString(L"Recent", L"Folder", nullptr));
    EXPECT_FALSE(m_profile.WriteProfileString(L"Absent", L"Folder", nullptr));

    // A null entry name deletes the whole section, including Empty and Number, which are still in
    // it.
    EXPECT_TRUE(m_profile.WriteProfileString(L"Recent", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(L"Software\\Finder\\Recent"));
    EXPECT_EQ(m_profile.GetProfileString(L"Recent", L"Empty", L"none"), CString(L"none"));
}

TEST_F(ProfileTest, BinaryRoundTripsIntoMemoryTheCallerFrees) {
    // The zero at the start and the bytes above 0x7F would not survive being handled as text.
    const BYTE blob[] = {0, 1, 0xFE, 0xFF, 0x80};
    ASSERT_TRUE(m_profile.WriteProfileBinary(L"Layout", L"Columns", blob, sizeof(blob)));

    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(m_profile.GetProfileBinary(L"Layout", L"Columns", &data, &bytes));
    // The buffer is released with delete[], and is owned from here on so that a failing check
    // cannot leak it.
    const std::unique_ptr<BYTE[]> owned(data);
    EXPECT_EQ(std::vector<BYTE>(data, data + bytes), std::vector<BYTE>(std::begin(blob), std::end(blob)));

    ASSERT_TRUE(m_profile.WriteProfileInt(L"Layout", L"Number", 1));
    for (LPCWSTR entry : {L"Missing", L"Number"}) {
        // Both outputs start with wrong values, so the checks prove that a failed read resets
        // them. The address is only a marker and is never read or freed.
        BYTE* none = reinterpret_cast<BYTE*>(&bytes);
        bytes = 99;
        EXPECT_FALSE(m_profile.GetProfileBinary(L"Layout", entry, &none, &bytes));
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(bytes, 0u);
    }
}

TEST_F(ProfileTest, TheSectionKeyIsCreatedAndWritable) {
    // Nothing has written to this section before, so the call itself must create it. The value set
    // through the raw handle is then read through the profile, which shows that both reach the
    // same key.
    HKEY section = m_profile.GetSectionKey(L"Direct");
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(SetDword(section, L"Value", 5), ERROR_SUCCESS);
    EXPECT_EQ(m_profile.GetProfileInt(L"Direct", L"Value", 0), 5u);
    EXPECT_EQ(RegCloseKey(section), ERROR_SUCCESS);
}

} // namespace

// Keys, name enumeration and the plain values: numbers, strings and bytes.

#include "ui/foundation/Registry.h"

#include "platform/base/TextCodec.h"

#include <string>

// Lets the class be created at run time from its class record, which needs a constructor that
// takes no arguments.
IMPLEMENT_DYNCREATE(CQXVPRegistry, CObject)

namespace {

// Access of a read-only object: query values, enumerate subkeys, notify.
constexpr REGSAM kReadOnlyAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
// Names are enumerated into a buffer of this many characters at first, grown for longer ones.
constexpr DWORD kNameBufferLength = 1024;
// Growth stops here: 1024 characters reach this limit after five doublings.
constexpr DWORD kLongestName = 32768;

// The predefined root handles are not opened by this class, so SetCurrentKey must not close them.
bool IsRoot(HKEY hKey) {
    return hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE;
}

bool IsStringType(DWORD dwType) {
    return dwType == REG_SZ || dwType == REG_EXPAND_SZ || dwType == REG_MULTI_SZ;
}

// Paths from BuildRegistryPath end with a backslash; the key is the same without it.
CString WithoutTrailingBackslash(LPCTSTR lpszPath) {
    // Takes off one backslash at most; a null or empty path has none to take.
    CString strPath = lpszPath;
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] == L'\\')
        strPath = strPath.Left(strPath.GetLength() - 1);
    return strPath;
}

// The text of a value as the platform handed it out: wchar_t units for string types, UTF-16LE
// bytes for any other, up to the first terminator.
CString TextOf(const std::vector<BYTE>& bytes, DWORD dwType) {
    std::wstring text;
    if (IsStringType(dwType)) {
        text.assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    } else {
        std::u16string units;
        // Low byte first: 0x41 0x00 becomes 0x0041, the letter A. An odd last byte has no partner
        // and is dropped.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        text = platform::text::Utf16ToWide(units);
    }
    // Cuts off the stored terminator and whatever follows it, so a REG_MULTI_SZ value yields its
    // first string only.
    if (const size_t end = text.find(L'\0'); end != std::wstring::npos)
        text.resize(end);
    return CString(std::move(text));
}

} // namespace

CQXVPRegistry::~CQXVPRegistry() {
    Close();
}

REGSAM CQXVPRegistry::Access() const {
    return m_bReadOnly ? kReadOnlyAccess : KEY_ALL_ACCESS;
}

// Keeps the outcome of the latest recorded call, replacing result, type and size together so that
// they belong to the same call.
void CQXVPRegistry::Record(LONG lResult, DWORD dwType, DWORD dwSize) {
    m_lLastResult = lResult;
    m_dwLastType = dwType;
    m_dwLastSize = dwSize;
}

// Takes ownership of the new handle and closes the one held before, unless that is a root. Callers
// open the new key relative to the old one, so this has to come after the open has succeeded.
void CQXVPRegistry::SetCurrentKey(HKEY hKey) {
    if (m_hKey && !IsRoot(m_hKey))
        RegCloseKey(m_hKey);
    m_hKey = hKey;
}

// Appends names to the array by asking for index 0, 1, 2 and so on until the call fails, normally
// because no items are left. With three names, index 3 fails and the result is TRUE; with none,
// index 0 fails and it is FALSE. The array is not emptied first.
template <class Enumerate> BOOL CQXVPRegistry::ReadNames(CStringArray& names, Enumerate&& enumerate) {
    std::wstring buffer(kNameBufferLength, L'\0');
    for (DWORD dwIndex = 0;; ++dwIndex) {
        // Reset on each pass, because the call overwrites the capacity with the length of the name
        // it found.
        DWORD dwLength = static_cast<DWORD>(buffer.size());
        LONG lResult = enumerate(dwIndex, buffer.data(), &dwLength);
        // The same index is asked again with a buffer twice as large, so a long name is not
        // skipped. The larger buffer is kept for the names after it.
        while (lResult == ERROR_MORE_DATA && buffer.size() < kLongestName) {
            buffer.resize(buffer.size() * 2);
            dwLength = static_cast<DWORD>(buffer.size());
            lResult = enumerate(dwIndex, buffer.data(), &dwLength);
        }
        if (lResult != ERROR_SUCCESS)
            return dwIndex > 0;
        names.Add(CString(buffer.data(), static_cast<int>(dwLength)));
    }
}

BOOL CQXVPRegistry::ReadKeyValues(CStringArray& Values) {
    return ReadNames(Values, [&](DWORD dwIndex, LPWSTR lpName, LPDWORD lpLength) {
        return RegEnumValueW(m_hKey, dwIndex, lpName, lpLength, nullptr, nullptr, nullptr, nullptr);
    });
}

BOOL CQXVPRegistry::ReadSubKeys(CStringArray& SubKeys) {
    return ReadNames(SubKeys, [&](DWORD dwIndex, LPWSTR lpName, LPDWORD lpLength) {
        return RegEnumKeyExW(m_hKey, dwIndex, lpName, lpLength, nullptr, nullptr, nullptr, nullptr);
    });
}

// Tries to open the key with the rights Open would use, so a key that exists but refuses them
// counts as absent. The current key stays as it is.
BOOL CQXVPRegistry::KeyExists(LPCTSTR lpszPath) {
    HKEY hKey = nullptr;
    const LONG lResult = RegOpenKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, Access(), &hKey);
    Record(lResult);
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(hKey);
    return TRUE;
}

// Passing no data buffer asks for type and size only, which are recorded even though the data is
// not read.
BOOL CQXVPRegistry::ValueExists(LPCTSTR lpszValueName) {
    DWORD dwType = REG_NONE;
    DWORD dwSize = 0;
    const LONG lResult = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &dwType, nullptr, &dwSize);
    Record(lResult, dwType, dwSize);
    return lResult == ERROR_SUCCESS;
}

// The path is relative to the current key, and a key that already exists is simply opened. On
// success the new key becomes the current one; on failure the old one stays.
BOOL CQXVPRegistry::CreateKey(LPCTSTR lpszPath) {
    if (m_bReadOnly)
        return FALSE;
    HKEY hKey = nullptr;
    const LONG lResult = RegCreateKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, nullptr,
                                         REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    Record(lResult);
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    SetCurrentKey(hKey);
    return TRUE;
}

// Also relative to the current key: after opening "A", opening "B" looks for A\B. A failed open
// leaves the current handle in place.
BOOL CQXVPRegistry::Open(LPCTSTR lpszPath) {
    m_strPath = lpszPath;
    HKEY hKey = nullptr;
    const LONG lResult = RegOpenKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, Access(), &hKey);
    Record(lResult);
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    SetCurrentKey(hKey);
    return TRUE;
}

// Leaves no key at all, not even a root, as the starting point for later calls.
void CQXVPRegistry::Close() {
    SetCurrentKey(nullptr);
}

BOOL CQXVPRegistry::DeleteValue(LPCTSTR lpszValueName) {
    // The root handles accept every change, so a read-only object cannot rely on its key's access.
    if (m_bReadOnly)
        return FALSE;
    const LONG lResult = RegDeleteValueW(m_hKey, lpszValueName);
    Record(lResult);
    return lResult == ERROR_SUCCESS;
}

// Works from the root bAdmin picks, not from the current key, so the path must be complete. For a
// key A\B with subkeys C and D it removes A\B\C, then A\B\D, then A\B. A failure on the way stops
// it, and what was already deleted stays deleted.
BOOL CQXVPRegistry::DeleteKey(LPCTSTR lpszPath, BOOL bAdmin) {
    if (m_bReadOnly)
        return FALSE;
    const HKEY hRoot = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const CString strPath = WithoutTrailingBackslash(lpszPath);
    HKEY hKey = nullptr;
    LONG lResult = RegOpenKeyExW(hRoot, strPath, 0, KEY_ALL_ACCESS, &hKey);
    if (lResult != ERROR_SUCCESS) {
        Record(lResult);
        return FALSE;
    }
    // Depth first: the first subkey goes, with everything below it, until none is left.
    for (;;) {
        // Asked anew on each pass, since every deletion changes the count and may change the
        // longest name.
        DWORD dwSubKeys = 0;
        DWORD dwLongest = 0;
        lResult = RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, &dwSubKeys, &dwLongest, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
        if (lResult == ERROR_SUCCESS && dwSubKeys == 0)
            break;
        // The reported length leaves out the terminator, hence one more character.
        std::wstring name(static_cast<size_t>(dwLongest) + 1, L'\0');
        DWORD dwLength = dwLongest + 1;
        // Index 0 each time: once the first subkey is gone, the next one takes its place.
        if (lResult == ERROR_SUCCESS)
            lResult = RegEnumKeyExW(hKey, 0, name.data(), &dwLength, nullptr, nullptr, nullptr, nullptr);
        if (lResult != ERROR_SUCCESS ||
            !DeleteKey(strPath + L"\\" + CString(name.data(), static_cast<int>(dwLength)), bAdmin)) {
            RegCloseKey(hKey);
            // When the nested DeleteKey failed, it has recorded its own error, which must not be
            // overwritten with this level's success.
            if (lResult != ERROR_SUCCESS)
                Record(lResult);
            return FALSE;
        }
    }
    RegCloseKey(hKey);
    lResult = RegDeleteKeyW(hRoot, strPath);
    Record(lResult);
    return lResult == ERROR_SUCCESS;
}

// Reads in two steps, first the size and then the data. An empty value succeeds with no bytes and
// skips the second call. If the value grows between the calls, the second one fails, and the
// caller gets FALSE and an empty vector.
BOOL CQXVPRegistry::QueryValue(LPCTSTR lpszValueName, std::vector<BYTE>& bytes, DWORD& dwType, BOOL bRecord) {
    DWORD dwSize = 0;
    LONG lResult = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &dwType, nullptr, &dwSize);
    bytes.assign(dwSize, 0);
    if (lResult == ERROR_SUCCESS && dwSize > 0)
        lResult = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &dwType, bytes.data(), &dwSize);
    if (bRecord)
        Record(lResult, dwType, dwSize);
    if (lResult != ERROR_SUCCESS) {
        bytes.clear();
        return FALSE;
    }
    // The second call may report fewer bytes than the first, so the buffer is cut to what was
    // really read.
    bytes.resize(dwSize);
    return TRUE;
}

BOOL CQXVPRegistry::WriteBinary(LPCTSTR lpszValueName, const std::vector<BYTE>& bytes) {
    const auto dwSize = static_cast<DWORD>(bytes.size());
    const LONG lResult = RegSetValueExW(m_hKey, lpszValueName, 0, REG_BINARY, bytes.data(), dwSize);
    Record(lResult, REG_BINARY, dwSize);
    return lResult == ERROR_SUCCESS;
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, LPBYTE pData, UINT nBytes) {
    if (m_bReadOnly)
        return FALSE;
    // A null pointer counts as zero bytes whatever nBytes says, and stores an empty value.
    return WriteBinary(lpszValueName, std::vector<BYTE>(pData, pData + (pData ? nBytes : 0)));
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, LPCTSTR lpszValue) {
    if (m_bReadOnly)
        return FALSE;
    const CString strValue = lpszValue;
    // Counts characters with the terminator: "abc" gives 4. The registry call gets this times the
    // size of wchar_t, while the recorded size stays in characters.
    const auto dwLength = static_cast<DWORD>(strValue.GetLength() + 1);
    const LONG lResult =
        RegSetValueExW(m_hKey, lpszValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.GetString()),
                       dwLength * static_cast<DWORD>(sizeof(wchar_t)));
    Record(lResult, REG_SZ, dwLength);
    return lResult == ERROR_SUCCESS;
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, DWORD dwValue) {
    if (m_bReadOnly)
        return FALSE;
    return RegSetValueExW(m_hKey, lpszValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                          sizeof(dwValue)) == ERROR_SUCCESS;
}

BOOL CQXVPRegistry::Write(LPCTSTR lpszValueName, int nValue) {
    if (m_bReadOnly)
        return FALSE;
    const LONG lResult = RegSetValueExW(m_hKey, lpszValueName, 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&nValue), sizeof(nValue));
    Record(lResult, REG_DWORD, sizeof(nValue));
    return lResult == ERROR_SUCCESS;
}

// An empty vector means the value exists without data; nullopt means it could not be read.
std::optional<std::vector<BYTE>> CQXVPRegistry::Read(LPCTSTR lpszValueName) {
    std::vector<BYTE> bytes;
    DWORD dwType = REG_NONE;
    if (!QueryValue(lpszValueName, bytes, dwType, TRUE))
        return std::nullopt;
    return bytes;
}

BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, CString& strValue) {
    std::vector<BYTE> bytes;
    DWORD dwType = REG_NONE;
    if (!QueryValue(lpszValueName, bytes, dwType, TRUE)) {
        strValue.Empty();
        return FALSE;
    }
    strValue = TextOf(bytes, dwType);
    // Replaces the byte count with characters plus terminator, the same unit the string Write
    // records.
    m_dwLastSize = static_cast<DWORD>(strValue.GetLength() + 1);
    return TRUE;
}

// Reads into a local first, so the caller's value changes only on success. A value longer than
// four bytes does not fit and fails; a shorter one leaves the remaining bytes zero.
BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, DWORD& dwValue) {
    DWORD dwRead = 0;
    DWORD dwType = REG_NONE;
    DWORD dwSize = sizeof(dwRead);
    const LONG lResult =
        RegQueryValueExW(m_hKey, lpszValueName, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwRead), &dwSize);
    Record(lResult, dwType, dwSize);
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    dwValue = dwRead;
    return TRUE;
}

BOOL CQXVPRegistry::Read(LPCTSTR lpszValueName, int& nValue) {
    DWORD dwValue = 0;
    if (!Read(lpszValueName, dwValue))
        return FALSE;
    // Brings back the sign of a number stored by the int Write: 0xFFFFFFFB is -5 again.
    nValue = static_cast<int>(dwValue);
    return TRUE;
}

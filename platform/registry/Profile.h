#pragma once
// The application's settings in the registry, sorted into sections: the part of the
// application object that reads and writes them. The application's key is
// HKCU\Software\<registry key>\<profile name>, or HKCU\Software\<profile name> while no
// registry key is set.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <initializer_list>
#include <vector>

namespace platform::registry {

class Profile {
public:
    explicit Profile(LPCWSTR profileName);

    void SetRegistryKey(LPCWSTR company);
    const CString& RegistryKey() const { return m_registryKey; }
    const CString& ProfileName() const { return m_profileName; }

    // Both return a key the caller closes, created when missing, or nullptr when that fails.
    HKEY GetAppRegistryKey() const;
    HKEY GetSectionKey(LPCWSTR section) const;

    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const;
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) const;
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr) const;
    // A null entry removes the whole section, a null value removes the entry.
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) const;
    // The data is allocated with new BYTE[] and freed by the caller with delete[].
    BOOL GetProfileBinary(LPCWSTR section, LPCWSTR entry, BYTE** data, UINT* bytes) const;
    BOOL WriteProfileBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT bytes) const;

private:
    CString AppKeyPath() const;
    HKEY OpenSection(LPCWSTR section, bool create) const;
    // Reads a value of one of the accepted types into its caller's form.
    bool ReadValue(LPCWSTR section, LPCWSTR entry, std::initializer_list<DWORD> types,
                   std::vector<BYTE>& data) const;
    BOOL WriteValue(LPCWSTR section, LPCWSTR entry, DWORD type, const BYTE* data, DWORD bytes) const;

    CString m_profileName;
    CString m_registryKey;
};

} // namespace platform::registry

#pragma once
// CQXVPRegistry: one open key of the per-user (or machine-wide) registry with a read and a write for
// each kind of value the framework keeps between runs. Callers get one from a CQXVPRegistryHolder
// on their own stack and build key paths with BuildRegistryPath.
//
// Value and key names are relative to the current key: the root at first, then the key last opened
// or created. Every operation answers TRUE on success; a read-only object refuses every write, key
// creation and key deletion. Reads that fail leave their target as it was (see RegistryForm.h for
// the archived forms). User-interface thread only.

#include "platform/base/ByteArray.h"
#include "platform/base/DWordArray.h"
#include "platform/base/ObList.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/StringArray.h"
#include "platform/base/StringList.h"
#include "platform/base/WordArray.h"
#include "platform/registry/Registry.h"

#include <optional>
#include <vector>

class CQXVPRegistry : public CObject {
    DECLARE_DYNCREATE(CQXVPRegistry)
public:
    CQXVPRegistry() = default;
    CQXVPRegistry(const CQXVPRegistry&) = delete;
    // Closes the current key.
    ~CQXVPRegistry() override;

    // Appends the names of the current key's values; FALSE when there is none to enumerate.
    virtual BOOL ReadKeyValues(CStringArray& Values);
    virtual BOOL KeyExists(LPCTSTR lpszPath);
    virtual BOOL ValueExists(LPCTSTR lpszValueName);
    virtual BOOL CreateKey(LPCTSTR lpszPath);
    virtual BOOL Open(LPCTSTR lpszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCTSTR lpszValueName);
    // The key at the path under the root (not under the current key) and everything below it.
    virtual BOOL DeleteKey(LPCTSTR lpszPath, BOOL bAdmin = FALSE);

    // The object's class record and then the object.
    virtual BOOL Write(LPCTSTR lpszValueName, CObject* pObject);
    // The object's own Serialize.
    virtual BOOL Write(LPCTSTR lpszValueName, CObject& object);
    virtual BOOL Write(LPCTSTR lpszValueName, CObList& list);
    virtual BOOL Write(LPCTSTR lpszValueName, LPBYTE pData, UINT nBytes);
    virtual BOOL Write(LPCTSTR lpszValueName, const CPoint& point);
    virtual BOOL Write(LPCTSTR lpszValueName, const CRect& rect);
    virtual BOOL Write(LPCTSTR lpszValueName, const CWordArray& array);
    virtual BOOL Write(LPCTSTR lpszValueName, CByteArray& array);
    virtual BOOL Write(LPCTSTR lpszValueName, CDWordArray& array);
    virtual BOOL Write(LPCTSTR lpszValueName, CStringArray& array);
    virtual BOOL Write(LPCTSTR lpszValueName, CStringList& list);
    virtual BOOL Write(LPCTSTR lpszValueName, LPCTSTR lpszValue);
    // Leaves the last result, type and size as they were.
    virtual BOOL Write(LPCTSTR lpszValueName, DWORD dwValue);
    virtual BOOL Write(LPCTSTR lpszValueName, int nValue);

    // A new object of the stored class, the caller's to delete.
    virtual BOOL Read(LPCTSTR lpszValueName, CObject*& pObject);
    virtual BOOL Read(LPCTSTR lpszValueName, CObject& object);
    // Replaces the list's elements, deleting the old ones.
    virtual BOOL Read(LPCTSTR lpszValueName, CObList& list);
    // The value's bytes, whatever its type (an empty value answers no bytes); none when it cannot
    // be read.
    virtual std::optional<std::vector<BYTE>> Read(LPCTSTR lpszValueName);
    virtual BOOL Read(LPCTSTR lpszValueName, CRect& rect);
    virtual BOOL Read(LPCTSTR lpszValueName, CPoint& point);
    virtual BOOL Read(LPCTSTR lpszValueName, CByteArray& array);
    virtual BOOL Read(LPCTSTR lpszValueName, CWordArray& array);
    virtual BOOL Read(LPCTSTR lpszValueName, CDWordArray& array);
    virtual BOOL Read(LPCTSTR lpszValueName, CStringArray& array);
    virtual BOOL Read(LPCTSTR lpszValueName, CStringList& list);
    // The characters up to the first terminator or the end of the data; empty for a missing or
    // empty value, whatever its type.
    virtual BOOL Read(LPCTSTR lpszValueName, CString& strValue);
    virtual BOOL Read(LPCTSTR lpszValueName, DWORD& dwValue);
    virtual BOOL Read(LPCTSTR lpszValueName, int& nValue);
    // Appends the names of the current key's subkeys; FALSE when there is none to enumerate.
    virtual BOOL ReadSubKeys(CStringArray& SubKeys);

    // What the last recorded operation found: the platform's result (0 for success), the value's
    // type (0 for key operations) and its size (bytes; characters with the terminator for strings).
    LONG m_lLastResult = ERROR_SUCCESS;
    DWORD m_dwLastType = REG_NONE;
    DWORD m_dwLastSize = 0;
    HKEY m_hKey = HKEY_CURRENT_USER;
    BOOL m_bAdmin = FALSE;
    CString m_strPath;
    BOOL m_bReadOnly = FALSE;

private:
    HKEY Root() const { return m_bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    REGSAM Access() const;
    void Record(LONG lResult, DWORD dwType = REG_NONE, DWORD dwSize = 0);
    // Makes hKey current, closing the key it replaces unless that is a root.
    void SetCurrentKey(HKEY hKey);
    // The value's bytes with its type, as the platform hands them out; FALSE when it is missing.
    BOOL QueryValue(LPCTSTR lpszValueName, std::vector<BYTE>& bytes, DWORD& dwType, BOOL bRecord);
    BOOL WriteBinary(LPCTSTR lpszValueName, const std::vector<BYTE>& bytes);
    // Writes what a stored-form writer made, unless the object is read-only or the writer failed.
    template <class Store> BOOL WriteStored(LPCTSTR lpszValueName, Store&& store);
    // Reads the binary value and hands its bytes to a stored-form loader.
    template <class Load> BOOL ReadStored(LPCTSTR lpszValueName, Load&& load);
    template <class Enumerate> BOOL ReadNames(CStringArray& names, Enumerate&& enumerate);
};

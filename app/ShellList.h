#pragma once
// CShellList: the result list's file-type icons, one small (16 x 16) and one large (32 x 32) image
// per file type, asked of the shell the first time an extension is met and shared by every later
// row of that type. Index 0 stands for a type without an icon of its own, index 1 for a folder.
// Keys the shell gives no icon for share entry 0, and keys of one type name share one entry: names
// without an extension are keys of their own, and a tree of such names (a repository's objects,
// a folder of programs) would otherwise hold a pair of icons for every file. User-interface thread
// only.

#include "platform/base/StringArray.h"
#include "platform/gdi/ImageList.h"

#include <string>
#include <unordered_map>

class CShellList {
public:
    static constexpr int kUnknownType = 0;
    static constexpr int kFolder = 1;

    CShellList() = default;
    virtual ~CShellList();
    CShellList(const CShellList&) = delete;
    CShellList& operator=(const CShellList&) = delete;

    // Builds both image lists afresh with the two fixed entries; FALSE when a list cannot be made.
    BOOL Create();
    // The entry of the key, compared in lower case; -1 when it has none.
    int FindKey(const CString& strKey) const;
    // The entry of the file name's key (its text from the last "." on, the whole name without
    // one), asking the shell for the key's type and icons when the key is new.
    int GetIconIndex(const CString& strFileName);
    // Appends both icons as a new entry under the key and answers its index. The lists take copies.
    int AddIconPair(HICON hSmall, HICON hLarge, const CString& strKey);

    CImageList& GetSmallList() { return m_smallList; }
    CImageList& GetLargeList() { return m_largeList; }
    // Entries, each a pair of icons.
    int GetCount() const { return static_cast<int>(m_keys.GetSize()); }
    // The lists belong to someone else from now on: they are detached, never destroyed, here.
    void SetListsShared(BOOL bShared) { m_bSharedLists = bShared; }

private:
    CStringArray m_keys;                                 // the key that made each entry
    std::unordered_map<std::wstring, int> m_keyEntries;  // every key met, lower case
    std::unordered_map<std::wstring, int> m_typeEntries; // the shell's type names
    BOOL m_bSharedLists = FALSE;
    CImageList m_smallList;
    CImageList m_largeList;
};

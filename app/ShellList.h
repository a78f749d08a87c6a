#pragma once
// CShellList: the result list's file-type icons, one small (16 x 16) and one large (32 x 32) image
// per file extension, asked of the shell the first time an extension is met and shared by every
// later row of that type. Index 0 stands for a type without an icon of its own, index 1 for a
// folder. User-interface thread only.

#include "platform/base/StringArray.h"
#include "platform/gdi/ImageList.h"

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
    // The index of the key, compared in lower case; -1 when it has none.
    int FindKey(const CString& strKey) const;
    // The index of the file name's type (its text from the last "." on, the whole name without
    // one), fetching its icons from the shell when the type is new.
    int GetIconIndex(const CString& strFileName);
    // Appends both icons under the key and answers their index. The lists take copies.
    int AddIconPair(HICON hSmall, HICON hLarge, const CString& strKey);

    CImageList& GetSmallList() { return m_smallList; }
    CImageList& GetLargeList() { return m_largeList; }
    int GetCount() const { return static_cast<int>(m_keys.GetSize()); }
    // The lists belong to someone else from now on: they are detached, never destroyed, here.
    void SetListsShared(BOOL bShared) { m_bSharedLists = bShared; }

private:
    // The type's icon of one size from the shell, else a copy of the list's unknown-type icon.
    HICON FetchIcon(const CString& strKey, UINT nSizeFlag, CImageList& fallback);

    CStringArray m_keys;
    BOOL m_bSharedLists = FALSE;
    CImageList m_smallList;
    CImageList m_largeList;
};

#pragma once
// The folders a command moved or renamed, so that the result rows of what lay inside them follow
// them to where they went.

#include "platform/base/String.h"

#include <string>
#include <string_view>
#include <unordered_map>

class CMyQXVPListCtrl;

class CMovedFolders {
public:
    // Notes an entry that went from one path to the other; only a folder of its own (not a link
    // to one) has entries inside it to follow.
    void Note(const CString& strFrom, const CString& strTo);
    bool IsEmpty() const { return m_moves.empty(); }
    // Where the entry is now when it lay inside a moved folder; empty otherwise.
    CString Follow(std::wstring_view path) const;
    // Points every row of an entry inside a moved folder, selected or not, where the entry went.
    void UpdateRows(CMyQXVPListCtrl& list) const;

    // A row's Path cell for the folder: without a separator at its end unless it is the root.
    static CString PathCell(const CString& strFolder);

private:
    std::unordered_map<std::wstring, std::wstring> m_moves;
};

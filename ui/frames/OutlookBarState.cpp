// The outlook bar's saved state: its pages through the tabbed bar, each custom page's own buttons,
// and under "QXVPOutlookBars" the custom pages (count, then id and name of each) with the number
// of large page buttons the 2003 mode shows.

#include "ui/frames/OutlookBar.h"

#include "platform/base/Archive.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/ArchivedState.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryForm.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/frames/OutlookWnd.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/OutlookBarPane.h"

namespace {

constexpr wchar_t kOutlookBarPrefix[] = L"QXVPOutlookBar";
// With an extra id the section name carries an "s" before the prefix.
constexpr wchar_t kOutlookBarPrefixWithId[] = L"sQXVPOutlookBar";
// Saved states from this version on hold the number of large buttons; 2.0 did not.
constexpr int kFirstVersionWithShownButtons = 0x10710;
// This number is above the first version with the buttons, so the range test alone would let it
// through; LoadState excludes it separately.
constexpr int kVersionWithoutShownButtons = 0x20000;

// One entry of the saved list. Entries are collected first and turned into pages only after the
// whole archive has been read.
struct SavedPage {
    UINT uiID = 0;
    CString strName;
};

} // namespace

// A uiID of -1 stands for no extra id and selects the plain prefix.
CString CQXVPOutlookBar::StateSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const {
    return BuildSectionName(QXVRegOutlookBars,
                            uiID == static_cast<UINT>(-1) ? kOutlookBarPrefix : kOutlookBarPrefixWithId,
                            lpszProfileName, nIndex, uiID);
}

// Saves in three steps: the tabbed bar's state, each custom page's own state, then the list from
// which LoadState makes the pages again.
BOOL CQXVPOutlookBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    CQXVPBaseTabbedBar::SaveState(lpszProfileName, nIndex, uiID);
    for (const auto& pPage : m_lstCustomPages) {
        const UINT uiPageID = static_cast<UINT>(pPage->GetDlgCtrlID());
        // The control id serves as both index and extra id, the same pair AddCustomPage loads
        // with. A page with id 0xF002 is saved under 61442 twice.
        pPage->SaveState(lpszProfileName, static_cast<int>(uiPageID), uiPageID);
    }
    const CQXVPOutlookWnd* pWnd = GetOutlookWnd();
    registryform::Bytes bytes;
    // The archive holds the count, then an id and a name for each page, then the number of large
    // buttons. LoadState reads the same types in the same order, so a change here must be made
    // there too.
    const BOOL bStored = registryform::Store(
        [&](CArchive& ar) {
            ar << static_cast<int>(m_lstCustomPages.size());
            for (const auto& pPage : m_lstCustomPages) {
                CString strName;
                // A page torn off into a mini frame is named by that frame's caption. One that is
                // still in this bar, or has no mini frame, is named by its own window text.
                const BOOL bTabbed = pPage->GetParent() == pWnd;
                CWnd* pNamed = bTabbed || pPage->GetParentMiniFrame() == nullptr
                                   ? static_cast<CWnd*>(pPage.get())
                                   : static_cast<CWnd*>(pPage->GetParentMiniFrame());
                pNamed->GetWindowText(strName);
                ar << static_cast<int>(pPage->GetDlgCtrlID()) << strName;
            }
            // Without an outlook window -1 is written, so the archive keeps its form.
            ar << (pWnd != nullptr ? pWnd->GetVisiblePageButtons() : -1);
        },
        bytes);
    // When storing fails or gives no bytes, the registry is not touched and an earlier value
    // stays.
    if (bStored && !bytes.empty()) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        if (reg.CreateKey(StateSection(lpszProfileName, nIndex, uiID)))
            reg.Write(QXVRegOutlookCustomPages, bytes.data(), static_cast<UINT>(bytes.size()));
    }
    return TRUE;
}

// Loads the tabbed bar's state first, then reads the page list into local variables, and only then
// makes pages. An archive that breaks off half-way therefore leaves no half-made set of custom
// pages.
BOOL CQXVPOutlookBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    CQXVPBaseTabbedBar::LoadState(lpszProfileName, nIndex, uiID);
    std::vector<SavedPage> pages;
    int nShownButtons = -1;
    const BOOL bReadShown = QXVGetDataVersion() >= kFirstVersionWithShownButtons &&
                            QXVGetDataVersion() != kVersionWithoutShownButtons;
    QXVArchivedState state = QXVArchivedState::Missing;
    {
        // The block ends the holder's life before the pages are made, since each page reads its
        // own state from the profile.
        CQXVPRegistryHolder holder;
        state = LoadArchivedState(holder.Create(FALSE, TRUE), StateSection(lpszProfileName, nIndex, uiID),
                                  QXVRegOutlookCustomPages, [&](CArchive& ar) {
                                      int nCount = 0;
                                      ar >> nCount;
                                      // A count beyond the table of ids cannot be a state this bar wrote.
                                      if (nCount < 0 || nCount > kMaxCustomPages)
                                          AfxThrowArchiveException(CArchiveException::badIndex);
                                      for (int i = 0; i < nCount; ++i) {
                                          int nID = 0;
                                          SavedPage page;
                                          ar >> nID >> page.strName;
                                          // Ids are archived as signed numbers; a negative one
                                          // becomes a large unsigned id, which AddCustomPage
                                          // refuses as outside the table.
                                          page.uiID = static_cast<UINT>(nID);
                                          pages.push_back(page);
                                      }
                                      ar >> nShownButtons;
                                  });
    }
    // Missing and damaged states are told apart: the first gives FALSE, the second TRUE, and
    // neither makes pages or changes the number of large buttons.
    if (state == QXVArchivedState::Missing)
        return FALSE;
    if (state == QXVArchivedState::Damaged)
        return TRUE;
    // The result is not looked at, so one refused id does not keep the remaining pages from being
    // made.
    for (const SavedPage& page : pages)
        AddCustomPage(page.uiID, page.strName, lpszProfileName);
    // The number of large buttons is set last, when the custom pages are already in the outlook
    // window.
    if (bReadShown) {
        if (CQXVPOutlookWnd* pWnd = GetOutlookWnd())
            pWnd->SetVisiblePageButtons(nShownButtons);
    }
    return TRUE;
}

BOOL CQXVPOutlookBar::AddCustomPage(UINT uiID, const CString& strName, LPCTSTR lpszProfileName) {
    // Only an id of the table, and one no other page holds, makes a page.
    const UINT uiSlot = uiID - kFirstCustomPageId;
    // The lower bound is tested as well because the unsigned slot wraps for smaller ids. 0xF000
    // gives slot 0 and 0xF0FF slot 255; 0xF100 gives 256 and is refused, as is an id whose slot is
    // marked.
    if (uiID < kFirstCustomPageId || uiSlot >= CustomPageIds().size() || CustomPageIds()[uiSlot])
        return FALSE;
    auto pPage = std::make_unique<CQXVPOutlookBarPane>();
    // The page is created as a child of the bar but owned by the bar's owner, or by its parent
    // when it has none, so the bar does not become the page's owner.
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    // A failed creation frees the page object and leaves the slot unmarked, so the id can be tried
    // again.
    if (!pPage->Create(this, kCustomPageStyle, uiID, 0))
        return FALSE;
    pPage->SetOwner(pOwner);
    pPage->LoadState(lpszProfileName, static_cast<int>(uiID), uiID);
    // The saved name is set after the page's own state is loaded and before the page becomes a
    // tab.
    pPage->SetWindowText(strName);
    // Marked only once the window exists; OnDestroy of the bar that lists the page releases the
    // slot.
    CustomPageIds()[uiSlot] = true;
    // The plain pointer is taken before the move empties pPage. The list owns the page, and the
    // tab window is only given the pointer.
    CQXVPOutlookBarPane* pAdded = pPage.get();
    m_lstCustomPages.push_back(std::move(pPage));
    AddTab(pAdded, TRUE, FALSE, TRUE);
    return TRUE;
}

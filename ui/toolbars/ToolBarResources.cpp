// Building a toolbar from the module's toolbar and bitmap resources, and the reset to them.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/ResourceTypes.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/ToolbarButton.h"

#include <vector>

namespace {

// A toolbar resource: little-endian words of version, image width, image height and item count, then
// the items (0 a separator).
constexpr size_t kHeaderWords = 4;
// What a button is larger than its image.
constexpr int kButtonMargin = 6;
// The name of a bar without a caption, and the question before its reset.
constexpr UINT kIdsUntitledToolbar = 16104;
constexpr UINT kIdsResetToolbarPrompt = 16111;

struct ToolbarResource {
    CSize sizeImage;
    std::vector<UINT> items;
};

// nWord counts words, not bytes, and the caller checks the length first. The bytes 0x10 0x00 give
// 16.
WORD WordAt(const BYTE* pData, size_t nWord) {
    return static_cast<WORD>(pData[nWord * 2] | (pData[nWord * 2 + 1] << 8));
}

// The resource's sizes and items; FALSE when it is missing or shorter than its count says.
BOOL ReadToolbarResource(UINT uiResID, ToolbarResource& resource) {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResourceW(hInst, MAKEINTRESOURCEW(static_cast<WORD>(uiResID)), RT_TOOLBAR);
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    // LockResource passes on a failed LoadResource as null, so the one test of pData below covers
    // both calls.
    const auto* pData = static_cast<const BYTE*>(::LockResource(hGlobal));
    const size_t nBytes = ::SizeofResource(hInst, hRsrc);
    if (pData == nullptr || nBytes < kHeaderWords * 2)
        return FALSE;
    // The count is a 16-bit word, so the size sum cannot overflow. Five items need (4 + 5) * 2 =
    // 18 bytes; bytes beyond that are ignored.
    const size_t nCount = WordAt(pData, 3);
    if (nBytes < (kHeaderWords + nCount) * 2)
        return FALSE;
    resource.sizeImage = CSize(WordAt(pData, 1), WordAt(pData, 2));
    resource.items.clear();
    for (size_t i = 0; i < nCount; ++i)
        resource.items.push_back(WordAt(pData, kHeaderWords + i));
    return TRUE;
}

// Appends the bitmap to the strip; an id of 0 names no bitmap and succeeds.
BOOL AddBitmap(CQXVPToolBarImages& images, UINT uiResID) {
    return uiResID == 0 || images.Load(uiResID, nullptr, TRUE);
}

} // namespace

BOOL CQXVPToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                              UINT uiDisabledResID, UINT uiMenuDisabledResID) {
    CQXVPToolBarParams params;
    params.m_uiHotResID = uiResID;
    params.m_uiColdResID = uiColdResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadBitmapEx(params, bLocked);
}

// With uiHotResID 0, LoadToolBarEx takes the bitmap that shares the toolbar resource's id.
BOOL CQXVPToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                               UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID) {
    CQXVPToolBarParams params;
    params.m_uiHotResID = uiHotResID;
    params.m_uiColdResID = uiColdResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadToolBarEx(uiResID, params, bLocked);
}

// The hot strip is required and the other seven are optional, but an id that is given must load.
// m_iFirstImage moves only once all of them have loaded, since SetButtons numbers a bar's images
// from it.
BOOL CQXVPToolBar::LoadBitmapEx(const CQXVPToolBarParams& params, BOOL bLocked) {
    m_bLocked = bLocked;
    SharedStrips& shared = Strips();
    CQXVPToolBarImages& images = bLocked ? m_ImagesLocked : shared.images;
    if (params.m_uiHotResID == 0 || !images.Load(params.m_uiHotResID, nullptr, TRUE))
        return FALSE;
    // A locked bar fills strips of its own; the others append to the strips all unlocked bars
    // share.
    const std::pair<CQXVPToolBarImages*, UINT> others[] = {
        {bLocked ? &m_ColdImagesLocked : &shared.cold, params.m_uiColdResID},
        {bLocked ? &m_DisabledImagesLocked : &shared.disabled, params.m_uiDisabledResID},
        {bLocked ? &m_LargeImagesLocked : &shared.large, params.m_uiLargeHotResID},
        {bLocked ? &m_LargeColdImagesLocked : &shared.largeCold, params.m_uiLargeColdResID},
        {bLocked ? &m_LargeDisabledImagesLocked : &shared.largeDisabled, params.m_uiLargeDisabledResID},
        {bLocked ? &m_MenuImagesLocked : &shared.menu, params.m_uiMenuResID},
        {bLocked ? &m_DisabledMenuImagesLocked : &shared.disabledMenu, params.m_uiMenuDisabledResID}};
    for (const auto& [pImages, uiResID] : others) {
        if (!AddBitmap(*pImages, uiResID))
            return FALSE;
    }
    // A locked bar numbers its images within its own strip the same way.
    m_iFirstImage = images.GetResourceOffset(params.m_uiHotResID);
    return TRUE;
}

BOOL CQXVPToolBar::LoadToolBarEx(UINT uiToolbarResID, CQXVPToolBarParams& params, BOOL bLocked) {
    ToolbarResource resource;
    if (!ReadToolbarResource(uiToolbarResID, resource))
        return FALSE;
    // A 16 by 15 image gives a 22 by 21 button.
    const CSize sizeButton(resource.sizeImage.cx + kButtonMargin, resource.sizeImage.cy + kButtonMargin);
    if (bLocked)
        SetLockedSizes(sizeButton, resource.sizeImage);
    else
        SetDefaultSizes(sizeButton, resource.sizeImage);
    // params is the caller's own record, so the id filled in here is visible to the caller
    // afterwards.
    if (params.m_uiHotResID == 0)
        params.m_uiHotResID = uiToolbarResID;
    // A bar rebuilt from its resource already has that resource's images.
    if (m_uiResourceId == 0 && !LoadBitmapEx(params, bLocked))
        return FALSE;
    // Set before SetButtons, which sends this id to the owner in the reset message.
    m_uiResourceId = uiToolbarResID;
    if (!SetButtons(resource.items.data(), static_cast<int>(resource.items.size()), TRUE)) {
        m_uiResourceId = 0;
        return FALSE;
    }
    return TRUE;
}

// Rebuilds the bar from command ids, 0 being a separator; a null array gives nIDCount separators.
// With bRemapImages the commands take consecutive images from m_iFirstImage. Without it each takes
// its default image, and a command that has none gets no button.
BOOL CQXVPToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages) {
    RemoveAllButtons();
    DeleteButtonList(m_ResourceItems);
    if (lpIDArray == nullptr) {
        for (int i = 0; i < nIDCount; ++i)
            InsertSeparator();
        return TRUE;
    }
    // Separators use up no image: with m_iFirstImage 40, the ids 101, 0, 102 give image 40 to 101
    // and 41 to 102.
    int iImage = m_iFirstImage;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT uiID = lpIDArray[i];
        auto* pItem = new CQXVPToolbarButton(uiID, -1, nullptr, FALSE, TRUE);
        if (uiID == 0)
            pItem->m_nStyle = TBBS_SEPARATOR;
        // The list owns the item and records the whole array, even commands that get no button,
        // because MergeOriginalItems compares saved items with it.
        m_ResourceItems.AddTail(pItem);
        if (uiID == 0) {
            InsertSeparator();
            continue;
        }
        if (bRemapImages) {
            // The insertion comes first in the condition, so it also runs for a locked bar. Such a
            // bar sets no default, as its image numbers mean nothing in the shared strips.
            if (InsertButtonCopy(CQXVPToolbarButton(uiID, iImage, nullptr, FALSE, m_bLocked)) >= 0 &&
                !m_bLocked)
                SetDefaultImage(uiID, iImage);
            ++iImage;
        } else if (const int iDefault = GetDefaultImage(uiID); iDefault >= 0) {
            InsertButtonCopy(CQXVPToolbarButton(uiID, iDefault, nullptr, FALSE, m_bLocked));
        }
    }
    // Without a window the owner is not asked, and m_ResetItems keeps what it had.
    if (GetSafeHwnd() == nullptr)
        return TRUE;
    OnButtonsRebuilt();
    // The owner may put buttons of its own kinds in place of the plain ones it finds.
    if (CWnd* pOwner = GetOwnerOrParent())
        pOwner->SendMessage(QXVTOOLBAR_RESETTOOLBAR, m_uiResourceId, 0);
    // SendMessage returns after the owner has handled the message, so the copies taken here
    // include the buttons it put in.
    DeleteButtonList(m_ResetItems);
    for (CQXVPToolbarButton* pButton : Buttons()) {
        // Creating from the runtime class keeps a derived button's kind. CreateObject gives null
        // for a class that cannot be created dynamically, and that button is left out.
        auto* pCopy = static_cast<CQXVPToolbarButton*>(pButton->GetRuntimeClass()->CreateObject());
        if (pCopy == nullptr)
            continue;
        pCopy->CopyFrom(*pButton);
        m_ResetItems.AddTail(pCopy);
    }
    return TRUE;
}

// Fails for a bar that was not built from a resource. Otherwise m_uiResourceId is already set, so
// LoadToolBarEx rebuilds the buttons without appending the images again. Layout and repainting
// follow even when the load fails.
BOOL CQXVPToolBar::RestoreOriginalState() {
    if (m_uiResourceId == 0)
        return FALSE;
    const BOOL bLoaded = LoadToolBar(m_uiResourceId);
    RecalcLayout();
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->AdjustLayout();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return bLoaded;
}

// Locked bars are passed over: SetButtons records no default images for them.
void CQXVPToolBar::ResetImagesToDefault() {
    if (m_bLocked)
        return;
    for (CQXVPToolbarButton* pButton : Buttons())
        pButton->ResetImageToDefault();
    if (IsFloating())
        RecalcLayout();
}

// For lists that own their objects and hold each one once, since a repeated pointer would be
// deleted twice. RemoveAll then drops the pointers, which no longer lead to live objects.
void CQXVPToolBar::DeleteButtonList(CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

// The title is cleaned for the question, so "&Standard " shows as "Standard"; one left empty takes
// the untitled name. The result is 0 whether or not the user agrees.
LRESULT CQXVPToolBar::OnResetPrompt(WPARAM, LPARAM) {
    CString strName;
    GetWindowText(strName);
    strName.Remove(L'&');
    strName.Trim();
    if (strName.IsEmpty())
        strName.LoadString(kIdsUntitledToolbar);
    CString strFormat;
    strFormat.LoadString(kIdsResetToolbarPrompt);
    CString strPrompt;
    strPrompt.Format(strFormat.GetString(), strName.GetString());
    if (AfxMessageBox(strPrompt, MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        RestoreOriginalState();
    return 0;
}

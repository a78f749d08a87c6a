#include "app/TreeCtrlEx.h"

#include "engine/Search.h"
#include "engine/SearchTree.h"
#include "engine/TreePopulation.h"
#include "platform/afx/WaitCursor.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/Cursor.h"
#include "platform/user/MouseApi.h"

void CTreeCtrlEx::ReadNetworkNode(HTREEITEM hItem, BOOL bExpanded) {
    for (auto& [ticket, read] : m_reads) {
        if (read.hItem == hItem) {
            read.bExpanded |= bExpanded; // one answer serves both
            return;
        }
    }
    const auto query =
        engine::NetworkQueryFor(hItem, static_cast<int>(static_cast<LONG_PTR>(GetItemData(hItem))));
    if (!query) {
        // Nothing to ask: an expansion still opens the node, as an answer with nothing in it would.
        if (bExpanded) {
            DeleteItem(GetChildItem(hItem));
        }
        return;
    }
    const UINT_PTR ticket = m_reader.Ask(m_hWnd, kNetworkAnswerMessage, *query);
    m_reads[ticket] = NetworkRead{hItem, bExpanded, engine::SearchesStarted()};
    RefreshCursor();
}

LRESULT CTreeCtrlEx::OnNetworkAnswer(WPARAM wParam, LPARAM) {
    const auto found = m_reads.find(static_cast<UINT_PTR>(wParam));
    std::optional<engine::NetworkAnswer> answer = m_reader.Take(static_cast<UINT_PTR>(wParam));
    if (found == m_reads.end() || !answer) {
        return 0;
    }
    const NetworkRead read = found->second;
    m_reads.erase(found);
    if (read.hItem == nullptr) {
        // The node went while its answer was on the way.
    } else if (engine::Searching() || engine::SearchesStarted() != read.nSearches) {
        // The tree and the result list are the search's now. An expanded node folds back with its
        // placeholder, to be opened again.
        if (read.bExpanded) {
            Expand(read.hItem, TVE_COLLAPSE);
        }
    } else {
        const CWaitCursor wait; // a large folder's rows take a while
        const HTREEITEM first = GetChildItem(read.hItem);
        if (read.bExpanded && first != nullptr && GetItemText(first).IsEmpty()) {
            DeleteItem(first);
        }
        engine::ApplyNetworkAnswer(read.hItem, *answer);
    }
    RefreshCursor();
    return 0;
}

BOOL CTreeCtrlEx::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (!m_reads.empty() && nHitTest == HTCLIENT) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
    }
    return CTreeCtrl::OnSetCursor(pWnd, nHitTest, message);
}

void CTreeCtrlEx::RefreshCursor() {
    POINT at{};
    if (::GetCursorPos(&at) && ::WindowFromPoint(at) == m_hWnd) {
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
}

void CTreeCtrlEx::OnDestroy() {
    // A worker still asking finishes on its own; its answer has nowhere to go.
    m_reader.Close();
    m_reads.clear();
    CTreeCtrl::OnDestroy();
}

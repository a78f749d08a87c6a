#pragma once
// CResultListSink: where the engine's calls end up on the user-interface thread: rows and clears
// in the result list, texts in the status bar of the frame that holds the list (the message pane
// and the item-count pane, both painted with the bar's next paint), the progress and the searching state
// in the main frame's flags, and the export of a scheduled search to the file the options name.
//
// User-interface thread only: the engine reaches it through a CBatchingResultSink, which the view
// that owns both hands to the engine.

#include "engine/ResultSink.h"
#include "platform/gdi/Rgn.h"

class CMyQXVPListCtrl;
class CQXVPStatusBar;

class CResultListSink : public CResultSink {
public:
    // The status bar's pane that shows the number of rows.
    static constexpr int kCountPane = 3;

    explicit CResultListSink(CMyQXVPListCtrl& list) : m_list(list) {}

    void AddItem(const CFoundItem& item) override;
    // Takes the rows into the list in one step.
    void AddItems(std::span<CFoundItem> items) override;
    void ClearResults() override;
    void ShowListing(std::span<const CFoundItem> rows) override;
    bool HoldsResults() override;
    void SetStatusText(const CString& text) override;
    void SetItemCountText(const CString& text) override;
    void SetPercent(int percent) override;
    void SetSearchState(BOOL searching) override;
    void ExportResults() override;

private:
    // The status bar of the list's frame; null while the list has no frame or the frame no bar.
    CQXVPStatusBar* StatusBar() const;
    // Writes the pane's text and marks the pane for the bar's next paint.
    void ShowPaneText(CQXVPStatusBar& bar, int nIndex, const CString& text);
    // Whether the rectangle lies wholly in the window's part that is still to be painted.
    bool AwaitsPaint(HWND hWnd, const CRect& rect);

    CMyQXVPListCtrl& m_list;
    // Where AwaitsPaint reads the window's part to paint, and what of the rectangle lies outside it.
    CRgn m_rgnUpdate;
    CRgn m_rgnOutside;
};

#pragma once
// The saved docking layout as plain records, and the one place that writes and reads its bytes.
// A dock manager captures its live arrangement into a SavedLayout and writes it; loading reads the
// bytes whole into a new SavedLayout, which is checked before anything live is touched. Reading
// changes nothing but the records it fills: no window is made, no bar looked up.
//
// The byte layout is written down beside WriteLayout in SavedLayoutStream.cpp. A malformed stream
// (short, a count beyond the bytes left, a class that is not the one expected, nesting deeper than
// any frame makes, bytes left over) throws the archive's exception.

#include "platform/base/Archive.h"
#include "platform/base/Rect.h"
#include "ui/docking/RestoredTabInfo.h"

#include <memory>
#include <span>
#include <vector>

namespace docking::layout {

// The first part of every bar's record: its alignment bits and whether it is visible.
struct BaseBarRecord {
    DWORD alignment = 0;
    BOOL visible = FALSE;
};

// A docking pane's record: where it floated and was docked last, and whether its place was loaded.
struct PaneRecord {
    BaseBarRecord base;
    CRect floating;
    CRect docked;
    BOOL layoutRestored = FALSE;
};

struct TabWndRecord {
    std::vector<CQXVPRestoredTabInfo> tabs;
    int activeTab = 0;
    int location = 0;
};

struct ContainerManagerRecord;

struct SliderRecord {
    BaseBarRecord base;
    int id = 0;
    int step = -1;
    CRect rect; // in its parent's client coordinates
    BOOL windowVisible = FALSE;
    DWORD style = 0;
    int thickness = 0;
    BOOL isDefault = FALSE;
    int minOffset = 0;
    int maxOffset = 0;
    // Present exactly when the slider is a default slider.
    std::unique_ptr<ContainerManagerRecord> manager;
};

// A tabbed bar of its own (control id -1) inside a container: its panes' ids, its record, its window
// style and its tab window.
struct NestedTabbedRecord {
    std::vector<int> tabIds;
    PaneRecord bar;
    BOOL autoDestroy = FALSE;
    DWORD style = 0;
    TabWndRecord tabWnd;
};

// One bar slot of a container: 0 empty, else a control id, or a nested tabbed bar.
struct BarSlot {
    int id = 0;
    std::unique_ptr<NestedTabbedRecord> nested;
};

struct ContainerRecord {
    BarSlot left;
    BarSlot right;
    std::unique_ptr<SliderRecord> slider;
    std::unique_ptr<ContainerRecord> leftSub;
    std::unique_ptr<ContainerRecord> rightSub;
};

// A bar of a container manager's list: its control id, or -1 and the pane that stands for it.
struct ManagerBar {
    int id = 0;
    int paneId = 0;
};

struct ContainerManagerRecord {
    ContainerRecord root;
    std::vector<ManagerBar> bars;
};

struct TabbedBarEntry {
    int id = 0;
    TabWndRecord tabWnd;
};

// An entry of the docked-bar section: a pane (its id, or -1 and its first tab's pane) or a slider.
struct DockedEntry {
    BOOL isSlider = FALSE;
    int id = 0;
    int paneId = 0;
    std::unique_ptr<SliderRecord> slider;
};

struct FrameRecord {
    BOOL multi = FALSE;
    DWORD style = 0;
    CRect rect; // screen coordinates, unrolled
    BOOL visible = FALSE;
    int barId = 0;
    DWORD captionButtons = 0;
    BOOL pinned = FALSE;
    // Present exactly for a multi frame.
    std::unique_ptr<ContainerManagerRecord> manager;
};

struct AutoHideRecord {
    int paneId = -1;
    DWORD alignment = 0;
    BOOL visible = FALSE;
    std::vector<int> siblings;
    CRect rect;
    BOOL firstInGroup = TRUE;
    BOOL lastInGroup = TRUE;
    BOOL active = TRUE;
};

struct SavedLayout {
    std::vector<TabbedBarEntry> tabbedBars;
    std::vector<DockedEntry> docked;
    std::vector<FrameRecord> frames;
    std::vector<AutoHideRecord> autoHide;
};

void WriteLayout(CArchive& ar, const SavedLayout& layout);
SavedLayout ReadLayout(CArchive& ar);

// The stored bytes of a layout; false when storing failed (memory), with bytes left empty.
bool StoreLayout(const SavedLayout& layout, std::vector<BYTE>& bytes);
// Reads the bytes whole into layout; false, with layout as it was, when they are not a layout.
bool LoadLayout(std::span<const BYTE> bytes, SavedLayout& layout);

// The records one tab window and one tabbed bar keep of themselves, shared with their classes.
void WriteTabWnd(CArchive& ar, const TabWndRecord& record);
TabWndRecord ReadTabWnd(CArchive& ar);

// The panes a container tree holds, in its order: each place's id, or a tabbed place's tabs.
void CollectContainerIds(const ContainerRecord& container, std::vector<int>& ids);

// Every control id the layout names, each once, in the order met; never 0, which names no bar.
std::vector<int> ReferencedBarIds(const SavedLayout& layout);

} // namespace docking::layout

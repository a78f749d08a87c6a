#include "ui/docking/SavedLayoutStream.h"

#include "platform/base/ArchiveException.h"
#include "ui/foundation/RegistryForm.h"

#include <cstring>
#include <deque>
#include <set>

// The value "DockingCBAndSliders" of a dock manager's registry section: one archive stream.
// Every integer is 32 bits, little-endian; a rectangle is four of them (left, top, right,
// bottom); a string is the archive's string form. An object record begins with the archive's class
// header (on a class's first appearance the new-class tag 0xFFFF, the schema as 16 bits, the name's
// length as 16 bits and the name; later the class tag 0x8000 | class index), and the object takes
// the next index after it, as the archive's own objects do.
//
//   stream        = tabbed-section docked-section frame-section auto-hide-section, nothing after
//   tabbed-section= count { bar-id tab-window }                       tabbed bars that cannot float
//   docked-section= count { 1 pane-id | 1 -1 first-tab-pane-id | 0 slider }   bar list, tail first
//   frame-section = count { object-header frame [container-manager when the class is the multi frame] }
//   auto-hide-section = count { auto-hide }                           count = records that follow
//
//   base-bar      = alignment visible
//   pane          = base-bar floating-rect docked-rect layout-restored
//   tabbed-bar    = pane auto-destroy
//   slider        = base-bar id step rect window-visible style thickness default min-offset
//                   max-offset [container-manager when default is not 0]
//   container-manager = container count { bar-id | -1 pane-id }
//   container     = slot slot (0 | slider-id slider) (0 | 1 container) (0 | 1 container)
//   slot          = 0 | bar-id | -1 tab-count { pane-id } object-header tabbed-bar style tab-window
//   frame         = style rect visible bar-id caption-buttons pinned
//   tab-window    = count { label visible bar-id detachable text-colour back-colour } active location
//   auto-hide     = pane-id alignment visible sibling-count { sibling-id } rect first last active
//
// A default slider's container-manager record is its group of panes; a slider inside a container is
// never a default slider. A floating frame that holds one pane is written as the single frame with
// that pane's id; a shared frame that holds several is written as the multi frame, its bar-id that of
// its first pane, followed by its group: its split tree with the sliders' rectangles in the frame's
// client coordinates, and its pane list. Reading checks every count against the bytes left before it trusts
// it.

namespace docking::layout {

namespace {

// Containers nest one level per split; no frame is split this deep.
constexpr int kMaxDepth = 64;

// The fewest bytes each record can take, what a count is checked against: a tab (an empty label
// takes one byte, then five integers), a tab window (its count, active tab and location), a floating
// frame (a class reference and nine integers), an auto-hide record (no siblings: eleven integers).
constexpr ULONGLONG kLeastTabBytes = 1 + 5 * 4;
constexpr ULONGLONG kLeastTabWndBytes = 3 * 4;
constexpr ULONGLONG kLeastFrameBytes = 2 + 9 * 4;
constexpr ULONGLONG kLeastAutoHideBytes = 11 * 4;

// Stands for a record's object in the archive's index, which counts objects as well as classes.
struct IndexMarker : CObject {};

// The classes whose objects the stream holds, by name: the stream knows them only as names, so
// that it reads with nothing but the base layer.
constexpr char kMiniFrameClass[] = "CQXVPMiniFrameWnd";
constexpr char kMultiMiniFrameClass[] = "CQXVPMultiMiniFrameWnd";
constexpr char kTabbedBarClass[] = "CQXVPTabbedControlBar";
constexpr char kBaseTabbedBarClass[] = "CQXVPBaseTabbedBar";

bool IsNamed(const CRuntimeClass* pClass, const char* lpszName) {
    return std::strcmp(pClass->m_lpszClassName, lpszName) == 0;
}

// Whether the class or one of its bases has the name.
bool DerivesFromNamed(const CRuntimeClass* pClass, const char* lpszName) {
    for (; pClass != nullptr; pClass = pClass->m_pBaseClass)
        if (IsNamed(pClass, lpszName))
            return true;
    return false;
}

void Fail(int cause = CArchiveException::genericException) {
    AfxThrowArchiveException(cause);
}

// Reads a count and makes sure that many elements of at least nMinBytes each can follow.
int ReadCount(CArchive& ar, ULONGLONG nMinBytes) {
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        Fail(CArchiveException::badIndex);
    ar.EnsureAvailable(static_cast<ULONGLONG>(nCount), nMinBytes);
    return nCount;
}

int ReadInt(CArchive& ar) {
    int n = 0;
    ar >> n;
    return n;
}

void WriteRect(CArchive& ar, const CRect& rect) {
    ar << static_cast<int>(rect.left) << static_cast<int>(rect.top) << static_cast<int>(rect.right)
       << static_cast<int>(rect.bottom);
}

CRect ReadRect(CArchive& ar) {
    const int left = ReadInt(ar);
    const int top = ReadInt(ar);
    const int right = ReadInt(ar);
    const int bottom = ReadInt(ar);
    return CRect(left, top, right, bottom);
}

class Writer {
public:
    explicit Writer(CArchive& ar) : m_ar(ar) {}

    void Layout(const SavedLayout& layout) {
        m_ar << static_cast<int>(layout.tabbedBars.size());
        for (const TabbedBarEntry& entry : layout.tabbedBars) {
            m_ar << entry.id;
            WriteTabWnd(m_ar, entry.tabWnd);
        }
        m_ar << static_cast<int>(layout.docked.size());
        for (const DockedEntry& entry : layout.docked) {
            if (entry.isSlider) {
                m_ar << 0;
                Slider(*entry.slider);
            } else {
                m_ar << 1 << entry.id;
                if (entry.id == -1)
                    m_ar << entry.paneId;
            }
        }
        m_ar << static_cast<int>(layout.frames.size());
        for (const FrameRecord& frame : layout.frames) {
            ObjectHeader(CRuntimeClass::FromName(frame.multi ? kMultiMiniFrameClass : kMiniFrameClass));
            m_ar << frame.style;
            WriteRect(m_ar, frame.rect);
            m_ar << frame.visible << frame.barId << frame.captionButtons << frame.pinned;
            if (frame.multi)
                Manager(*frame.manager);
        }
        m_ar << static_cast<int>(layout.autoHide.size());
        for (const AutoHideRecord& record : layout.autoHide) {
            m_ar << record.paneId << record.alignment << record.visible
                 << static_cast<int>(record.siblings.size());
            for (int id : record.siblings)
                m_ar << id;
            WriteRect(m_ar, record.rect);
            m_ar << record.firstInGroup << record.lastInGroup << record.active;
        }
    }

private:
    void ObjectHeader(const CRuntimeClass* pClass) {
        if (pClass == nullptr)
            AfxThrowNotSupportedException();
        m_ar.WriteClass(pClass);
        m_ar.MapObject(&m_markers.emplace_back());
    }
    void Base(const BaseBarRecord& base) { m_ar << base.alignment << base.visible; }
    void Slider(const SliderRecord& slider) {
        Base(slider.base);
        m_ar << slider.id << slider.step;
        WriteRect(m_ar, slider.rect);
        m_ar << slider.windowVisible << slider.style << slider.thickness << slider.isDefault
             << slider.minOffset << slider.maxOffset;
        if (slider.isDefault)
            Manager(*slider.manager);
    }
    void Manager(const ContainerManagerRecord& manager) {
        Container(manager.root);
        m_ar << static_cast<int>(manager.bars.size());
        for (const ManagerBar& bar : manager.bars) {
            m_ar << bar.id;
            if (bar.id == -1)
                m_ar << bar.paneId;
        }
    }
    void Container(const ContainerRecord& container) {
        Slot(container.left);
        Slot(container.right);
        if (container.slider) {
            // The slider's id says it is there, so an id of 0 is written as -1.
            m_ar << (container.slider->id != 0 ? container.slider->id : -1);
            Slider(*container.slider);
        } else {
            m_ar << 0;
        }
        for (const auto* pSub : {container.leftSub.get(), container.rightSub.get()}) {
            m_ar << (pSub != nullptr ? 1 : 0);
            if (pSub != nullptr)
                Container(*pSub);
        }
    }
    void Slot(const BarSlot& slot) {
        if (!slot.nested) {
            m_ar << slot.id;
            return;
        }
        const NestedTabbedRecord& nested = *slot.nested;
        m_ar << -1 << static_cast<int>(nested.tabIds.size());
        for (int id : nested.tabIds)
            m_ar << id;
        ObjectHeader(CRuntimeClass::FromName(kTabbedBarClass));
        Base(nested.bar.base);
        WriteRect(m_ar, nested.bar.floating);
        WriteRect(m_ar, nested.bar.docked);
        m_ar << nested.bar.layoutRestored << nested.autoDestroy << nested.style;
        WriteTabWnd(m_ar, nested.tabWnd);
    }

    CArchive& m_ar;
    std::deque<IndexMarker> m_markers;
};

class Reader {
public:
    explicit Reader(CArchive& ar) : m_ar(ar) {}

    SavedLayout Layout() {
        SavedLayout layout;
        const int nTabbed = ReadCount(m_ar, 4 + kLeastTabWndBytes);
        for (int i = 0; i < nTabbed; ++i) {
            TabbedBarEntry entry;
            entry.id = ReadInt(m_ar);
            entry.tabWnd = ReadTabWnd(m_ar);
            layout.tabbedBars.push_back(std::move(entry));
        }
        const int nDocked = ReadCount(m_ar, 8);
        for (int i = 0; i < nDocked; ++i) {
            DockedEntry entry;
            const int nKind = ReadInt(m_ar);
            if (nKind == 0) {
                entry.isSlider = TRUE;
                entry.slider = Slider(0);
            } else {
                entry.id = ReadInt(m_ar);
                if (entry.id == -1)
                    entry.paneId = ReadInt(m_ar);
            }
            layout.docked.push_back(std::move(entry));
        }
        const int nFrames = ReadCount(m_ar, kLeastFrameBytes);
        for (int i = 0; i < nFrames; ++i) {
            FrameRecord frame;
            const CRuntimeClass* pClass = ObjectHeader(kMiniFrameClass);
            frame.multi = !IsNamed(pClass, kMiniFrameClass);
            frame.style = static_cast<DWORD>(ReadInt(m_ar));
            frame.rect = ReadRect(m_ar);
            frame.visible = ReadInt(m_ar);
            frame.barId = ReadInt(m_ar);
            frame.captionButtons = static_cast<DWORD>(ReadInt(m_ar));
            frame.pinned = ReadInt(m_ar);
            if (frame.multi)
                frame.manager = Manager(0);
            layout.frames.push_back(std::move(frame));
        }
        const int nAutoHide = ReadCount(m_ar, kLeastAutoHideBytes);
        for (int i = 0; i < nAutoHide; ++i) {
            AutoHideRecord record;
            record.paneId = ReadInt(m_ar);
            record.alignment = static_cast<DWORD>(ReadInt(m_ar));
            record.visible = ReadInt(m_ar);
            const int nSiblings = ReadCount(m_ar, 4);
            for (int j = 0; j < nSiblings; ++j)
                record.siblings.push_back(ReadInt(m_ar));
            record.rect = ReadRect(m_ar);
            record.firstInGroup = ReadInt(m_ar);
            record.lastInGroup = ReadInt(m_ar);
            record.active = ReadInt(m_ar);
            layout.autoHide.push_back(std::move(record));
        }
        // The auto-hide count covers exactly the records that follow it: nothing may be left.
        BYTE extra = 0;
        if (m_ar.Read(&extra, 1) != 0)
            Fail(CArchiveException::badIndex);
        return layout;
    }

private:
    // The class of the object record that follows, which must be (derived from) the class named.
    const CRuntimeClass* ObjectHeader(const char* lpszExpected) {
        UINT nSchema = 0;
        DWORD obTag = 0;
        const CRuntimeClass* pClass = m_ar.ReadClass(nullptr, &nSchema, &obTag);
        // Every record is written once, so a reference to an earlier object is not a layout.
        if (pClass == nullptr || !DerivesFromNamed(pClass, lpszExpected))
            Fail(CArchiveException::badClass);
        m_ar.MapObject(&m_markers.emplace_back());
        return pClass;
    }
    BaseBarRecord Base() {
        BaseBarRecord base;
        base.alignment = static_cast<DWORD>(ReadInt(m_ar));
        base.visible = ReadInt(m_ar);
        return base;
    }
    std::unique_ptr<SliderRecord> Slider(int nDepth) {
        auto slider = std::make_unique<SliderRecord>();
        slider->base = Base();
        slider->id = ReadInt(m_ar);
        slider->step = ReadInt(m_ar);
        slider->rect = ReadRect(m_ar);
        slider->windowVisible = ReadInt(m_ar);
        slider->style = static_cast<DWORD>(ReadInt(m_ar));
        slider->thickness = ReadInt(m_ar);
        slider->isDefault = ReadInt(m_ar);
        slider->minOffset = ReadInt(m_ar);
        slider->maxOffset = ReadInt(m_ar);
        if (slider->isDefault)
            slider->manager = Manager(nDepth + 1);
        return slider;
    }
    std::unique_ptr<ContainerManagerRecord> Manager(int nDepth) {
        auto manager = std::make_unique<ContainerManagerRecord>();
        manager->root = Container(nDepth + 1);
        const int nBars = ReadCount(m_ar, 4);
        for (int i = 0; i < nBars; ++i) {
            ManagerBar bar;
            bar.id = ReadInt(m_ar);
            if (bar.id == -1)
                bar.paneId = ReadInt(m_ar);
            manager->bars.push_back(bar);
        }
        return manager;
    }
    ContainerRecord Container(int nDepth) {
        if (nDepth > kMaxDepth)
            Fail(CArchiveException::badIndex);
        ContainerRecord container;
        container.left = Slot();
        container.right = Slot();
        if (ReadInt(m_ar) != 0) {
            container.slider = Slider(nDepth);
            // A split's own slider belongs to its container, never to a group of its own.
            if (container.slider->isDefault)
                Fail(CArchiveException::badClass);
        }
        for (auto* pSub : {&container.leftSub, &container.rightSub}) {
            const int nPresent = ReadInt(m_ar);
            if (nPresent != 0 && nPresent != 1)
                Fail(CArchiveException::badIndex);
            if (nPresent == 1)
                *pSub = std::make_unique<ContainerRecord>(Container(nDepth + 1));
        }
        return container;
    }
    BarSlot Slot() {
        BarSlot slot;
        slot.id = ReadInt(m_ar);
        if (slot.id != -1)
            return slot;
        auto nested = std::make_unique<NestedTabbedRecord>();
        const int nTabs = ReadCount(m_ar, 4);
        for (int i = 0; i < nTabs; ++i)
            nested->tabIds.push_back(ReadInt(m_ar));
        ObjectHeader(kBaseTabbedBarClass);
        nested->bar.base = Base();
        nested->bar.floating = ReadRect(m_ar);
        nested->bar.docked = ReadRect(m_ar);
        nested->bar.layoutRestored = ReadInt(m_ar);
        nested->autoDestroy = ReadInt(m_ar);
        nested->style = static_cast<DWORD>(ReadInt(m_ar));
        nested->tabWnd = ReadTabWnd(m_ar);
        slot.nested = std::move(nested);
        return slot;
    }

    CArchive& m_ar;
    std::deque<IndexMarker> m_markers;
};

void CollectIds(const ContainerManagerRecord& manager, std::vector<int>& ids) {
    CollectContainerIds(manager.root, ids);
    for (const ManagerBar& bar : manager.bars)
        ids.push_back(bar.id == -1 ? bar.paneId : bar.id);
}

} // namespace

void CollectContainerIds(const ContainerRecord& container, std::vector<int>& ids) {
    for (const BarSlot* pSlot : {&container.left, &container.right}) {
        if (pSlot->nested)
            ids.insert(ids.end(), pSlot->nested->tabIds.begin(), pSlot->nested->tabIds.end());
        else if (pSlot->id != 0)
            ids.push_back(pSlot->id);
    }
    for (const auto* pSub : {container.leftSub.get(), container.rightSub.get()})
        if (pSub != nullptr)
            CollectContainerIds(*pSub, ids);
}

void WriteTabWnd(CArchive& ar, const TabWndRecord& record) {
    ar << static_cast<int>(record.tabs.size());
    for (const CQXVPRestoredTabInfo& tab : record.tabs)
        ar << tab.m_strText << tab.m_bVisible << tab.m_nControlBarID << tab.m_bDetachable << tab.m_clrText
           << tab.m_clrBack;
    ar << record.activeTab << record.location;
}

TabWndRecord ReadTabWnd(CArchive& ar) {
    TabWndRecord record;
    const int nTabs = ReadCount(ar, kLeastTabBytes);
    for (int i = 0; i < nTabs; ++i) {
        CQXVPRestoredTabInfo tab;
        ar >> tab.m_strText;
        tab.m_bVisible = ReadInt(ar);
        tab.m_nControlBarID = ReadInt(ar);
        tab.m_bDetachable = ReadInt(ar);
        tab.m_clrText = static_cast<COLORREF>(ReadInt(ar));
        tab.m_clrBack = static_cast<COLORREF>(ReadInt(ar));
        record.tabs.push_back(std::move(tab));
    }
    record.activeTab = ReadInt(ar);
    record.location = ReadInt(ar);
    return record;
}

void WriteLayout(CArchive& ar, const SavedLayout& layout) {
    Writer(ar).Layout(layout);
}

SavedLayout ReadLayout(CArchive& ar) {
    return Reader(ar).Layout();
}

bool StoreLayout(const SavedLayout& layout, std::vector<BYTE>& bytes) {
    return registryform::Store([&layout](CArchive& ar) { WriteLayout(ar, layout); }, bytes);
}

bool LoadLayout(std::span<const BYTE> bytes, SavedLayout& layout) {
    SavedLayout read;
    if (!registryform::Load(bytes, [&read](CArchive& ar) { read = ReadLayout(ar); }))
        return false;
    layout = std::move(read);
    return true;
}

std::vector<int> ReferencedBarIds(const SavedLayout& layout) {
    std::vector<int> ids;
    for (const TabbedBarEntry& entry : layout.tabbedBars) {
        ids.push_back(entry.id);
        for (const CQXVPRestoredTabInfo& tab : entry.tabWnd.tabs)
            ids.push_back(tab.m_nControlBarID);
    }
    for (const DockedEntry& entry : layout.docked) {
        if (entry.isSlider) {
            if (entry.slider->manager)
                CollectIds(*entry.slider->manager, ids);
        } else {
            ids.push_back(entry.id == -1 ? entry.paneId : entry.id);
        }
    }
    for (const FrameRecord& frame : layout.frames) {
        if (frame.barId != 0)
            ids.push_back(frame.barId);
        if (frame.manager)
            CollectIds(*frame.manager, ids);
    }
    for (const AutoHideRecord& record : layout.autoHide)
        ids.push_back(record.paneId);
    std::vector<int> unique;
    // 0 names no bar: an empty place, or a tabbed bar left without tabs (the panes of a tabbed bar
    // pinned to a strip leave it empty), which has nothing to put back.
    std::set<int> seen{0};
    for (int id : ids)
        if (seen.insert(id).second)
            unique.push_back(id);
    return unique;
}

} // namespace docking::layout

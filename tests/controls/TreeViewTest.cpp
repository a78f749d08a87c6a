// The tree view: insertion orders and sorting, expansion and its notifications, deletion, hit
// testing, keys, mouse clicks and the classic painting.

#include "platform/controls/CommCtrl.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One recorded WM_NOTIFY. The item and action are filled in only for codes in the tree view's own
// range; mouse codes such as NM_CLICK keep null and 0. For TVN_DELETEITEMW the item is the one
// being deleted.
struct TreeNote {
    UINT code;
    HTREEITEM item = nullptr; // the new item of a tree notification
    UINT action = 0;
};

// Hosts a tree view in a parent window whose procedure records the notifications, then drives it
// by messages. ParentProc is static and reaches the running test through s_current, stores a
// TreeNote and lets the handler set by OnNotify choose the answer. TakeNotes and TakeCodes empty
// the record, so a test that wants to look at one step must first take what earlier steps left
// behind.
class TreeViewTest : public ::testing::Test {
public:
    static constexpr int kTreeId = 9;

protected:
    void SetUp() override {
        // Set before the windows exist, since ParentProc treats every message as unclaimed while
        // this is null.
        s_current = this;
        InitCommonControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &TreeViewTest::ParentProc;
        wc.lpszClassName = L"TreeViewTestParent";
        RegisterClassW(&wc);
        m_parent = CreateWindowExW(0, L"TreeViewTestParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 180,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        // The tree covers the parent's whole client area, so a point or pixel has the same
        // coordinates in both windows.
        m_tree = CreateWindowExW(
            0, WC_TREEVIEWW, L"",
            WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0,
            240, 180, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), nullptr, nullptr);
        ASSERT_NE(m_tree, nullptr);
    }
    // Destroying the parent destroys the tree too, and only then are the image lists freed, since
    // the tree may use them until it is gone. s_current is cleared after that, so notifications
    // sent during destruction are still handled. Draining the queue keeps leftover messages from
    // reaching the next test.
    void TearDown() override {
        DestroyWindow(m_parent);
        for (HIMAGELIST list : m_lists) {
            ImageList_Destroy(list);
        }
        s_current = nullptr;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_tree, message, wParam, lParam);
    }
    static LPARAM P(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }

    // The state mask covers only the state image bits, so a state argument can choose a state
    // image and nothing else; expansion or selection passed here would be ignored. The default of
    // 0 means no state image. The returned handle is what the other helpers take.
    HTREEITEM Add(const std::wstring& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST,
                  UINT state = 0) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_STATE;
        insert.item.pszText = const_cast<LPWSTR>(text.c_str());
        insert.item.state = state;
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
        return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    HTREEITEM Next(HTREEITEM item, UINT code) const {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, code, P(item)));
    }
    // Texts longer than 63 characters would come back cut, as the buffer also has to hold the
    // terminating null.
    std::wstring Text(HTREEITEM item) const {
        wchar_t buffer[64] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buffer;
        tv.cchTextMax = 64;
        Send(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
        return buffer;
    }
    // The texts of the parent's children, in order.
    std::vector<std::wstring> Children(HTREEITEM parent = nullptr) const {
        std::vector<std::wstring> texts;
        // A null parent stands for the top level, which has to be entered through TVGN_ROOT
        // because there is no item whose child could be asked for.
        for (HTREEITEM child = parent == nullptr ? Next(nullptr, TVGN_ROOT) : Next(parent, TVGN_CHILD);
             child != nullptr; child = Next(child, TVGN_NEXT)) {
            texts.push_back(Text(child));
        }
        return texts;
    }
    UINT State(HTREEITEM item, UINT mask = 0xFFFF) const {
        return static_cast<UINT>(Send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
    }
    RECT Label(HTREEITEM item) const {
        RECT rect{};
        std::memcpy(&rect, &item, sizeof(item)); // the control reads the item from the rectangle
        // TRUE asks for the rectangle of the text alone; FALSE would give the whole row.
        Send(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // Goes straight to the tree's window procedure, past the input queue. The tree sees just this
    // one message, with no button release after it and no key state in wParam.
    void Click(UINT message, POINT pt) { Send(message, 0, MAKELPARAM(pt.x, pt.y)); }

    // 16 x 16 images, one solid colour each.
    HIMAGELIST Solid(std::initializer_list<COLORREF> colours) {
        HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 4, 1);
        HDC screen = GetDC(nullptr);
        for (COLORREF colour : colours) {
            HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
            HDC dc = CreateCompatibleDC(screen);
            HGDIOBJ old = SelectObject(dc, bitmap);
            const RECT all{0, 0, 16, 16};
            HBRUSH brush = CreateSolidBrush(colour);
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            // The bitmap has to leave the device context before ImageList_Add reads it, because a
            // bitmap selected into one context cannot be used in another.
            SelectObject(dc, old);
            DeleteDC(dc);
            ImageList_Add(list, bitmap, nullptr);
            // The image list holds its own copy of the pixels, so the bitmap can go at once.
            DeleteObject(bitmap);
        }
        ReleaseDC(nullptr, screen);
        // Recorded because the tree does not free the lists set on it; TearDown does.
        m_lists.push_back(list);
        return list;
    }
    void SetImages() {
        Send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(Solid({kImage})));
        Send(TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(Solid(kStates)));
    }

    // Replaces the previous handler, and a nonzero answer goes back to the control. The handler
    // stays in place while TearDown destroys the windows, when the test's local variables are
    // gone, so it must not read captured locals for codes that can arrive then.
    void OnNotify(std::function<LRESULT(NMHDR*)> handler) { m_onNotify = std::move(handler); }
    // The notes, leaving out painting and focus.
    std::vector<TreeNote> TakeNotes() { return std::exchange(m_notes, {}); }
    // Empties the notes like TakeNotes, so the items and actions of those notes are lost to later
    // checks.
    std::vector<UINT> TakeCodes() {
        std::vector<UINT> codes;
        for (const TreeNote& note : TakeNotes()) {
            codes.push_back(note.code);
        }
        return codes;
    }

    static constexpr COLORREF kImage = RGB(0, 160, 0);
    // Entry 0 is a filler, because state image index 0 means that an item has none.
    // INDEXTOSTATEIMAGEMASK(1) therefore picks the red entry, 2 the blue and 3 the yellow.
    static constexpr std::initializer_list<COLORREF> kStates = {RGB(1, 1, 1), RGB(200, 0, 0), RGB(0, 0, 200),
                                                                RGB(200, 200, 0)};

    HWND m_parent = nullptr;
    HWND m_tree = nullptr;

private:
    static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        TreeViewTest* self = s_current;
        if (message != WM_NOTIFY || self == nullptr) {
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // These depend on when the tree paints or gains focus, so recording them would make the
        // expected lists unstable. They do not reach the test's handler either.
        if (hdr->code == NM_CUSTOMDRAW || hdr->code == NM_SETFOCUS || hdr->code == NM_KILLFOCUS) {
            return 0;
        }
        TreeNote note{hdr->code};
        // The codes count downwards from TVN_FIRST, so this range covers the tree view's own 100
        // codes. TVN_KEYDOWN is left out because it carries a different structure, and reading it
        // as NMTREEVIEWW would give a meaningless item.
        if (hdr->code <= TVN_FIRST && hdr->code > TVN_FIRST - 100 && hdr->code != TVN_KEYDOWN) {
            const auto* nm = reinterpret_cast<NMTREEVIEWW*>(hdr);
            // A deletion describes its item in itemOld, while the other codes are read through
            // itemNew.
            note.item = hdr->code == TVN_DELETEITEMW ? nm->itemOld.hItem : nm->itemNew.hItem;
            note.action = nm->action;
        }
        // Stored before the handler runs, so notifications that the handler itself provokes come
        // later in the list, in the order they were sent.
        self->m_notes.push_back(note);
        return self->m_onNotify ? self->m_onNotify(hdr) : 0;
    }

    static inline TreeViewTest* s_current = nullptr;
    std::vector<TreeNote> m_notes;
    std::function<LRESULT(NMHDR*)> m_onNotify;
    std::vector<HIMAGELIST> m_lists;
};

TEST_F(TreeViewTest, InsertsFirstLastSortedOrAfterAndSortsChildren) {
    const HTREEITEM top = Add(L"top");
    const HTREEITEM delta = Add(L"delta", top);
    Add(L"alpha", top, TVI_FIRST);
    // With alpha and delta present, the sorted insert lands between them although a capital C has
    // a lower code than either: the comparison ignores case. Echo is then placed by its neighbour
    // delta, and bravo is sorted in again.
    Add(L"Charlie", top, TVI_SORT);
    Add(L"echo", top, delta);
    Add(L"bravo", top, TVI_SORT);
    EXPECT_EQ(Children(top), (std::vector<std::wstring>{L"alpha", L"bravo", L"Charlie", L"delta", L"echo"}));
    EXPECT_EQ(Send(TVM_GETCOUNT), 6);

    // Puts the children out of order on purpose, so that TVM_SORTCHILDREN has something to move.
    // "Alpha" is added after "alpha", which shows that equal texts keep their order.
    Add(L"zulu", top, TVI_FIRST);
    Add(L"Alpha", top, TVI_LAST);
    EXPECT_TRUE(Send(TVM_SORTCHILDREN, 0, P(top)));
    // Sorting ignores case and keeps equal texts in their order.
    EXPECT_EQ(Children(top), (std::vector<std::wstring>{L"alpha", L"Alpha", L"bravo", L"Charlie", L"delta",
                                                        L"echo", L"zulu"}));
    EXPECT_EQ(Next(Next(top, TVGN_CHILD), TVGN_PARENT), top);
    EXPECT_EQ(Next(top, TVGN_PARENT), nullptr);
}

TEST_F(TreeViewTest, ExpansionNotifiesOnlyWhenTheStateChangesAndTheParentMayRefuse) {
    const HTREEITEM top = Add(L"top");
    const HTREEITEM child = Add(L"child", top);
    const HTREEITEM leaf = Add(L"leaf");
    bool refuse = false;
    OnNotify([&](NMHDR* hdr) { return hdr->code == TVN_ITEMEXPANDINGW && refuse ? TRUE : 0; });
    struct Step {
        HTREEITEM item;
        UINT action;
        bool refuse;
        LRESULT answer;
        std::vector<UINT> codes;
        UINT state; // of the item afterwards, TVIS_EXPANDED | TVIS_EXPANDEDONCE
    };
    const UINT both = TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    // The steps run on one tree, each from the state the previous one left. A refusal stops after
    // the first notification and leaves the state at 0. A request that changes nothing, as for an
    // open item or a leaf, answers FALSE and sends nothing. Collapsing keeps TVIS_EXPANDEDONCE,
    // but TVE_COLLAPSERESET deletes the children and clears that bit too.
    const Step steps[] = {
        {top, TVE_EXPAND, true, FALSE, {TVN_ITEMEXPANDINGW}, 0},
        {top, TVE_EXPAND, false, TRUE, {TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}, both},
        {top, TVE_EXPAND, false, FALSE, {}, both},
        {top, TVE_TOGGLE, false, TRUE, {TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}, TVIS_EXPANDEDONCE},
        {top, TVE_COLLAPSE, false, FALSE, {}, TVIS_EXPANDEDONCE},
        {leaf, TVE_EXPAND, false, FALSE, {}, 0},
        {top, TVE_TOGGLE, false, TRUE, {TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}, both},
        {top,
         TVE_COLLAPSE | TVE_COLLAPSERESET,
         false,
         TRUE,
         {TVN_ITEMEXPANDINGW, TVN_DELETEITEMW, TVN_ITEMEXPANDEDW},
         0},
    };
    int n = 0;
    for (const Step& step : steps) {
        // The handler captured this variable by reference, so it has to be set before the message
        // is sent.
        refuse = step.refuse;
        EXPECT_EQ(Send(TVM_EXPAND, step.action, P(step.item)), step.answer) << "step " << n;
        EXPECT_EQ(TakeCodes(), step.codes) << "step " << n;
        EXPECT_EQ(State(step.item, both), step.state) << "step " << n;
        ++n;
    }
    EXPECT_EQ(Next(top, TVGN_CHILD), nullptr);
    EXPECT_FALSE(Send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(child), 0xFFFF));
}

TEST_F(TreeViewTest, ExpansionTellsTheItemAndAPlaceholderCountGivesAButton) {
    // A parent filling its items lazily gives them a child count and no children.
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
    insert.item.pszText = const_cast<LPWSTR>(L"lazy");
    // Promises children that do not exist yet. Without it the item would count as a leaf, and
    // expanding it would send nothing.
    insert.item.cChildren = 1;
    insert.item.lParam = 42;
    const auto lazy =
        reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    OnNotify([&](NMHDR* hdr) {
        const auto* nm = reinterpret_cast<NMTREEVIEWW*>(hdr);
        if (hdr->code == TVN_ITEMEXPANDINGW && nm->itemNew.lParam == 42) {
            // Adds the child while the tree is still inside its expansion, so the control has to
            // look at the children after the notification returns and not before.
            Add(L"filled", nm->itemNew.hItem);
        }
        return 0;
    });
    EXPECT_TRUE(Send(TVM_EXPAND, TVE_EXPAND, P(lazy)));
    const auto notes = TakeNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].item, lazy);
    EXPECT_EQ(notes[1].action, TVE_EXPAND);
    EXPECT_EQ(Children(lazy), std::vector<std::wstring>{L"filled"});
    // The child being the next visible row shows that the item really opened, not merely that it
    // gained a child.
    EXPECT_EQ(Next(lazy, TVGN_NEXTVISIBLE), Next(lazy, TVGN_CHILD));
}

TEST_F(TreeViewTest, DeletionTellsEveryItemChildrenFirstAndNeverReusesHandles) {
    const HTREEITEM top = Add(L"top");
    const HTREEITEM a = Add(L"a", top);
    const HTREEITEM a1 = Add(L"a1", a);
    const HTREEITEM b = Add(L"b", top);
    const HTREEITEM other = Add(L"other");
    Send(TVM_SELECTITEM, TVGN_CARET, P(a1));
    // Discards the notes of selecting a1, so that the later list holds only what the deletion
    // caused.
    TakeNotes();
    EXPECT_TRUE(Send(TVM_DELETEITEM, 0, P(top)));
    std::vector<HTREEITEM> deleted;
    std::vector<UINT> others;
    for (const TreeNote& note : TakeNotes()) {
        if (note.code == TVN_DELETEITEMW) {
            deleted.push_back(note.item);
        } else {
            others.push_back(note.code);
        }
    }
    ASSERT_EQ(deleted.size(), 4u);
    EXPECT_EQ(deleted.back(), top);
    // Compares places in the list of deletions. With the size already checked as 4, an item must
    // come earlier than the one it hangs below.
    const auto before = [&](HTREEITEM x, HTREEITEM y) {
        return std::find(deleted.begin(), deleted.end(), x) < std::find(deleted.begin(), deleted.end(), y);
    };
    EXPECT_TRUE(before(a1, a));
    EXPECT_TRUE(before(b, top));
    // The selection was deleted: it moves to the next top-level item.
    EXPECT_EQ(others, (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(Next(nullptr, TVGN_CARET), other);
    EXPECT_EQ(Send(TVM_GETCOUNT), 1);
    TVITEMW gone{};
    gone.mask = TVIF_PARAM;
    gone.hItem = a;
    // A handle kept from before the deletion must be refused, even though its item once existed.
    EXPECT_FALSE(Send(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&gone)));
    // Made right after four items went away, when a control that recycles handles would be
    // likeliest to hand one of them out again.
    const HTREEITEM fresh = Add(L"fresh");
    for (HTREEITEM old : {top, a, a1, b}) {
        EXPECT_NE(fresh, old);
    }
    EXPECT_TRUE(Send(TVM_DELETEITEM, 0, P(TVI_ROOT)));
    EXPECT_EQ(Send(TVM_GETCOUNT), 0);
}

TEST_F(TreeViewTest, HitTestNamesEachPartOfARow) {
    SetImages();
    const HTREEITEM top = Add(L"top", TVI_ROOT, TVI_LAST, INDEXTOSTATEIMAGEMASK(1));
    Add(L"child", top, TVI_LAST, INDEXTOSTATEIMAGEMASK(2));
    const HTREEITEM leaf = Add(L"leaf");
    Send(TVM_EXPAND, TVE_EXPAND, P(top));
    const int indent = static_cast<int>(Send(TVM_GETINDENT));
    const int height = static_cast<int>(Send(TVM_GETITEMHEIGHT));
    const RECT label = Label(top);
    const int mid = height / 2;
    struct Case {
        POINT pt;
        UINT flags;
        HTREEITEM item;
    };
    // A row runs from left to right: one indent per level, a state image of 16 pixels if the item
    // has one, an image of 16, then the label. So indent + 8 is the middle of top's state image
    // and indent + 24 the middle of its image. The child sits one level deeper and starts at 2 *
    // indent. The leaf has no state image, so its image begins at the indent itself.
    const Case cases[] = {
        {{indent / 2, mid}, TVHT_ONITEMBUTTON, top},
        {{indent + 8, mid}, TVHT_ONITEMSTATEICON, top},
        {{indent + 24, mid}, TVHT_ONITEMICON, top},
        {{static_cast<int>(label.left) + 3, mid}, TVHT_ONITEMLABEL, top},
        {{static_cast<int>(label.right) + 5, mid}, TVHT_ONITEMRIGHT, top},
        {{indent / 2, height + mid}, TVHT_ONITEMINDENT, Next(top, TVGN_CHILD)},
        {{2 * indent + 4, height + mid}, TVHT_ONITEMSTATEICON, Next(top, TVGN_CHILD)},
        {{indent / 2, 2 * height + mid}, TVHT_ONITEMINDENT, leaf}, // no children: no button
        {{indent + 4, 2 * height + mid}, TVHT_ONITEMICON, leaf},   // no state image: no room for one
        {{40, 3 * height + mid}, TVHT_NOWHERE, nullptr},
        {{40, -3}, TVHT_ABOVE, nullptr},
        {{400, 5}, TVHT_TORIGHT, nullptr},
    };
    for (const Case& c : cases) {
        TVHITTESTINFO hit{};
        hit.pt = c.pt;
        // The item comes back twice, as the message's result and in the structure, and both are
        // checked.
        const auto item = reinterpret_cast<HTREEITEM>(Send(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        EXPECT_EQ(hit.flags, c.flags) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(item, c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(hit.hItem, c.item) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(TreeViewTest, TypingTheStartOfANameMovesTheCaretThroughTheRowsInSight) {
    using platform::kernel::Clock;
    using platform::user::input::PumpUntilIdle;
    using platform::user::input::TypeText;
    // Type-ahead joins letters typed close together, so the test has to control the time between
    // them.
    Clock::SetManual(1'000'000);
    const HTREEITEM music = Add(L"Music");
    Add(L"mixes", music);
    const HTREEITEM maps = Add(L"maps");
    const HTREEITEM zhuk = Add(L"\x0416\x0443\x043A");
    Send(TVM_SELECTITEM, TVGN_CARET, P(music));
    SetFocus(m_tree);
    PumpUntilIdle();
    struct Step {
        const wchar_t* typed;
        HTREEITEM caret;
    };
    const Step steps[] = {
        {L"m", maps},      // a new search starts after the caret
        {L"mi", music},    // round past the last row; "mixes" lies folded away
        {L"\x0436", zhuk}, //
    };
    for (const Step& step : steps) {
        // The pause ends the previous search. Without it "m" and then "mi" would be searched as
        // "mmi".
        Clock::Advance(2000);
        TypeText(step.typed);
        PumpUntilIdle();
        EXPECT_EQ(Next(nullptr, TVGN_CARET), step.caret) << "typed " << static_cast<int>(step.typed[0]);
    }
    // TearDown leaves the clock alone, so it is given back here. An ASSERT above that ended the
    // test early would leave later tests on the manual clock.
    Clock::SetAutomatic();
}

TEST_F(TreeViewTest, KeysMoveTheCaretThroughTheRowsInSight) {
    const HTREEITEM a = Add(L"a");
    const HTREEITEM a1 = Add(L"a1", a);
    const HTREEITEM a2 = Add(L"a2", a);
    const HTREEITEM a2x = Add(L"a2x", a2);
    const HTREEITEM b = Add(L"b");
    Send(TVM_SELECTITEM, TVGN_CARET, P(a));
    struct Case {
        BYTE vk;
        HTREEITEM caret;
        bool aExpanded;
    };
    // Each key acts on the caret and folding left by the one before. Once VK_MULTIPLY has unfolded
    // a2 as well, the rows are a, a1, a2, a2x and b, which is why going up from b reaches a2x.
    const Case cases[] = {
        {VK_DOWN, b, false},     // a is folded
        {VK_UP, a, false},       //
        {VK_RIGHT, a, true},     // unfolds first
        {VK_RIGHT, a1, true},    // then goes to the first child
        {VK_DOWN, a2, true},     //
        {VK_MULTIPLY, a2, true}, // unfolds everything below
        {VK_END, b, true},       //
        {VK_UP, a2x, true},      //
        {VK_BACK, a2, true},     // up to the parent
        {VK_HOME, a, true},      //
        {VK_SUBTRACT, a, false}, //
        {VK_ADD, a, true},       //
        {VK_NEXT, b, true},      // the page holds every row
        {VK_PRIOR, a, true},     //
        {VK_LEFT, a, false},     // folds first
        {VK_LEFT, a, false},     // a top-level item has no parent to go to
    };
    for (const Case& c : cases) {
        // Sent directly to the tree, so it needs neither the focus nor a pump.
        Send(WM_KEYDOWN, c.vk);
        // The cast makes the key print as a number; a BYTE would print as a character.
        EXPECT_EQ(Next(nullptr, TVGN_CARET), c.caret) << "key " << int(c.vk);
        EXPECT_EQ(State(a, TVIS_EXPANDED) != 0, c.aExpanded) << "key " << int(c.vk);
    }
    // The caret stood on a2x along the way, so this checks that moving on also removed the
    // selection there.
    EXPECT_EQ(State(a2x, TVIS_SELECTED), 0u);
    EXPECT_EQ(State(a, TVIS_SELECTED), TVIS_SELECTED);
}

TEST_F(TreeViewTest, MouseClicksToggleSelectAndTellTheParentFirst) {
    SetImages();
    const HTREEITEM top = Add(L"top", TVI_ROOT, TVI_LAST, INDEXTOSTATEIMAGEMASK(1));
    Add(L"child", top);
    const int indent = static_cast<int>(Send(TVM_GETINDENT));
    const int mid = static_cast<int>(Send(TVM_GETITEMHEIGHT)) / 2;
    const POINT button{indent / 2, mid};
    const POINT stateIcon{indent + 8, mid};
    const POINT label{static_cast<int>(Label(top).left) + 4, mid};

    // The button only folds and unfolds: no NM_CLICK reaches the parent and the caret stays where
    // it was, here nowhere.
    Click(WM_LBUTTONDOWN, button);
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_EQ(Next(nullptr, TVGN_CARET), nullptr);

    // A click on the state image is told to the parent but selects nothing.
    Click(WM_LBUTTONDOWN, stateIcon);
    EXPECT_EQ(TakeCodes(), std::vector<UINT>{NM_CLICK});
    EXPECT_EQ(Next(nullptr, TVGN_CARET), nullptr);

    Click(WM_LBUTTONDOWN, label);
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{NM_CLICK, TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(Next(nullptr, TVGN_CARET), top);

    // The item was opened by the button click at the start, so this double click folds it.
    Click(WM_LBUTTONDBLCLK, label);
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{NM_DBLCLK, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_EQ(State(top, TVIS_EXPANDED), 0u);

    // A nonzero answer to NM_DBLCLK keeps the tree from toggling. The item stays folded and no
    // expansion codes follow.
    OnNotify([](NMHDR* hdr) { return hdr->code == NM_DBLCLK ? 1 : 0; });
    Click(WM_LBUTTONDBLCLK, label);
    EXPECT_EQ(TakeCodes(), std::vector<UINT>{NM_DBLCLK});
    EXPECT_EQ(State(top, TVIS_EXPANDED), 0u);

    OnNotify([](NMHDR* hdr) { return hdr->code == NM_RCLICK ? 1 : 0; });
    Click(WM_RBUTTONDOWN, label);
    EXPECT_EQ(TakeCodes(), std::vector<UINT>{NM_RCLICK});
}

TEST_F(TreeViewTest, EnsureVisibleUnfoldsTheAncestorsAndScrolls) {
    HTREEITEM deep = nullptr;
    // Thirty rows do not fit into 180 pixels, and "deep" lies two folded levels below row 25, so
    // the tree has to both unfold and scroll.
    for (int i = 0; i < 30; ++i) {
        const HTREEITEM top = Add(L"top" + std::to_wstring(i));
        if (i == 25) {
            deep = Add(L"deep", Add(L"middle", top));
        }
    }
    EXPECT_TRUE(Send(TVM_ENSUREVISIBLE, 0, P(deep)));
    const auto first = Next(nullptr, TVGN_FIRSTVISIBLE);
    const auto count = static_cast<int>(Send(TVM_GETVISIBLECOUNT));
    ASSERT_GT(count, 2);
    HTREEITEM last = first;
    // Steps count - 1 rows down from the first one in view to reach the last that fits. It is
    // expected to be "deep", so the tree scrolled only as far as needed.
    for (int i = 1; i < count; ++i) {
        last = Next(last, TVGN_NEXTVISIBLE);
    }
    EXPECT_EQ(last, deep);
    // The two rows above "deep" are its parent and grandparent, so both ancestors were unfolded.
    EXPECT_EQ(Next(Next(deep, TVGN_PREVIOUSVISIBLE), TVGN_PREVIOUSVISIBLE),
              Next(Next(deep, TVGN_PARENT), TVGN_PARENT));
    RECT rect{};
    std::memcpy(&rect, &deep, sizeof(deep));
    EXPECT_TRUE(Send(TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(rect.top, (count - 1) * Send(TVM_GETITEMHEIGHT));
}

// The bar shows with the paint after the rows that overflow the tree, the first fill's too: the
// client area gives it its width, and it scrolls what is there.
TEST_F(TreeViewTest, TheVerticalBarShowsOnceTheRowsOverflow) {
    const auto clientWidth = [this] {
        RECT client{};
        GetClientRect(m_tree, &client);
        return static_cast<int>(client.right - client.left);
    };
    Add(L"one");
    // The bar is decided when the tree paints, so each measurement of the width needs the paint
    // forced first.
    UpdateWindow(m_tree);
    ASSERT_EQ(clientWidth(), 240) << "a bar shows with nothing to scroll";
    for (int i = 0; i < 40; ++i)
        Add(L"row" + std::to_wstring(i));
    UpdateWindow(m_tree);
    EXPECT_NE(GetWindowLongW(m_tree, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(clientWidth(), 240 - GetSystemMetrics(SM_CXVSCROLL)) << "the bar takes no room";
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(m_tree, SB_VERT, &info));
    // One row and forty more make 41, and the range counts from 0, so its end is 40.
    EXPECT_EQ(info.nMax, 40);
    EXPECT_EQ(static_cast<int>(info.nPage), static_cast<int>(Send(TVM_GETVISIBLECOUNT)));

    Send(TVM_DELETEITEM, 0, P(TVI_ROOT));
    Add(L"alone");
    UpdateWindow(m_tree);
    EXPECT_EQ(clientWidth(), 240) << "the bar stays with nothing left to scroll";
}

// The tree fills its parent, so the parent's pixels are the tree's.
TEST_F(TreeViewTest, PaintsLinesButtonsStateImagesAndTheSelection) {
    SetImages();
    Send(TVM_SETTEXTCOLOR, 0, RGB(0, 0, 255));
    const HTREEITEM top = Add(L"Network", TVI_ROOT, TVI_LAST, INDEXTOSTATEIMAGEMASK(3));
    Add(L"WORKGROUP", top, TVI_LAST, INDEXTOSTATEIMAGEMASK(2));
    const HTREEITEM second = Add(L"ALPHA", top, TVI_LAST, INDEXTOSTATEIMAGEMASK(1));
    Add(L"share", second);
    Add(L"My Computer", TVI_ROOT, TVI_LAST, INDEXTOSTATEIMAGEMASK(1));
    Send(TVM_EXPAND, TVE_EXPAND, P(top));
    Send(TVM_SELECTITEM, TVGN_CARET, P(second));
    InvalidateRect(m_tree, nullptr, TRUE);
    UpdateWindow(m_tree);

    const int indent = static_cast<int>(Send(TVM_GETINDENT));
    const int height = static_cast<int>(Send(TVM_GETITEMHEIGHT));
    // Each call takes and releases its own device context, and reads what the last paint left on
    // the screen.
    const auto pixel = [&](int x, int y) {
        HDC dc = GetDC(m_parent);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(m_parent, dc);
        return colour;
    };
    // State images by index: 3, then 2 and 1 one level in.
    EXPECT_EQ(pixel(indent + 8, height / 2), RGB(200, 200, 0));
    EXPECT_EQ(pixel(2 * indent + 8, height + height / 2), RGB(0, 0, 200));
    EXPECT_EQ(pixel(2 * indent + 8, 2 * height + height / 2), RGB(200, 0, 0));
    EXPECT_EQ(pixel(indent + 16 + 8, height / 2), kImage);
    // The top item's button: a frame around a minus, since it is expanded.
    const int cx = indent - indent / 2; // the middle of the column before the state image
    const int cy = height / 2;
    const COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(pixel(cx - 4, cy), frame);
    EXPECT_EQ(pixel(cx + 4, cy - 4), frame);
    // The frame lies 4 pixels from the centre. Two pixels left of it is part of the minus, while
    // two pixels above it would be drawn only for a plus.
    EXPECT_EQ(pixel(cx - 2, cy), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_NE(pixel(cx, cy - 2), GetSysColor(COLOR_WINDOWTEXT)); // no bar: a minus
    // The collapsed ALPHA's button has the bar of a plus.
    EXPECT_EQ(pixel(indent + cx, 2 * height + cy - 2), GetSysColor(COLOR_WINDOWTEXT));
    // The dotted line down from the top item to "My Computer" passes the rows between.
    const COLORREF line = GetSysColor(COLOR_GRAYTEXT);
    const int y = height + 1;
    // Dots are drawn where x + y is even, so of two pixels one above the other exactly one is set.
    // With cx = 10 and y = 17 the sum is odd, so the dot is expected at 18 and the gap at 17.
    const bool onGrid = ((cx + y) & 1) == 0;
    EXPECT_EQ(pixel(cx, onGrid ? y : y + 1), line);
    EXPECT_NE(pixel(cx, onGrid ? y + 1 : y), line);
    // The selected label in the highlight colour (the tree has no focus, but shows it always).
    const RECT label = Label(second);
    // Without the focus a selection that is still shown takes the button face colour and not
    // COLOR_HIGHLIGHT.
    EXPECT_EQ(pixel(label.left + 1, label.top + 1), GetSysColor(COLOR_BTNFACE));
    // Other labels draw in the text colour on the window's.
    EXPECT_EQ(pixel(Label(top).left + 1, 1), GetSysColor(COLOR_WINDOW));

    // Follows the running program's real path and climbs from its folder two levels up, so a
    // program at build/a/b/test writes the picture to build.
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    // Nothing compares the picture; the test only requires that it can be written.
    ASSERT_TRUE(platform::display::SaveWindowPng(m_parent, (build / "treeview.png").string(), &error))
        << error;
}

} // namespace

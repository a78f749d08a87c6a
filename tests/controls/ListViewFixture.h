/*
 * Sets up the parent and gives tests short calls to build a list view, fill it and read it back by
 * message. Notifications arrive at a static window procedure, which finds the fixture through a
 * static pointer, records a note and then returns what the test's handler answers. Tests read the
 * notes by taking them, which leaves the record empty for the next step. MakeList has to come
 * before the column and row helpers, as they send to the list it creates.
 */
#pragma once
// A visible top-level parent with one report-view list view filling it. The parent writes down
// every notification it gets and lets a test answer them.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace controlstest {

struct Note {
    UINT code;
    // Stays -1 for notifications whose structure is not read for an item.
    int item = -1;
    int subItem = 0;
    UINT newState = 0;
    UINT oldState = 0;
    UINT changed = 0;
    int countThen = 0; // the list's row count while the parent handled it
};

class ListViewFixture : public ::testing::Test {
public:
    static constexpr int kListId = 7;
    static constexpr RECT kBounds{0, 0, 400, 240};

protected:
    void SetUp() override {
        s_current = this;
        InitCommonControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ListViewFixture::ParentProc;
        wc.lpszClassName = L"ListViewTestParent";
        RegisterClassW(&wc);
        m_parent =
            CreateWindowExW(0, L"ListViewTestParent", L"", WS_POPUP | WS_VISIBLE, kBounds.left, kBounds.top,
                            kBounds.right, kBounds.bottom, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override {
        // Notifications sent during destruction still reach the fixture and the test's handler.
        // The test body has ended by then, so a handler must not refer to its local variables.
        DestroyWindow(m_parent);
        s_current = nullptr;
        MSG msg;
        // Messages left over are dropped without being dispatched, so the next test starts with an
        // empty queue.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    HWND MakeList(DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS, DWORD exStyle = 0) {
        m_list = CreateWindowExW(exStyle, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | style, 0, 0,
                                 kBounds.right, kBounds.bottom, m_parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
        EXPECT_NE(m_list, nullptr);
        return m_list;
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_list, message, wParam, lParam);
    }

    void AddColumn(LPCWSTR heading, int width) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        // The same structure serves reading and writing, so its text pointer is not const;
        // inserting a column does not write through it. The same goes for the item texts below.
        column.pszText = const_cast<LPWSTR>(heading);
        column.cx = width;
        Send(LVM_INSERTCOLUMNW, ColumnCount(), reinterpret_cast<LPARAM>(&column));
    }
    int ColumnCount() const {
        // The list view has no message for its column count, so the header control is asked.
        return static_cast<int>(
            SendMessageW(reinterpret_cast<HWND>(Send(LVM_GETHEADER)), HDM_GETITEMCOUNT, 0, 0));
    }

    int AddRow(const std::wstring& text, LPARAM data = 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        // The current count as index puts the row at the end. In a list with a sorting style the
        // row may land elsewhere, so use the returned index.
        item.iItem = static_cast<int>(Send(LVM_GETITEMCOUNT));
        item.pszText = const_cast<LPWSTR>(text.c_str());
        item.lParam = data;
        return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    void SetText(int row, int subItem, const std::wstring& text) {
        LVITEMW item{};
        item.iSubItem = subItem;
        item.pszText = const_cast<LPWSTR>(text.c_str());
        Send(LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    }
    std::wstring Text(int row, int subItem = 0) const {
        // Longer text is cut to 255 characters and a terminator. The zeroed buffer gives an empty
        // string if nothing is written.
        wchar_t buffer[256] = {};
        LVITEMW item{};
        item.iSubItem = subItem;
        item.pszText = buffer;
        item.cchTextMax = 256;
        Send(LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    // Bits outside the mask keep their value, and row -1 applies the change to all rows.
    void SetState(int row, UINT state, UINT mask) {
        LVITEMW item{};
        item.state = state;
        item.stateMask = mask;
        Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    // The rows whose state has all the bits, top to bottom.
    std::vector<int> RowsWith(UINT state) const {
        std::vector<int> rows;
        for (int row = 0; row < Send(LVM_GETITEMCOUNT); ++row) {
            // The state doubles as the mask, so other bits do not disturb the comparison. Asked
            // for selected and focused together, a row that is just selected is left out.
            if (Send(LVM_GETITEMSTATE, row, state) == state) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    // What the parent answers; unset handlers answer 0.
    void OnNotify(std::function<LRESULT(NMHDR*)> handler) { m_onNotify = std::move(handler); }
    std::vector<Note> TakeNotes() { return std::exchange(m_notes, {}); }
    // Only the codes, leaving out the listed ones (painting, focus) that tests are not about.
    std::vector<UINT> TakeCodes(std::vector<UINT> ignored = {NM_CUSTOMDRAW, NM_SETFOCUS, NM_KILLFOCUS}) {
        std::vector<UINT> codes;
        // Taking the notes empties the record, so the ignored ones are gone as well.
        for (const Note& note : TakeNotes()) {
            if (std::find(ignored.begin(), ignored.end(), note.code) == ignored.end()) {
                codes.push_back(note.code);
            }
        }
        return codes;
    }

    HWND m_parent = nullptr;
    HWND m_list = nullptr;

private:
    static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        ListViewFixture* self = s_current;
        if (message != WM_NOTIFY || self == nullptr) {
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        Note note{hdr->code};
        // Asked while the list is still inside its notification, which shows whether a row being
        // inserted or deleted is counted at that moment. The handle is still null while the list
        // is being created, hence the zero.
        note.countThen = self->m_list != nullptr ? static_cast<int>(self->Send(LVM_GETITEMCOUNT)) : 0;
        // Only these carry an NMLISTVIEW (or, for the clicks from the list, an NMITEMACTIVATE).
        const UINT withItem[] = {LVN_ITEMCHANGING,   LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM,
                                 LVN_DELETEALLITEMS, LVN_COLUMNCLICK, LVN_BEGINDRAG,  LVN_BEGINRDRAG};
        // The header can send click codes too, and those do not carry this structure, so the
        // sender is checked before the cast. The fields read below lie at the same place in
        // NMITEMACTIVATE and NMLISTVIEW.
        const bool click = hdr->hwndFrom == self->m_list &&
                           (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK);
        if (click || std::find(std::begin(withItem), std::end(withItem), hdr->code) != std::end(withItem)) {
            const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
            note.item = nm->iItem;
            note.subItem = nm->iSubItem;
            note.newState = nm->uNewState;
            note.oldState = nm->uOldState;
            note.changed = nm->uChanged;
        }
        // These carry the row inside a nested item structure, so they need a cast of their own.
        if (hdr->code == LVN_GETDISPINFOW || hdr->code == LVN_ENDLABELEDITW ||
            hdr->code == LVN_BEGINLABELEDITW) {
            const auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
            note.item = info->item.iItem;
            note.subItem = info->item.iSubItem;
        }
        // Stored before the handler runs, so notifications the handler causes come after the one
        // it is answering.
        self->m_notes.push_back(note);
        return self->m_onNotify ? self->m_onNotify(hdr) : 0;
    }

    static inline ListViewFixture* s_current = nullptr;
    std::vector<Note> m_notes;
    std::function<LRESULT(NMHDR*)> m_onNotify;
};

} // namespace controlstest

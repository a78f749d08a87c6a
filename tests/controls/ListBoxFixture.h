/*
 * Registers a parent window class, creates the parent, and lets a test add controls to it and send
 * them messages. What a control sends back reaches the static window procedure, which finds the
 * running fixture through a static pointer and appends a note to its list. Tests compare that list
 * directly or pull the codes of one message kind out of it, which empties it. One fixture can be
 * live at a time, and any measuring or comparing callback has to be in place before the control
 * that will ask for it.
 */
#pragma once
// A visible top-level parent for list and combo boxes. It writes down every notification, owner
// drawing and measuring request it gets, in order, and answers them the way a test asks.

#include "platform/controls/BasicControls.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace controlstest {

// Everything but the message defaults to zero, so an expected note can be written as short as
// {WM_COMPAREITEM} and still compare equal on all four fields.
struct ListNote {
    UINT message;    // WM_COMMAND, WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM
    UINT code = 0;   // the notification code, or the item for the owner-draw messages
    // For WM_DELETEITEM it holds the item's data instead, narrowed to UINT.
    UINT detail = 0; // the draw action
    UINT state = 0;  // the draw state
    bool operator==(const ListNote&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListNote; without it a failed comparison would not show the fields by name.
inline void PrintTo(const ListNote& n, std::ostream* os) {
    *os << "{msg " << n.message << " code " << n.code << " detail " << n.detail << " state " << n.state
        << "}";
}

class ListBoxFixture : public ::testing::Test {
public:
    static constexpr int kId = 9;
    // Right and bottom are passed as width and height, which holds as long as left and top are
    // zero.
    static constexpr RECT kBounds{0, 0, 300, 200};

protected:
    void SetUp() override {
        s_current = this;
        platform::controls::RegisterBasicControls();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ListBoxFixture::ParentProc;
        wc.lpszClassName = L"ListBoxTestParent";
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        // The result is not checked: in a later test of the same process the name is already
        // taken, and the class registered first has the same procedure.
        RegisterClassW(&wc);
        m_parent =
            CreateWindowExW(0, L"ListBoxTestParent", L"", WS_POPUP | WS_VISIBLE, kBounds.left, kBounds.top,
                            kBounds.right, kBounds.bottom, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override {
        // The pointer is cleared after the window is gone, so that notes sent while the children
        // are destroyed still reach this fixture. The pump then empties the queue before the next
        // test.
        DestroyWindow(m_parent);
        s_current = nullptr;
        platform::user::input::PumpUntilIdle();
    }

    // Later Send calls go to the control made last; an earlier one lives on under the parent, so
    // keep its handle if it is still needed. The check is an EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    HWND Make(LPCWSTR cls, DWORD style, int height = 120, int x = 10, int y = 10, int width = 150) {
        // For a child window the menu argument carries the control's id, widened to pointer size
        // first.
        m_control = CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, m_parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
        EXPECT_NE(m_control, nullptr);
        return m_control;
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_control, message, wParam, lParam);
    }
    LRESULT SendText(UINT message, WPARAM wParam, const wchar_t* text) const {
        return Send(message, wParam, reinterpret_cast<LPARAM>(text));
    }
    void AddAll(UINT message, std::initializer_list<const wchar_t*> texts) const {
        for (const wchar_t* t : texts) {
            SendText(message, 0, t);
        }
    }

    // Only the notifications of the given kind, and forgets them all.
    std::vector<UINT> Codes(UINT message = WM_COMMAND) {
        std::vector<UINT> codes;
        for (const ListNote& n : m_notes) {
            if (n.message == message) {
                codes.push_back(n.code);
            }
        }
        // Notes of other kinds are lost too, so a test that needs two kinds from the same steps
        // has to filter m_notes itself.
        m_notes.clear();
        return codes;
    }

    // A point in the middle of a control's client rectangle, in screen coordinates.
    static POINT Screen(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        return client;
    }

    // Takes no window: the key goes wherever the focus is, so call SetFocus first. The modifiers
    // stay down around the typed key, and the pump lets the input be handled before the caller
    // checks anything.
    static void Key(BYTE vk, std::initializer_list<BYTE> modifiers = {}) {
        using namespace platform::user::input;
        for (BYTE m : modifiers) {
            PressKey(m);
        }
        TypeKey(vk);
        for (BYTE m : modifiers) {
            ReleaseKey(m);
        }
        PumpUntilIdle();
    }

    HWND m_parent = nullptr;
    HWND m_control = nullptr;
    std::vector<ListNote> m_notes;
    std::function<void(MEASUREITEMSTRUCT&)> m_measure;
    std::function<int(const COMPAREITEMSTRUCT&)> m_compare;

private:
    static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        ListBoxFixture* self = s_current;
        if (self == nullptr) {
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        switch (message) {
        case WM_COMMAND:
            // Control notifications carry the control's handle in lParam; menu and accelerator
            // commands have null there and leave no note.
            if (reinterpret_cast<HWND>(lParam) != nullptr) {
                self->m_notes.push_back({message, HIWORD(wParam)});
            }
            return 0;
        case WM_DRAWITEM: {
            const auto& dis = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            self->m_notes.push_back({message, dis.itemID, dis.itemAction, dis.itemState});
            return TRUE;
        }
        case WM_MEASUREITEM: {
            auto& mis = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            self->m_notes.push_back({message, mis.itemID});
            // Without a callback the structure goes back with the height the control put in it.
            if (self->m_measure) {
                self->m_measure(mis);
            }
            return TRUE;
        }
        case WM_COMPAREITEM: {
            const auto& cis = *reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
            self->m_notes.push_back({message});
            // Without a callback any two items count as equal.
            return self->m_compare ? self->m_compare(cis) : 0;
        }
        case WM_DELETEITEM: {
            const auto& dis = *reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
            self->m_notes.push_back({message, dis.itemID, static_cast<UINT>(dis.itemData)});
            return TRUE;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }
    // A window procedure has no this pointer, so the fixture is reached through here; when it is
    // null, messages get default handling.
    static inline ListBoxFixture* s_current = nullptr;
};

} // namespace controlstest

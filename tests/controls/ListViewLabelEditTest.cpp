// Editing a row's label in place, in a child edit control.

#include "tests/controls/ListViewFixture.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ListViewBatch.h"

#include <optional>
#include <utility>

namespace controlstest {
namespace {

using platform::user::input::PumpUntilIdle;
using platform::user::input::TypeKey;

// Drives the editing of a row's label through the messages a parent would send, then checks what
// the parent was told and what the row holds. SetUp builds a report list with one row and a notify
// handler that records the begin and end notifications and answers them from m_refuse and
// m_accept, so a test sets those before it sends LVM_EDITLABELW. Keys are typed first and messages
// pumped afterwards; only then are m_ended and the row's text read. Tests that edit in a loop
// empty m_ended before each round, so that an earlier result can't pass for the new one.
class ListViewLabelEditTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        platform::controls::RegisterBasicControls();
        MakeList(LVS_REPORT | LVS_EDITLABELS);
        AddColumn(L"Name", 150);
        AddRow(L"old name");
        OnNotify([this](NMHDR* hdr) -> LRESULT {
            // The cast is made for every notification, but info is read only in the two branches
            // whose codes carry an NMLVDISPINFOW.
            const auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
            if (hdr->code == LVN_BEGINLABELEDITW) {
                m_begunWith = info->item.pszText;
                return m_refuse;
            }
            if (hdr->code == LVN_ENDLABELEDITW) {
                // A null text is how the list reports a cancelled edit. It is stored as a marker,
                // so an empty m_ended can only mean that no end notification came.
                m_ended = info->item.pszText != nullptr ? std::optional<std::wstring>(info->item.pszText)
                                                        : std::optional<std::wstring>(L"(cancelled)");
                return m_accept;
            }
            return FALSE;
        });
    }
    HWND Edit() const { return reinterpret_cast<HWND>(Send(LVM_GETEDITCONTROL)); }

    LRESULT m_refuse = FALSE;
    LRESULT m_accept = FALSE;
    std::wstring m_begunWith;
    std::optional<std::wstring> m_ended;
};

TEST_F(ListViewLabelEditTest, TheParentMayRefuseToStart) {
    m_refuse = TRUE;
    EXPECT_EQ(Send(LVM_EDITLABELW, 0), 0);
    EXPECT_EQ(m_begunWith, L"old name");
    EXPECT_EQ(Edit(), nullptr);
}

// The cases share one row and depend on their order: "old name" survives the refused Enter, the
// accepted Enter makes it "new name", Escape leaves that, and the focus loss turns it into
// "edited".
TEST_F(ListViewLabelEditTest, EnterEscapeAndFocusLossEndTheEdit) {
    enum class End { Enter, Escape, FocusLoss };
    struct Case {
        End end;
        LRESULT accept;
        const wchar_t* told;
        const wchar_t* after;
    };
    const Case cases[] = {
        {End::Enter, FALSE, L"new name", L"old name"}, // the parent did not take it
        {End::Enter, TRUE, L"new name", L"new name"},
        {End::Escape, TRUE, L"(cancelled)", L"new name"},
        {End::FocusLoss, TRUE, L"edited", L"edited"},
    };
    for (const Case& c : cases) {
        const std::wstring before = Text(0);
        m_accept = c.accept;
        m_ended.reset();
        const auto edit = reinterpret_cast<HWND>(Send(LVM_EDITLABELW, 0));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(Edit(), edit);
        EXPECT_EQ(GetParent(edit), m_list);
        // TypeKey names no window, so the keys below depend on the edit having the focus.
        EXPECT_EQ(GetFocus(), edit);
        wchar_t shown[64] = {};
        GetWindowTextW(edit, shown, 64);
        EXPECT_EQ(shown, before);
        SetWindowTextW(edit, c.end == End::FocusLoss ? L"edited" : L"new name");
        switch (c.end) {
        case End::Enter:
            TypeKey(VK_RETURN);
            break;
        case End::Escape:
            TypeKey(VK_ESCAPE);
            break;
        case End::FocusLoss:
            // Leaving the edit commits its text just as Enter does; it does not cancel.
            SetFocus(m_parent);
            break;
        }
        PumpUntilIdle();
        ASSERT_TRUE(m_ended.has_value());
        EXPECT_EQ(*m_ended, c.told);
        EXPECT_EQ(Text(0), c.after);
        EXPECT_FALSE(IsWindow(edit));
        EXPECT_EQ(Edit(), nullptr);
    }
}

// A name far wider than the label's room is typed whole: the edit took only what it could show
// (a renamed file's 120-character name cut to 43 without a word).
TEST_F(ListViewLabelEditTest, ANameWiderThanTheLabelIsTypedWhole) {
    m_accept = TRUE;
    const std::wstring name = std::wstring(120, L'n') + L".txt";
    const auto edit = reinterpret_cast<HWND>(Send(LVM_EDITLABELW, 0));
    ASSERT_NE(edit, nullptr);
    // Selects "old name" so that typing replaces it. The text is typed and not set with
    // SetWindowTextW, because an edit's length limit holds for typed input only.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    platform::user::input::TypeText(name.c_str());
    TypeKey(VK_RETURN);
    PumpUntilIdle();
    ASSERT_TRUE(m_ended.has_value());
    EXPECT_EQ(*m_ended, name);
}

TEST_F(ListViewLabelEditTest, RowsInsertedAboveWhileEditingLeaveTheEditWithItsRow) {
    m_accept = TRUE;
    const auto edit = reinterpret_cast<HWND>(Send(LVM_EDITLABELW, 0));
    ASSERT_NE(edit, nullptr);
    // Rows a search finds meanwhile: one on its own, then a batch, both above the edited row.
    AddRow(L"first found");
    // iItem stays zero, so this row goes in at the top and pushes the edited row from 0 to 1.
    LVITEMW above{};
    above.mask = LVIF_TEXT;
    above.pszText = const_cast<LPWSTR>(L"above");
    Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&above));
    // The explicit length keeps the inner NULs: two texts of seven characters, each with its NUL,
    // make 16. Without it the string would end after "batch 1".
    const std::wstring texts(L"batch 1\0batch 2\0", 16);
    LVROWSW batch{};
    batch.mask = LVIF_TEXT;
    batch.cRows = 2;
    batch.cSubItems = 1;
    batch.pszTexts = texts.c_str();
    Send(LVM_INSERTROWSW, 0, reinterpret_cast<LPARAM>(&batch));
    SetWindowTextW(edit, L"renamed");
    TypeKey(VK_RETURN);
    PumpUntilIdle();
    ASSERT_TRUE(m_ended.has_value());
    EXPECT_EQ(*m_ended, L"renamed");
    // The edited row went from 0 to 1 with the single insert and to 3 with the batch of two, so
    // the new name must follow the row and not the index the edit began with.
    EXPECT_EQ(Text(3), L"renamed") << "the edited row, three rows further down";
    EXPECT_EQ(Text(0) + L"|" + Text(1) + L"|" + Text(2) + L"|" + Text(4),
              L"batch 1|batch 2|above|first found");
}

TEST_F(ListViewLabelEditTest, EnterAndEscapeEndTheEditAlsoInsideADialogsKeyboardHandling) {
    // A form or dialog hands its keys to IsDialogMessage first, which would take Enter and Escape
    // for its default and cancel buttons unless the edit asks for them.
    m_accept = TRUE;
    for (const auto& [key, told] : {std::pair{VK_RETURN, L"typed"}, std::pair{VK_ESCAPE, L"(cancelled)"}}) {
        m_ended.reset();
        const auto edit = reinterpret_cast<HWND>(Send(LVM_EDITLABELW, 0));
        ASSERT_NE(edit, nullptr);
        EXPECT_NE(SendMessageW(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
        SetWindowTextW(edit, L"typed");
        TypeKey(static_cast<BYTE>(key));
        MSG msg;
        // Stands in for PumpUntilIdle so that IsDialogMessageW sees each message first. What it
        // handles it has already dispatched, so only the rest is dispatched here.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageW(m_parent, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        ASSERT_TRUE(m_ended.has_value()) << key;
        EXPECT_EQ(*m_ended, told);
        EXPECT_FALSE(IsWindow(edit));
    }
}

} // namespace
} // namespace controlstest

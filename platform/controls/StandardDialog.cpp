/*
 * Builds dialog templates in memory and ties the dialogs made from them to a C++ object.
 * StandardDialogTemplate writes the header and then the items through TemplateWriter, and RunModal
 * or CreateModeless passes the bytes on with the object's address as the creation parameter. Proc
 * stores that address at WM_INITDIALOG and from then on forwards messages to Handle.
 */
#include "platform/controls/StandardDialog.h"

#include "platform/base/TextCodec.h"
#include "platform/controls/BasicControls.h"
#include "platform/user/Dialog.h"

namespace platform::controls {
namespace {

// Appends fields byte by byte, low byte first, so no struct padding can slip in: DWord(0x12345678)
// gives 78 56 34 12.
class TemplateWriter {
public:
    void Word(WORD value) {
        m_bytes.push_back(static_cast<BYTE>(value));
        m_bytes.push_back(static_cast<BYTE>(value >> 8));
    }
    void DWord(DWORD value) {
        Word(static_cast<WORD>(value));
        Word(static_cast<WORD>(value >> 16));
    }
    // A null text is written as an empty one, a single zero word.
    void Text(const wchar_t* text) {
        for (const char16_t unit : text::WideToUtf16(text != nullptr ? text : L"")) {
            Word(static_cast<WORD>(unit));
        }
        Word(0);
    }
    // Counts from the start of the buffer: 30 bytes are padded to 32, and 32 stay as they are.
    void AlignDWord() {
        while (m_bytes.size() % 4 != 0) {
            m_bytes.push_back(0);
        }
    }
    std::vector<BYTE> Take() { return std::move(m_bytes); }

private:
    std::vector<BYTE> m_bytes;
};

} // namespace

std::vector<BYTE> StandardDialogTemplate(const wchar_t* caption, short cx, short cy,
                                         std::span<const DialogControl> controls) {
    TemplateWriter out;
    // DS_SETFONT makes the dialog manager expect a point size and face name after the caption; the
    // flag and those two fields must stay together.
    out.DWord(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT);
    out.DWord(0);
    out.Word(static_cast<WORD>(controls.size()));
    for (const short value : {short{0}, short{0}, cx, cy}) {
        out.Word(static_cast<WORD>(value));
    }
    out.Word(0); // no menu
    out.Word(0); // the dialog class
    out.Text(caption);
    out.Word(8);
    out.Text(L"MS Shell Dlg");
    for (const DialogControl& control : controls) {
        // Items must start on a DWORD boundary, and the texts before them can end anywhere.
        out.AlignDWord();
        out.DWord(control.style | WS_CHILD | WS_VISIBLE);
        out.DWord(control.exStyle);
        for (const short value : {control.x, control.y, control.cx, control.cy}) {
            out.Word(static_cast<WORD>(value));
        }
        out.Word(control.id);
        out.Text(control.className);
        out.Text(control.text);
        out.Word(0); // no creation data
    }
    return out.Take();
}

INT_PTR StandardDialog::RunModal(const std::vector<BYTE>& dialogTemplate, HWND owner) {
    RegisterBasicControls();
    return DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), owner,
                                   &StandardDialog::Proc, reinterpret_cast<LPARAM>(this));
}

// The call returns while the dialog is still open, so this object must outlive the window, which
// holds its bare address.
HWND StandardDialog::CreateModeless(const std::vector<BYTE>& dialogTemplate, HWND owner) {
    RegisterBasicControls();
    return CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
                                      owner, &StandardDialog::Proc, reinterpret_cast<LPARAM>(this));
}

INT_PTR StandardDialog::Proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
        reinterpret_cast<StandardDialog*>(lParam)->m_hwnd = hDlg;
    }
    // Messages such as WM_SETFONT come before WM_INITDIALOG, find no object yet and get FALSE.
    auto* dialog = reinterpret_cast<StandardDialog*>(GetWindowLongPtrW(hDlg, DWLP_USER));
    return dialog != nullptr ? dialog->Handle(message, wParam, lParam) : FALSE;
}

} // namespace platform::controls

#pragma once
// CQXVPUserTool: an external program (or document) the user put on a menu: its menu text, the
// command, its arguments and the folder it starts in, under a command id of the user-tools manager's
// range. Its icon follows its command: the desktop's icon of the file, found along PATH when the
// command is a bare name, or the shared user-tool icon (resource 16931) when there is none.
//
// Stored, in this order, as archive strings: the menu text, the command, the arguments and the
// initial folder, then the 32-bit command id. User-interface thread only.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/gdi/Image.h"

class CDC;

class CQXVPUserTool : public CObject {
    DECLARE_SERIAL(CQXVPUserTool)
public:
    CQXVPUserTool() = default;
    ~CQXVPUserTool() override;
    CQXVPUserTool(const CQXVPUserTool&) = delete;
    CQXVPUserTool& operator=(const CQXVPUserTool&) = delete;

    void Serialize(CArchive& ar) override;
    // Starts the command with the arguments in the initial folder; FALSE when there is no command or
    // it could not start.
    virtual BOOL Invoke();
    // The icon centred in the rectangle (never left of or above its corner), at the small-icon size.
    void DrawToolIcon(CDC* pDC, const CRect& rectImage);
    // The icon on the button face, small-icon sized, put on the clipboard for the main window;
    // FALSE, with the failure told, when it could not be.
    BOOL CopyIconToClipboard();

    // A new command brings its icon along; the new icon.
    HICON SetCommand(LPCTSTR lpszCmd);
    const CString& GetCommand() const { return m_strCommand; }
    UINT GetCommandId() const { return m_uiCmdId; }
    HICON GetIcon() const { return m_hIcon; }

    CString m_strLabel;
    CString m_strArguments;
    CString m_strInitialDirectory;

protected:
    virtual HICON LoadToolIcon();
    virtual HICON GetDefaultToolIcon();
    virtual void DestroyToolIcon();

    UINT m_uiCmdId = 0;
    CString m_strCommand;
    HICON m_hIcon = nullptr;

    friend class CQXVPUserToolsManager;
};

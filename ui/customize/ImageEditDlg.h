#pragma once
// CQXVPImageEditDlg: "Edit Button Image", where the user paints one toolbar image pixel by pixel.
// The bitmap shows magnified in the paint area and at its real size in the preview; the tool
// palette picks the tool and offers copy, paste and clear. The dialog works on the caller's bitmap
// in place: the caller keeps or drops the result by the answer.
//
// Sources: ImageEditDlg.cpp (the dialog, its tools and preview), ImageEditDlgClipboard.cpp (copy and
// paste). User-interface thread only.

#include "platform/afx/Static.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Palette.h"
#include "ui/controls/ColorBar.h"
#include "ui/controls/Dialog.h"
#include "ui/customize/ImageEditorPaletteBar.h"
#include "ui/customize/ImagePaintArea.h"

class CCmdUI;

class CQXVPImageEditDlg : public CQXVPDialog {
    DECLARE_DYNAMIC(CQXVPImageEditDlg)
public:
    static constexpr UINT IDD = 16133;

    // nBitsPerPixel -1 takes the bitmap's own depth.
    CQXVPImageEditDlg(CBitmap* pBitmap, CWnd* pParent = nullptr, int nBitsPerPixel = -1);
    ~CQXVPImageEditDlg() override;

    // The paint area found the colour with the pick tool: it becomes the paint colour and the
    // pencil the tool again.
    void ColourPicked(COLORREF color);

    // Draws the bitmap centred on a button-face image of the edited size, light grey left out and
    // the parts beyond the image cut off.
    static void PasteCentred(CBitmap& bitmapDest, CSize sizeDest, HBITMAP hbmpSource);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    void OnToolCommand(UINT nID);
    void OnUpdateToolCommand(CCmdUI* pCmdUI);
    void OnToolCopy();
    void OnToolPaste();
    void OnUpdateToolPaste(CCmdUI* pCmdUI);
    void OnToolClear();
    void OnColor();

    DECLARE_MESSAGE_MAP()

public:
    // The template's controls, the palette, its commands and the editor's messages.
    static constexpr UINT kIdcColorPicker = 16516;
    static constexpr UINT kIdcPaletteBar = 16533;
    static constexpr UINT kIdcPreview = 16519;
    static constexpr UINT kIdcDrawArea = 16513;
    static constexpr UINT kIdrPaletteBar = 16138;
    static constexpr UINT kIdbPaletteBarHot = 16139;
    static constexpr UINT kIdPaletteBar = 59392;
    static constexpr UINT kIdToolFill = 16901;
    static constexpr UINT kIdToolEllipse = 16906;
    static constexpr UINT kIdToolCopy = 16907;
    static constexpr UINT kIdToolPaste = 16908;
    static constexpr UINT kIdToolClear = 16909;
    static constexpr UINT kIdsCantPasteImage = 16004;
    static constexpr UINT kIdsInternalError = 16008;
    static constexpr UINT kIdsCantCopyImage = 16010;
    static constexpr COLORREF kPasteTransparent = RGB(192, 192, 192);

protected:
    CStatic m_wndColorPickerLocation;
    CStatic m_wndPaletteBarLocation;
    CStatic m_wndPreview;
    CImagePaintArea m_wndLargeDrawArea;
    CBitmap* m_pBitmap;
    CSize m_sizeImage{0, 0};
    int m_nBitsPerPixel;
    CRect m_rectPreviewImage;
    CRect m_rectPreviewFrame;
    CImageEditorPaletteBar m_wndPaletteBar;
    CQXVPColorBar m_wndColorBar;
    // The 16 colours a screen of few colours shows for certain.
    CPalette m_palSys;

private:
    void CreatePaletteBar();
    void CreateColorBar();
    void RedrawImage();
};

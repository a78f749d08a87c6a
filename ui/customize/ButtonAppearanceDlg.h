#pragma once
// CButtonAppearanceDlg: "Button Appearance", where the user chooses how one toolbar or menu button
// looks while the bars are customized: image, text or both, the command's default image or one of
// the user images (new ones drawn and old ones edited in the image editor), and the text. OK changes
// the button; the part of its text after a tab (a shortcut) is kept as it was.
//
// The toolbars open it through CQXVPButtonAppearanceRunner, whose runner this source installs as
// the program starts. User-interface thread only.

#include "platform/afx/Dialog.h"
#include "platform/base/String.h"
#include "ui/customize/ButtonsList.h"

#include <memory>
#include <vector>

class CQXVPToolBar;
class CQXVPToolBarImages;
class CQXVPToolbarButton;
class CQXVPUserTool;

class CButtonAppearanceDlg : public CDialog {
    DECLARE_DYNAMIC(CButtonAppearanceDlg)
public:
    static constexpr UINT IDD = 16132;

    // pImages: the user images (null: none); iStartImage: the first of them shown; bMenuMode: the
    // button is a menu item.
    CButtonAppearanceDlg(CQXVPToolbarButton* pButton, CQXVPToolBarImages* pImages, CWnd* pParent,
                         int iStartImage, BOOL bMenuMode);
    ~CButtonAppearanceDlg() override;

    // The toolbars' runner of the dialog: the button of the bar with the bar's user images; TRUE on OK.
    static BOOL Run(CQXVPToolbarButton* pButton, CQXVPToolBar* pToolBar, BOOL bMenuMode);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnImageOnly();
    void OnTextOnly();
    void OnImageAndText();
    void OnUserImage();
    void OnDefaultImage();
    void OnImageList();
    void OnAddImage();
    void OnEditImage();
    void OnPaint();
    void DrawLockedButton(CDC& dc);

    DECLARE_MESSAGE_MAP()

public:
    // The template's controls and the dialog's messages.
    static constexpr UINT kIdcButtonText = 16500;
    static constexpr UINT kIdcImageOnly = 16505;
    static constexpr UINT kIdcTextOnly = 16506;
    static constexpr UINT kIdcImageAndText = 16507;
    static constexpr UINT kIdcImageList = 16508;
    static constexpr UINT kIdcAddImage = 16509;
    static constexpr UINT kIdcEditImage = 16510;
    static constexpr UINT kIdcUserImage = 16529;
    static constexpr UINT kIdcDefaultImage = 16530;
    static constexpr UINT kIdcDefaultImageArea = 16531;
    static constexpr UINT kIdcDescription = 16603;
    static constexpr UINT kIdsSelectImage = 16001;
    static constexpr UINT kIdsEnterText = 16002;
    static constexpr UINT kIdsCantCreateImage = 16003;
    static constexpr UINT kIdsInternalError = 16008;

protected:
    CButtonsList m_wndButtonList;
    CString m_strButtonText;
    CString m_strButtonDescr;
    CQXVPToolbarButton* m_pButton;
    CQXVPToolBarImages* m_pImages;
    int m_iStartImage;
    std::vector<std::unique_ptr<CQXVPToolbarButton>> m_Buttons;
    int m_iSelImage = -1;
    BOOL m_bImage;
    BOOL m_bText;
    BOOL m_bMenuMode;
    BOOL m_bUserButton = FALSE;
    CRect m_rectDefaultImage;
    CString m_strAccel;
    // The tool the button's command starts, when it starts one: its icon is the button's own image.
    CQXVPUserTool* m_pUserTool = nullptr;

private:
    void FillImageGrid();
    void UpdateControls();
    // The command has an image of its own among the toolbars' images.
    BOOL HasDefaultImage() const;
    // Lets the image editor change the bitmap; TRUE on OK.
    BOOL EditBitmap(CBitmap& bitmap);
    // A bitmap of the images' size over the background, with the image drawn on it (none for -1);
    // FALSE when it could not be made.
    BOOL MakeImageBitmap(CBitmap& bitmap, COLORREF clrBackground, int iImage);
    void ShowError(UINT uiStringID);
    void EnableControl(UINT nID, BOOL bEnable);
    BOOL IsChecked(UINT nID) const;
};

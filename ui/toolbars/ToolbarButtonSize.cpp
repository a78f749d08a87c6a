// How much room a button takes in its bar.

#include "platform/gdi/DC.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ToolbarButton.h"

namespace {

// Stands in for a doubled ampersand while single ones are taken out.
constexpr wchar_t kAmpersandPlaceholder[] = L"\x01\x01";

} // namespace

CString CQXVPToolbarButton::TextWithoutMnemonics(const CString& strText) {
    CString strPlain = strText;
    strPlain.Replace(L"&&", kAmpersandPlaceholder);
    strPlain.Remove(L'&');
    strPlain.Replace(kAmpersandPlaceholder, L"&");
    return strPlain;
}

SIZE CQXVPToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    if (!m_bVisible)
        return CSize(0, 0);
    if (m_nStyle & TBBS_SEPARATOR) {
        const int iWidth = m_iImage < 1 ? 8 : m_iImage;
        return bHorz ? CSize(iWidth, sizeDefault.cy) : CSize(sizeDefault.cx, 8);
    }

    CSize size = sizeDefault;
    if (!HasImage()) {
        // Without an image only the look's extra border is left of the image part.
        const CSize sizeExtra = m_bExtraSize ? VisualManagerInstance()->GetButtonExtraBorder() : CSize(0, 0);
        if (bHorz)
            size.cx = sizeExtra.cx;
        else
            size.cy = sizeExtra.cy;
    }

    m_sizeText = CSize(0, 0);
    if (m_strText.IsEmpty())
        return size;
    if (m_bTextBelow && bHorz) {
        CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
        const UINT uiFormat = DT_CALCRECT | DT_CENTER | (m_bWrapText ? DT_WORDBREAK : 0);
        pDC->DrawText(m_strText, rectText, uiFormat);
        m_sizeText = CSize(rectText.Width() + 6, rectText.Height());
        size.cx = std::max<int>(m_sizeText.cx, size.cx) + 12;
        size.cy += rectText.Height() + 1;
    } else if (m_bText) {
        const int iTextLength = pDC->GetTextExtent(TextWithoutMnemonics(m_strText)).cx + 9;
        // In a vertical bar the text runs downwards.
        (bHorz ? size.cx : size.cy) += iTextLength;
    }
    return size;
}

/*
 * Builds the page on which the user types the address or range of an IP search and edits its two
 * lists. Creation makes the controls with empty rectangles, restores the saved switches, proposes
 * addresses, then sets and measures the font before the first layout. LayOut reads the switches
 * from the controls themselves, so a click handler has only to call it again once a button has
 * changed. The typed addresses reach the lists through GetTypedRange, and the switches go back to
 * the settings when the window is destroyed.
 */
#include "app/IPRangeView.h"

#include "app/IPRangeLayout.h"
#include "app/OwnAddressRange.h"
#include "app/SettingsProfile.h"
#include "engine/Orvane.h"
#include "platform/afx/ClientDC.h"
#include "platform/gdi/Gdi.h"
#include "platform/net/Sockets.h"

IMPLEMENT_DYNAMIC(CIPRangeView, CWnd)

BEGIN_MESSAGE_MAP(CIPRangeView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_BN_CLICKED(CIPRangeView::kRangeRadioId, &CIPRangeView::OnRadioClicked)
ON_BN_CLICKED(CIPRangeView::kAddressRadioId, &CIPRangeView::OnRadioClicked)
ON_BN_CLICKED(CIPRangeView::kAdditionalCheckId, &CIPRangeView::OnListSwitchClicked)
ON_BN_CLICKED(CIPRangeView::kExcludedCheckId, &CIPRangeView::OnListSwitchClicked)
ON_BN_CLICKED(CIPRangeView::kAddAdditionalId, &CIPRangeView::OnAddAdditional)
ON_BN_CLICKED(CIPRangeView::kDeleteAdditionalId, &CIPRangeView::OnDeleteAdditional)
ON_BN_CLICKED(CIPRangeView::kAddExcludedId, &CIPRangeView::OnAddExcluded)
ON_BN_CLICKED(CIPRangeView::kDeleteExcludedId, &CIPRangeView::OnDeleteExcluded)
END_MESSAGE_MAP()

namespace {

// OnCreate reads these values and OnDestroy writes them under the same names. A changed name makes
// the page start from its defaults once for users who have stored switches.
constexpr const wchar_t* kAdditionalSetting = L"additional_list";
constexpr const wchar_t* kExcludedSetting = L"excluded_list";
constexpr const wchar_t* kRadioSetting = L"active_radio";

} // namespace

// Each list keeps a reference to its engine array, so the rows and the engine work on the same
// storage. The excluded list comes first here because the header declares it first, and members
// are built in that order.
CIPRangeView::CIPRangeView()
    : m_excluded(COrvane::excludedRanges, L"Excluded IP Ranges / IP Addresses",
                 L"This IP range was included to excluded list",
                 {kExcludedCheckId, kExcludedListId, kAddExcludedId, kDeleteExcludedId}),
      m_additional(COrvane::additionalRanges, L"Additional IP Ranges / IP Addresses",
                   L"This IP range was included to additional list",
                   {kAdditionalCheckId, kAdditionalListId, kAddAdditionalId, kDeleteAdditionalId}) {}

CIPRangeView::~CIPRangeView() = default;

// A result of -1 makes Windows give up the window. The steps after CreateControls depend on one
// another: LayOut needs the switches, the line height and the character width.
int CIPRangeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1 || !CreateControls())
        return -1;
    // Without stored settings the page opens in range mode (default 1) with both lists closed
    // (default 0).
    SetRangeMode(GetSettingsInt(kRadioSetting, 1) != 0);
    m_additional.SetOpen(GetSettingsInt(kAdditionalSetting, 0) != 0);
    m_excluded.SetOpen(GetSettingsInt(kExcludedSetting, 0) != 0);
    ProposeOwnAddresses();
    m_font.CreateStockObject(DEFAULT_GUI_FONT);
    // WM_SETFONT hands over only the handle, so m_font has to live as long as the controls. The
    // FALSE for lParam asks for no repaint, since LayOut redraws everything a moment later.
    SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE, FALSE);
    MeasureFont();
    LayOut();
    return 0;
}

BOOL CIPRangeView::CreateControls() {
    const CRect empty;
    const DWORD dwAddressStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    const DWORD dwRadioStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    const DWORD dwLabelStyle = WS_CHILD | WS_VISIBLE;
    // The chain stops at the first control that cannot be made, and OnCreate then fails. The
    // rectangles stay empty until LayOut places the controls.
    return m_wndSingle.Create(dwAddressStyle, empty, this, kSingleAddressId) &&
           m_wndFrom.Create(dwAddressStyle, empty, this, kFromAddressId) &&
           m_wndTo.Create(dwAddressStyle, empty, this, kToAddressId) &&
           m_wndRangeRadio.Create(L"IP Range", dwRadioStyle, empty, this, kRangeRadioId) &&
           m_wndAddressRadio.Create(L"IP Address", dwRadioStyle, empty, this, kAddressRadioId) &&
           m_wndFromLabel.Create(L"From", dwLabelStyle, empty, this, static_cast<UINT>(-1)) &&
           m_wndToLabel.Create(L"To", dwLabelStyle, empty, this, static_cast<UINT>(-1)) &&
           m_wndIpLabel.Create(L"IP", dwLabelStyle, empty, this, static_cast<UINT>(-1)) &&
           m_excluded.Create(this) && m_additional.Create(this);
}

// Setting one button's check by message does not clear the other, so both are set. Nothing moves
// here: the caller runs LayOut afterwards to show the fields of the new mode.
void CIPRangeView::SetRangeMode(BOOL bRange) {
    m_wndRangeRadio.SetCheck(bRange ? BST_CHECKED : BST_UNCHECKED);
    m_wndAddressRadio.SetCheck(bRange ? BST_UNCHECKED : BST_CHECKED);
}

BOOL CIPRangeView::IsRangeMode() const {
    return m_wndRangeRadio.GetCheck() == BST_CHECKED;
}

void CIPRangeView::ProposeOwnAddresses() {
    const std::optional<ProposedAddresses> proposed = ProposeAddresses(platform::net::InterfaceAddresses());
    if (!proposed)
        return; // no network: the address controls stay blank
    m_wndFrom.SetAddress(proposed->dwFrom);
    m_wndTo.SetAddress(proposed->dwTo);
    m_wndSingle.SetAddress(proposed->dwSingle);
}

// Needs the window and m_font to exist. Until it has run, both measures are 0 and a layout has no
// text size to work with.
void CIPRangeView::MeasureFont() {
    CClientDC dc(this);
    // Text metrics describe the font selected into the device context, which would otherwise be
    // its default font rather than the controls' one. The old font goes back before the context is
    // released.
    CFont* pOld = dc.SelectObject(&m_font);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(pOld);
    m_nLineHeight = metrics.tmHeight;
    m_nCharWidth = metrics.tmAveCharWidth;
}

// Gathers the client size, font measures, switches and button sizes, lets LayOutIPRangeView work
// out the rectangles, then applies them. New controls need a place in the layout result and a call
// here.
void CIPRangeView::LayOut() {
    IPRangeLayoutInput in;
    GetClientRect(&in.client);
    in.nLineHeight = m_nLineHeight;
    in.nCharWidth = m_nCharWidth;
    in.bRangeMode = IsRangeMode();
    in.bAdditionalOpen = m_additional.IsOpen();
    in.bExcludedOpen = m_excluded.IsOpen();
    in.sizeAdditionalDelete = m_additional.DeleteButtonSize();
    in.sizeExcludedDelete = m_excluded.DeleteButtonSize();
    const IPRangeLayout layout = LayOutIPRangeView(in);

    PlaceControl(m_wndRangeRadio, layout.radioRange, TRUE);
    PlaceControl(m_wndAddressRadio, layout.radioAddress, TRUE);
    // The range fields and the single address field get opposite show flags, so just one of the
    // two groups is visible. Hidden fields keep their addresses for when the mode changes back.
    PlaceControl(m_wndFromLabel, layout.labelFrom, in.bRangeMode);
    PlaceControl(m_wndFrom, layout.from, in.bRangeMode);
    PlaceControl(m_wndToLabel, layout.labelTo, in.bRangeMode);
    PlaceControl(m_wndTo, layout.to, in.bRangeMode);
    PlaceControl(m_wndIpLabel, layout.labelIp, !in.bRangeMode);
    PlaceControl(m_wndSingle, layout.single, !in.bRangeMode);
    m_additional.Place(layout.additional);
    m_excluded.Place(layout.excluded);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The new size is not passed on, because LayOut asks for the client rectangle itself.
void CIPRangeView::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    LayOut();
}

// Paints the button face colour, which is also the default background of labels and radio buttons.
// TRUE tells Windows that the background is done.
BOOL CIPRangeView::OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// WM_DESTROY reaches a parent before its children are destroyed, so the check boxes and radio
// buttons can still be read here.
void CIPRangeView::OnDestroy() {
    CWnd::OnDestroy();
    WriteSettingsInt(kAdditionalSetting, m_additional.IsOpen() ? 1 : 0);
    WriteSettingsInt(kExcludedSetting, m_excluded.IsOpen() ? 1 : 0);
    WriteSettingsInt(kRadioSetting, IsRangeMode() ? 1 : 0);
}

// Serves both radio buttons. Windows has already moved the check when the click arrives: after a
// click on "IP Address" the range button is clear, IsRangeMode gives FALSE, and SetRangeMode
// writes the matching pair back.
void CIPRangeView::OnRadioClicked() {
    SetRangeMode(IsRangeMode());
    LayOut();
}

void CIPRangeView::OnListSwitchClicked() {
    LayOut();
}

void CIPRangeView::OnAddAdditional() {
    m_additional.Add(GetTypedRange());
}

void CIPRangeView::OnDeleteAdditional() {
    m_additional.DeleteSelected();
}

void CIPRangeView::OnAddExcluded() {
    m_excluded.Add(GetTypedRange());
}

void CIPRangeView::OnDeleteExcluded() {
    m_excluded.DeleteSelected();
}

// CollectIpRange and both "Add" buttons use this, so a range is read the same way for a search and
// for a list.
CIPRange CIPRangeView::GetTypedRange() const {
    DWORD dwFrom = 0;
    DWORD dwTo = 0;
    if (IsRangeMode()) {
        m_wndFrom.GetAddress(dwFrom);
        m_wndTo.GetAddress(dwTo);
    } else {
        m_wndSingle.GetAddress(dwFrom);
        dwTo = dwFrom;
    }
    return CIPRange(dwFrom, dwTo);
}

// CDC: lifetime, handle maps, selection, clipping and drawing state.

#include "platform/gdi/DC.h"

#include "platform/base/TextCodec.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

using platform::gdi::HandleOf;

namespace {

using DCMap = platform::gdi::HandleMap<CDC, HDC, &CDC::m_hDC>;

// Built on first use, so it is ready even for a CDC used while other statics are being set up.
DCMap& Map() {
    static DCMap map;
    return map;
}

// Sets only the attribute handle; m_hDC is the member the map itself is declared with. m_created
// stays false, so destroying a temporary does not delete the DC it stands for.
std::unique_ptr<CDC> NewTemporaryDC(HDC hDC) {
    auto dc = std::make_unique<CDC>();
    dc->m_hAttribDC = hDC;
    return dc;
}

// The query's result is dropped, so a failure cannot be told from the point returned.
CPoint PointOf(BOOL (*query)(HDC, LPPOINT), HDC hDC) {
    CPoint point;
    query(hDC, &point);
    return point;
}

// For the calls that change an origin and report the old one, which becomes the answer.
CPoint PointOf(BOOL (*change)(HDC, int, int, LPPOINT), HDC hDC, int x, int y) {
    CPoint previous;
    change(hDC, x, y, &previous);
    return previous;
}

// Maps both corners; mirrored, the pixel columns [left, right) become (right', left'], so the
// rectangle keeps its left edge left of its right one.
void MapRect(BOOL (*map)(HDC, LPPOINT, int), HDC hDC, LPRECT lpRect) {
    POINT corners[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
    map(hDC, corners, 2);
    // Swapping the edges alone would be one pixel off, since the right edge is exclusive. If x
    // maps to 99 - x, [10, 20) gives corners 89 and 79, and adding 1 makes it [80, 90), the
    // columns that 10..19 land on.
    if (::GetLayout(hDC) & LAYOUT_RTL)
        *lpRect = RECT{corners[1].x + 1, corners[0].y, corners[0].x + 1, corners[1].y};
    else
        *lpRect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

// An attached DC is only taken out of the map, which would otherwise keep a pointer to a destroyed
// object.
CDC::~CDC() {
    if (m_created)
        DeleteDC();
    else
        Detach();
}

// Answers with the CDC registered for the handle, or has the map make a temporary through
// NewTemporaryDC.
CDC* CDC::FromHandle(HDC hDC) {
    return Map().FromHandle(hDC, &NewTemporaryDC);
}

void CDC::DeleteTempMap() {
    Map().DeleteTemporaries();
}

// Registers this object as the handle's permanent owner and points both members at the DC. It does
// not take over deletion: m_created is left false.
BOOL CDC::Attach(HDC hDC) {
    if (!hDC || m_hDC)
        return FALSE;
    Map().AddPermanent(hDC, this);
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

// Clears m_created too, so whoever receives the handle is now responsible for deleting it. Null
// when nothing was held.
HDC CDC::Detach() {
    HDC hDC = m_hDC;
    if (hDC)
        Map().RemovePermanent(hDC, this);
    m_hDC = m_hAttribDC = nullptr;
    m_created = false;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    if (m_hDC)
        return FALSE;
    HDC hDC = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    if (!hDC)
        return FALSE;
    // Cannot be refused: the handle is not null and m_hDC was checked above. m_created is set only
    // afterwards, marking the DC as this object's to delete.
    Attach(hDC);
    m_created = true;
    return TRUE;
}

// Detaches before deleting, so the map never holds an entry for a handle that is already gone. It
// deletes an attached DC as well, unlike the destructor.
BOOL CDC::DeleteDC() {
    return m_hDC ? ::DeleteDC(Detach()) : FALSE;
}

// The replaced handle is wrapped by the class's own FromHandle; the casts here and in the next two
// overloads rest on a selection replacing an object of the same kind.
CPen* CDC::SelectObject(CPen* pPen) {
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, HandleOf(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, HandleOf(pBrush))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(pBitmap))));
}

int CDC::SelectObject(CRgn* pRgn) {
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    // A region is copied into the clip region, leaving nothing the caller could select back.
    if (pObject && pObject->GetObjectType() == OBJ_REGION) {
        ::SelectClipRgn(m_hDC, static_cast<HRGN>(pObject->m_hObject));
        // Null is therefore the answer even when the region was selected.
        return nullptr;
    }
    return CGdiObject::FromHandle(::SelectObject(m_hDC, HandleOf(pObject)));
}

// An index without a stock object leaves the selection alone and gives null.
CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ stock = ::GetStockObject(nIndex);
    return stock ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    return CPalette::FromHandle(::SelectPalette(m_hDC, HandleOf<HPALETTE>(pPalette), bForceBackground));
}

UINT CDC::RealizePalette() {
    return ::RealizePalette(m_hDC);
}

// The current-object queries ask m_hDC, the DC that selection changes, not the attribute DC.
CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

int CDC::SelectClipRgn(CRgn* pRgn) {
    return ::SelectClipRgn(m_hDC, HandleOf<HRGN>(pRgn));
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

// The rectangle is read without a check, so it must not be null.
int CDC::ExcludeClipRect(LPCRECT lpRect) {
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::GetClipBox(LPRECT lpRect) const {
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const {
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const {
    return ::RectVisible(m_hDC, lpRect);
}

int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int nSavedDC) {
    return ::RestoreDC(m_hDC, nSavedDC);
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return ::SetTextColor(m_hDC, crColor);
}

// State queries go to m_hAttribDC while the setters use m_hDC; Attach sets both to one handle,
// which keeps them in agreement.
COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hAttribDC);
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    return ::SetBkColor(m_hDC, crColor);
}

COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hAttribDC);
}

int CDC::SetBkMode(int nBkMode) {
    return ::SetBkMode(m_hDC, nBkMode);
}

int CDC::GetBkMode() const {
    return ::GetBkMode(m_hAttribDC);
}

int CDC::SetROP2(int nDrawMode) {
    return ::SetROP2(m_hDC, nDrawMode);
}

int CDC::GetROP2() const {
    return ::GetROP2(m_hAttribDC);
}

// Like the other origin setters, returns the previous origin, so a caller can put it back later.
CPoint CDC::SetBrushOrg(int x, int y) {
    return PointOf(::SetBrushOrgEx, m_hDC, x, y);
}

CPoint CDC::GetBrushOrg() const {
    return PointOf(::GetBrushOrgEx, m_hAttribDC);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    return PointOf(::SetWindowOrgEx, m_hDC, x, y);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    return PointOf(::OffsetWindowOrgEx, m_hDC, nWidth, nHeight);
}

CPoint CDC::GetWindowOrg() const {
    return PointOf(::GetWindowOrgEx, m_hAttribDC);
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return PointOf(::SetViewportOrgEx, m_hDC, x, y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    return PointOf(::OffsetViewportOrgEx, m_hDC, nWidth, nHeight);
}

CPoint CDC::GetViewportOrg() const {
    return PointOf(::GetViewportOrgEx, m_hAttribDC);
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

// Maps the rectangle in place, through MapRect and not as two loose points, so that a mirrored DC
// still yields left before right.
void CDC::LPtoDP(LPRECT lpRect) const {
    MapRect(::LPtoDP, m_hAttribDC, lpRect);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

void CDC::DPtoLP(LPRECT lpRect) const {
    MapRect(::DPtoLP, m_hAttribDC, lpRect);
}

// The LAYOUT_RTL bit set here is what MapRect looks for when it converts rectangles.
DWORD CDC::SetLayout(DWORD dwLayout) {
    return ::SetLayout(m_hDC, dwLayout);
}

DWORD CDC::GetLayout() const {
    return ::GetLayout(m_hAttribDC);
}

int CDC::GetDeviceCaps(int nIndex) const {
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

// The path is converted from wide characters to UTF-8 for the writer; error is handed on as given
// and is null by default.
bool CDC::SavePng(const CString& path, std::string* error) const {
    return platform::gdi::SavePng(m_hDC, platform::text::WideToUtf8(path.Str()), error);
}

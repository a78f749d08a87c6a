/*
 * Draws the framework's small glyphs from one bitmap strip, kept in five stores: the strip itself
 * and four recoloured copies. Load fills them on first use, and Draw and Images choose a store by
 * state number. CleanUp empties them, so the next use builds them again with the current system
 * colours.
 */
#include "ui/foundation/GlyphImages.h"

#include "ui/foundation/LocalResource.h"
#include "ui/foundation/ToolBarImages.h"

#include <array>
#include <memory>

namespace {

constexpr UINT idbGlyphs = 16129;
constexpr COLORREF clrGlyphMask = RGB(255, 0, 255);

// The loaded strip and its four coloured copies, built on first use so that no static
// initialiser meets them before they exist.
std::array<CQXVPToolBarImages, 5>& Stores() {
    // Not deleted at exit, so a late caller still finds the array; CleanUp frees the images.
    static auto* stores = new std::array<CQXVPToolBarImages, 5>();
    return *stores;
}

int StoreOfState(int nState) {
    switch (nState) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 4:
        return 2;
    case 2:
        return 3;
    default:
        return 4;
    }
}

} // namespace

BOOL CQXVPGlyphImages::Load() {
    auto& stores = Stores();
    if (stores[0].IsValid())
        return TRUE;
    {
        // Has to stay in scope until the strip is loaded.
        CQXVPLocalResource localResource;
        stores[0].SetImageSize(CSize(9, 9));
        if (!stores[0].Load(idbGlyphs))
            return FALSE;
    }
    // Done before copying, so that the copies come out mirrored too.
    if (CQXVPToolBarImages::IsRTL())
        stores[0].Mirror();
    if (stores[0].GetTransparentColor() != clrGlyphMask)
        stores[0].SetTransparentColor(clrGlyphMask);
    const COLORREF variants[] = {RGB(0x80, 0x80, 0x80), RGB(0x48, 0x48, 0x48), RGB(0xC0, 0xC0, 0xC0),
                                 RGB(0xFF, 0xFF, 0xFF)};
    for (size_t i = 0; i < std::size(variants); ++i)
        CreateColoredCopy(stores[i + 1], variants[i]);
    // The legacy greys become the current system colours; the fixed dark grey stays.
    for (CQXVPToolBarImages& store : stores)
        store.MapColors(FALSE);
    return TRUE;
}

// Turns the strip's black into the given colour, so it has to run before Load maps the strip's own
// colours.
BOOL CQXVPGlyphImages::CreateColoredCopy(CQXVPToolBarImages& target, COLORREF color) {
    if (!Stores()[0].CopyImageTo(target))
        return FALSE;
    return target.MapColors(FALSE, RGB(0, 0, 0), color);
}

void CQXVPGlyphImages::CleanUp() {
    auto& stores = Stores();
    if (stores[0].GetCount() <= 0)
        return;
    for (CQXVPToolBarImages& store : stores)
        store.Clear();
}

// Does not load: the size is (0, 0) until the first use and again after CleanUp.
CSize CQXVPGlyphImages::GetImageSize() {
    return Stores()[0].IsValid() ? Stores()[0].GetImageSize() : CSize(0, 0);
}

CQXVPToolBarImages& CQXVPGlyphImages::Images(int nState) {
    Load();
    return Stores()[StoreOfState(nState)];
}

// Places the glyph at the rectangle's top-left corner; its width and height are not used.
void CQXVPGlyphImages::Draw(CDC* pDC, int nGlyph, const CRect& rect, int nState, const CSize& sizeDest) {
    if (!Load())
        return;
    CQXVPToolBarImages& images = Stores()[StoreOfState(nState)];
    CQXVPDrawState ds;
    if (!images.PrepareDrawImage(ds, sizeDest))
        return;
    images.DrawImage(pDC, rect.left, rect.top, nGlyph);
    images.EndDrawImage(ds);
}

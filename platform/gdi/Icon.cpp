// Icons and cursors: creating, inspecting, copying, destroying and drawing them.

#include "platform/gdi/Icon.h"

#include "platform/gdi/Composite.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/SurfaceOps.h"

#include <mutex>

namespace platform::gdi {

// By the time alpha is computed the parameters have been moved from, so HasAlpha reads the member
// color. That works because color is declared before alpha and members are initialised in
// declaration order.
IconObject::IconObject(std::unique_ptr<Surface> colorImage, std::unique_ptr<Surface> maskImage, bool icon)
    : GdiObject(kObjIcon), color(std::move(colorImage)), mask(std::move(maskImage)), isIcon(icon),
      alpha(color && HasAlpha(*color)) {}

IconObject* IconFrom(HICON icon) {
    return ObjectTable::Instance().FindAs<IconObject>(icon, kObjIcon);
}

// An icon without a mask is refused, since Width and Height read the mask unconditionally. A null
// icon gives a null handle, so the result of a failed ResizedIcon can be passed straight in.
HICON AddIcon(std::unique_ptr<IconObject> icon) {
    return icon && icon->mask ? AddObject<HICON>(std::move(icon)) : nullptr;
}

std::unique_ptr<IconObject> ResizedIcon(const IconObject& icon, int cx, int cy) {
    const int width = cx > 0 ? cx : icon.Width(), height = cy > 0 ? cy : icon.Height();
    std::unique_ptr<Surface> color, mask;
    if (icon.color) {
        color = ResizedSurface(*icon.color, width, height);
        mask = ResizedSurface(*icon.mask, width, height);
    } else {
        // A monochrome mask holds two images one above the other, so it is resized to twice the
        // asked height: going from 32 x 32 to 48 x 48 turns 64 rows into 96.
        mask = ResizedSurface(*icon.mask, width, height * 2);
    }
    if (!mask || (icon.color && !color))
        return nullptr;
    auto copy = std::make_unique<IconObject>(std::move(color), std::move(mask), icon.isIcon);
    // The hotspot keeps its relative place, rounded down: x 10 in an icon 32 wide becomes 10 * 48
    // / 32 = 15 at width 48. The product is taken in 64 bits so that a large hotspot does not
    // overflow.
    copy->xHotspot = static_cast<DWORD>(static_cast<long long>(icon.xHotspot) * width / icon.Width());
    copy->yHotspot = static_cast<DWORD>(static_cast<long long>(icon.yHotspot) * height / icon.Height());
    copy->systemId = icon.systemId;
    return copy;
}

namespace {

std::mutex g_listenerMutex;
// Built on first use, so a listener can be installed during static initialisation. Call it with
// g_listenerMutex held.
IconDestroyedListener& DestroyedListener() {
    static IconDestroyedListener listener;
    return listener;
}

} // namespace

void SetIconDestroyedListener(IconDestroyedListener listener) {
    std::lock_guard lock(g_listenerMutex);
    DestroyedListener() = std::move(listener);
}

} // namespace platform::gdi

using namespace platform::gdi;

HICON CreateIconIndirect(PICONINFO info) {
    if (!info)
        return nullptr;
    BitmapObject* mask = BitmapFrom(info->hbmMask);
    BitmapObject* color = info->hbmColor ? BitmapFrom(info->hbmColor) : nullptr;
    if (!mask || (info->hbmColor && !color))
        return nullptr;
    std::unique_ptr<Surface> colorCopy, maskCopy;
    if (color) {
        colorCopy = ColorSurface(*color->surface);
        if (!colorCopy)
            return nullptr;
        // The mask covers the colour image; a mask of another size is sampled to fit.
        auto fitted = ResizedSurface(*mask->surface, colorCopy->Width(), colorCopy->Height());
        maskCopy = fitted ? MonoSurface(*fitted) : nullptr;
    } else {
        // The icon's height is half the mask's, so a single row would give height 0, by which
        // ResizedIcon would later divide.
        if (mask->surface->Height() < 2)
            return nullptr;
        maskCopy = MonoSurface(*mask->surface);
    }
    if (!maskCopy || (color && !colorCopy))
        return nullptr;
    auto icon = std::make_unique<IconObject>(std::move(colorCopy), std::move(maskCopy), info->fIcon != FALSE);
    if (!info->fIcon) {
        icon->xHotspot = info->xHotspot;
        icon->yHotspot = info->yHotspot;
    } else {
        // An icon's hotspot is its centre, whatever info says: 16, 16 for a 32 x 32 icon.
        icon->xHotspot = static_cast<DWORD>(icon->Width() / 2);
        icon->yHotspot = static_cast<DWORD>(icon->Height() / 2);
    }
    return AddIcon(std::move(icon));
}

BOOL GetIconInfo(HICON handle, PICONINFO info) {
    IconObject* icon = IconFrom(handle);
    if (!icon || !info)
        return FALSE;
    // Both bitmaps are clones that the caller must delete. On failure the one that was made is
    // deleted again and info stays untouched.
    HBITMAP mask = AddBitmap(icon->mask->Clone(), false);
    HBITMAP color = icon->color ? AddBitmap(icon->color->Clone(), false) : nullptr;
    if (!mask || (icon->color && !color)) {
        DeleteObject(mask);
        DeleteObject(color);
        return FALSE;
    }
    *info = ICONINFO{icon->isIcon ? TRUE : FALSE, icon->xHotspot, icon->yHotspot, mask, color};
    return TRUE;
}

HICON CopyIcon(HICON handle) {
    IconObject* icon = IconFrom(handle);
    return icon ? AddIcon(ResizedIcon(*icon, 0, 0)) : nullptr;
}

BOOL DestroyIcon(HICON icon) {
    const IconObject* object = IconFrom(icon);
    if (object && object->IsStock())
        return TRUE;
    if (!object || !ObjectTable::Instance().Remove(icon))
        return FALSE;
    // The listener is copied under the lock but called outside it, so it may itself destroy an
    // icon or install another listener without deadlocking. The handle it gets has already left
    // the table.
    IconDestroyedListener listener;
    {
        std::lock_guard lock(g_listenerMutex);
        listener = DestroyedListener();
    }
    if (listener)
        listener(icon);
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
    return DestroyIcon(cursor);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int cx, int cy, UINT, HBRUSH flickerFree, UINT flags) {
    IconObject* icon = IconFrom(handle);
    if (!icon || !DcFrom(dc))
        return FALSE;
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : icon->Width();
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : icon->Height();
    if (cx < 0 || cy < 0)
        return FALSE;
    if (flickerFree) {
        const RECT r{x, y, x + cx, y + cy};
        FillRect(dc, &r, flickerFree);
    }
    // Flags that name neither the mask nor the image, such as DI_DEFAULTSIZE alone, draw both.
    if (!(flags & DI_NORMAL))
        flags |= DI_NORMAL;
    ImageStyle style;
    style.useMask = flags & DI_MASK;
    style.useImage = flags & DI_IMAGE;
    const MaskedImage image{icon->color.get(), icon->mask.get(), Box{0, 0, icon->Width(), icon->Height()},
                            icon->alpha};
    return DrawMaskedImage(dc, x, y, cx, cy, image, style) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

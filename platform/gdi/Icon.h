#pragma once
// The object behind an HICON or HCURSOR: a colour image with a one-bit mask, or, for a
// monochrome icon, a mask of twice the height whose lower half is the XOR image.

#include "platform/gdi/Image.h"
#include "platform/gdi/Objects.h"

#include <functional>

namespace platform::gdi {

// The classic icon size, which DI_DEFAULTSIZE and LR_DEFAULTSIZE stand for.
constexpr int kDefaultIconSize = 32;

class IconObject : public GdiObject {
public:
    IconObject(std::unique_ptr<Surface> color, std::unique_ptr<Surface> mask, bool isIcon);

    int Width() const { return mask->Width(); }
    int Height() const { return color ? mask->Height() : mask->Height() / 2; }

    std::unique_ptr<Surface> color; // B,G,R,A with straight alpha; null for a monochrome icon
    std::unique_ptr<Surface> mask;  // monochrome, white where the screen shows through
    bool isIcon;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    // Some alpha byte of the colour image is not zero, so the alpha decides, not the mask.
    bool alpha = false;
    // The number of the system's icon or cursor this is, or is a copy of; 0 for the program's own.
    ULONG_PTR systemId = 0;
};

IconObject* IconFrom(HICON icon);
HICON AddIcon(std::unique_ptr<IconObject> icon);
// A copy of the icon's images at another size (0 keeps the side), sampled nearest.
std::unique_ptr<IconObject> ResizedIcon(const IconObject& icon, int cx, int cy);

// Hears each icon or cursor that DestroyIcon or DestroyCursor destroyed, once it is gone, on the
// destroying thread; shared ones, which are never destroyed, are not heard. Null stops listening.
using IconDestroyedListener = std::function<void(HICON)>;
void SetIconDestroyedListener(IconDestroyedListener listener);

} // namespace platform::gdi

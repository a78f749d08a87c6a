#include "platform/shell/ThemeIcon.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SurfaceOps.h"
#include "platform/shell/FileTypes.h"

namespace platform::shell {
namespace {

// An icon of the PNG at the size: its alpha is the icon's, and a pixel with none is the mask's
// hole. Null when the file cannot be decoded.
HICON IconFromPng(const std::string& file, int size) {
    const HBITMAP bitmap = gdi::LoadPng(file);
    gdi::BitmapObject* object = gdi::BitmapFrom(bitmap);
    if (!object)
        return nullptr;
    const gdi::Surface& image = *object->surface;
    std::unique_ptr<gdi::Surface> color = image.Width() == size && image.Height() == size
                                              ? image.Clone()
                                              : gdi::ResizedSurface(image, size, size);
    DeleteObject(bitmap);
    if (!color)
        return nullptr;
    auto mask = gdi::Surface::Create(size, size, gdi::PixelFormat::Mono);
    if (!mask)
        return nullptr;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            mask->Row(y)[x] = color->Row(y)[4 * x + 3] == 0 ? 0xFF : 0x00;
    return gdi::AddIcon(std::make_unique<gdi::IconObject>(std::move(color), std::move(mask), true));
}

} // namespace

HICON ThemeIcon(const std::vector<std::string>& names, int size) {
    const std::shared_ptr<const FileTypes> types = FileTypes::Desktop();
    for (const std::string& name : names) {
        const std::string file = types->Icons().Find(name, size);
        if (!file.empty())
            if (const HICON icon = IconFromPng(file, size))
                return icon;
    }
    return nullptr;
}

} // namespace platform::shell

#pragma once
// An icon as a picture for a window server: its colours, opaque where its mask says so unless the
// icon has an alpha of its own; a monochrome icon in black and white.

#include "platform/gdi/Surface.h"
#include "platform/user/WinUser.h"

#include <memory>

namespace platform::user {

// B,G,R,A with straight alpha; null for a handle that names no icon.
std::shared_ptr<const gdi::Surface> IconPicture(HICON handle);

} // namespace platform::user

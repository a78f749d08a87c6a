#pragma once
// The numbers of the resource types the compiler writes, and the menu and accelerator flag bits
// that its keywords stand for.

#include <cstdint>

namespace rescomp {

constexpr std::uint16_t kTypeCursor = 1;
constexpr std::uint16_t kTypeBitmap = 2;
constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeMenu = 4;
constexpr std::uint16_t kTypeDialog = 5;
constexpr std::uint16_t kTypeString = 6;
constexpr std::uint16_t kTypeAccelerator = 9;
constexpr std::uint16_t kTypeRcData = 10;
constexpr std::uint16_t kTypeGroupCursor = 12;
constexpr std::uint16_t kTypeGroupIcon = 14;
constexpr std::uint16_t kTypeToolbar = 241;
// PNG images have no numbered type of their own; they go under the type named "PNG".
constexpr char16_t kTypePngName[] = u"PNG";

} // namespace rescomp

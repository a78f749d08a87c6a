#pragma once
// The colour dialog's resources: its three templates, their controls, the Select button's image
// and the picking cursor.

#include "platform/user/WinUser.h"

namespace colordialog {

constexpr UINT kDialogTemplate = 16961;
constexpr UINT kStandardPageTemplate = 16962;
constexpr UINT kCustomPageTemplate = 16963;

constexpr int kPreviewId = 16662; // the dialog's preview, and the Custom page's field
constexpr int kPlaceholderId = 16970;
constexpr int kSelectId = 17045;
constexpr int kHexId = 16974;
constexpr int kGreyId = 16972;
constexpr int kLuminanceBarId = 16973;

constexpr int kRedBoxId = 16964;
constexpr int kGreenBoxId = 16965;
constexpr int kBlueBoxId = 16966;
constexpr int kLuminanceBoxId = 16967;
constexpr int kSaturationBoxId = 16968;
constexpr int kHueBoxId = 16969;
// The up-down controls of the hue, saturation, luminance, red, green and blue boxes, in order.
constexpr int kFirstSpinId = 16976;
constexpr int kLastSpinId = 16981;

constexpr UINT kSelectBitmap = 17046;
constexpr UINT kPickerCursor = 16145;

} // namespace colordialog

#pragma once
// The clipboard's data in the forms other programs exchange through the display: text and file
// names, read from and made into CF_UNICODETEXT and CF_HDROP blocks.

#include "platform/user/WinUser.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::user {

// The text up to its terminator or the end of the block; none for a block that cannot be read.
std::optional<std::wstring> TextOfBlock(HANDLE block);
HGLOBAL TextBlock(const std::wstring& text);
// The names a DROPFILES block lists, wide or narrow (UTF-8); offsets and names are checked
// against the block's size, so a damaged block gives what it holds up to the damage.
std::vector<std::wstring> FilesOfDrop(HANDLE block);
// A DROPFILES block of wide names.
HGLOBAL DropBlock(const std::vector<std::wstring>& files);

} // namespace platform::user

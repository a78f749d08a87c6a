#pragma once
// The desktop's file types and icon theme, read once per process and shared: the type database
// and the theme of the desktop's data folders, until tests put folders of their own in place.
// Thread-safe: a caller keeps what it was handed alive while others swap it.

#include "platform/shell/IconTheme.h"
#include "platform/shell/MimeDatabase.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::shell {

class FileTypes {
public:
    explicit FileTypes(const std::vector<std::string>& dataFolders);

    // The desktop's, loaded on first use.
    static std::shared_ptr<const FileTypes> Desktop();
    // From now on, the types and icons of these folders; none: the desktop's again.
    static void UseDataFolders(const std::vector<std::string>& dataFolders);

    const MimeDatabase& Types() const { return m_types; }
    const IconTheme& Icons() const { return m_icons; }

private:
    MimeDatabase m_types;
    IconTheme m_icons;
};

} // namespace platform::shell

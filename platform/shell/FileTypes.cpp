/*
 * Holds one FileTypes for the whole process behind a mutex; Desktop hands out shared ownership of
 * it, and UseDataFolders replaces it.
 */
#include "platform/shell/FileTypes.h"

#include <mutex>

namespace platform::shell {
namespace {

// GNOME's theme, which itself falls back on hicolor, as the desktop's default.
constexpr const char* kTheme = "Adwaita";

std::mutex g_mutex;
std::shared_ptr<const FileTypes> g_current;

} // namespace

FileTypes::FileTypes(const std::vector<std::string>& dataFolders)
    : m_types(dataFolders), m_icons(dataFolders, kTheme) {}

std::shared_ptr<const FileTypes> FileTypes::Desktop() {
    // Held during the load as well, so that two first callers do not both read the database.
    std::lock_guard lock(g_mutex);
    if (!g_current)
        g_current = std::make_shared<const FileTypes>(MimeDatabase::DesktopDataFolders());
    return g_current;
}

void FileTypes::UseDataFolders(const std::vector<std::string>& dataFolders) {
    std::lock_guard lock(g_mutex);
    // Null makes the next Desktop call load afresh.
    g_current = dataFolders.empty() ? nullptr : std::make_shared<const FileTypes>(dataFolders);
}

} // namespace platform::shell

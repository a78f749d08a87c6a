#pragma once
// Icons of the desktop's icon theme by name: the theme's index names its folders and the size of
// the icons in each; the theme, then the themes it inherits, and "hicolor" last, are searched for
// a PNG of the name, the folder nearest the wanted size winning. Vector-only folders are passed
// over: there is no renderer for them here. Found files are remembered per name and size.
// Thread-safe.

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::shell {

class IconTheme {
public:
    // The data folders in order of precedence, each with (or without) an "icons" folder; the
    // theme's name.
    IconTheme(std::vector<std::string> dataFolders, std::string theme);

    // The PNG file of the icon nearest the size; empty when no theme has the name.
    std::string Find(const std::string& name, int size) const;

private:
    struct Folder {
        std::string path; // the theme folder's sub-folder
        int size = 0;
    };
    struct Theme {
        std::vector<Folder> folders;
        std::vector<std::string> parents;
    };

    // Lock held. The theme's folders from every data folder that has it, read once.
    const Theme& Load(const std::string& name) const;
    std::string Search(const std::string& name, int size) const;

    std::vector<std::string> m_dataFolders;
    std::string m_theme;
    mutable std::mutex m_mutex;
    mutable std::map<std::string, Theme> m_themes;
    mutable std::map<std::pair<std::string, int>, std::string> m_found;
};

} // namespace platform::shell

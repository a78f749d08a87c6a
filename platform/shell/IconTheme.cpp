/*
 * Finds an icon's PNG by walking a chain of themes described by their index files. Find answers
 * from m_found or calls Search, which builds the chain, ranks each theme's folders by size and
 * looks for the file on disk; Load reads a theme's indexes once and keeps them. Find holds m_mutex
 * throughout, as Search and Load use the caches without locking. Nothing is dropped from either
 * cache, so a theme or icon added later goes unnoticed where an answer is already stored.
 */
#include "platform/shell/IconTheme.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace platform::shell {
namespace {

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    const std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<std::string> List(const std::string& value) {
    std::vector<std::string> items;
    std::stringstream stream(value);
    std::string item;
    while (std::getline(stream, item, ','))
        if (!Trim(item).empty())
            items.push_back(Trim(item));
    return items;
}

bool IsFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A theme's index: the sections' keys, by section.
using Index = std::map<std::string, std::map<std::string, std::string>>;

// A file that cannot be opened gives an empty index. Of a key repeated in a section the first
// value stays, since emplace does not overwrite.
Index ReadIndex(const std::string& path) {
    Index index;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            index[section].emplace(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return index;
}

int Number(const std::map<std::string, std::string>& keys, const std::string& key, int otherwise) {
    const auto found = keys.find(key);
    if (found == keys.end())
        return otherwise;
    char* end = nullptr;
    // The whole value must be a number from 1 to 4095: "48" is 48, while "48px", "0" and "4096"
    // give the fallback. An overflow comes back as LONG_MAX and fails the same range test.
    const long value = std::strtol(found->second.c_str(), &end, 10);
    return end != found->second.c_str() && !*end && value > 0 && value < 4096 ? static_cast<int>(value)
                                                                              : otherwise;
}

} // namespace

IconTheme::IconTheme(std::vector<std::string> dataFolders, std::string theme)
    : m_dataFolders(std::move(dataFolders)), m_theme(std::move(theme)) {}

const IconTheme::Theme& IconTheme::Load(const std::string& name) const {
    const auto known = m_themes.find(name);
    if (known != m_themes.end())
        return known->second;
    Theme theme;
    // A name from an index must not lead out of the icon folders.
    if (name.find('/') == std::string::npos && name != "." && name != "..") {
        for (const std::string& data : m_dataFolders) {
            const std::string root = data + "/icons/" + name;
            Index index = ReadIndex(root + "/index.theme");
            // This reference survives the insertions that index[folder] makes below, because a
            // std::map does not move its elements.
            auto& head = index["Icon Theme"];
            for (const std::string& folder : List(head["Directories"])) {
                const auto& keys = index[folder];
                // Folders for screens of another scale hold icons drawn larger than their size.
                if (folder.find("..") != std::string::npos || Number(keys, "Scale", 1) != 1)
                    continue;
                const int size = Number(keys, "Size", 0);
                if (size > 0)
                    theme.folders.push_back({root + "/" + folder, size});
            }
            // Folders add up over all data folders, but the parents come from the first index that
            // names some.
            if (theme.parents.empty())
                theme.parents = List(head["Inherits"]);
        }
    }
    // A refused or absent name is stored as an empty theme, so it is not read again. The returned
    // reference stays valid while later loads add themes.
    return m_themes.emplace(name, std::move(theme)).first->second;
}

std::string IconTheme::Search(const std::string& name, int size) const {
    std::vector<std::string> chain{m_theme};
    std::set<std::string> seen{m_theme};
    // Goes by index because the chain grows during the loop, which would invalidate iterators.
    // Parents are taken level by level, and seen keeps themes that inherit each other from looping
    // for ever.
    for (std::size_t i = 0; i < chain.size(); ++i)
        for (const std::string& parent : Load(chain[i]).parents)
            if (seen.insert(parent).second)
                chain.push_back(parent);
    // hicolor is every theme's last resort, whether it says so or not.
    if (seen.insert("hicolor").second)
        chain.push_back("hicolor");
    for (const std::string& themeName : chain) {
        // A copy, since the order depends on the size asked for and the cached list must keep the
        // index's order.
        std::vector<Folder> folders = Load(themeName).folders;
        // Of two folders as far from the size, the larger one: an icon shrinks better than it grows.
        std::stable_sort(folders.begin(), folders.end(), [&](const Folder& a, const Folder& b) {
            // For size 32, folders of 24, 40 and 48 are tried as 40, 24, 48: the first two are
            // both 8 away and the larger goes first.
            const int da = std::abs(a.size - size), db = std::abs(b.size - size);
            return da != db ? da < db : a.size > b.size;
        });
        // The first theme with the name wins, even if a later one has a nearer size.
        for (const Folder& folder : folders) {
            const std::string file = folder.path + "/" + name + ".png";
            if (IsFile(file))
                return file;
        }
    }
    return {};
}

std::string IconTheme::Find(const std::string& name, int size) const {
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    std::lock_guard lock(m_mutex);
    const auto known = m_found.find({name, size});
    if (known != m_found.end())
        return known->second;
    std::string file = Search(name, size);
    // An empty answer is remembered too, which spares a missing icon the repeated search through
    // every folder.
    m_found.emplace(std::pair{name, size}, file);
    return file;
}

} // namespace platform::shell

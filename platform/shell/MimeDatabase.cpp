/*
 * Gives a file name its type, and a type its icon names and description, from text files below the
 * data folders. The constructor loads the patterns and icon tables and no method changes them
 * afterwards, so TypeOf and IconNames read them without a lock. ReadGlobs puts each pattern in one
 * of three stores by its shape; TypeOf asks the stores in turn and stops at the first that
 * answers. Description reads XML on demand and shares its results through a map guarded by
 * m_mutex.
 */
#include "platform/shell/MimeDatabase.h"

#include <cstdlib>
#include <fnmatch.h>
#include <fstream>
#include <sstream>

namespace platform::shell {
namespace {

// Patterns are ASCII but for a rare few, and bytes of other letters are left as they are: a
// name's case is only folded where a pattern's would be.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool HasWildcard(std::string_view pattern) {
    return pattern.find_first_of("*?[") != std::string_view::npos;
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    // An empty field between two separators is kept, but one after the last is not: "50:a/b:"
    // gives two fields, and an empty line none.
    while (std::getline(stream, field, separator))
        fields.push_back(field);
    return fields;
}

// The text of the first <comment> without a language, XML's five named entities decoded.
std::string UntranslatedComment(const std::string& xml) {
    constexpr std::string_view kOpen = "<comment>", kClose = "</comment>";
    // The '>' is part of the search, so an element with an xml:lang attribute does not match.
    const std::size_t start = xml.find(kOpen);
    if (start == std::string::npos)
        return {};
    const std::size_t end = xml.find(kClose, start);
    if (end == std::string::npos)
        return {};
    const std::string raw = xml.substr(start + kOpen.size(), end - start - kOpen.size());
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    // One pass, stepping over each entity once decoded: "&amp;lt;" becomes "&lt;" and is not
    // decoded again into '<'.
    for (std::size_t i = 0; i < raw.size();) {
        bool decoded = false;
        for (const auto& [entity, c] : kEntities)
            if (raw.compare(i, entity.size(), entity) == 0) {
                text.push_back(c);
                i += entity.size();
                decoded = true;
                break;
            }
        if (!decoded) {
            text.push_back(raw[i]);
            ++i;
        }
    }
    return text;
}

} // namespace

MimeDatabase::MimeDatabase(std::vector<std::string> dataFolders) : m_folders(std::move(dataFolders)) {
    // The folders' order matters: ReadPairs keeps the first value for a type, and Best keeps the
    // earlier of two otherwise equal patterns.
    for (const std::string& folder : m_folders) {
        ReadGlobs(folder + "/mime/globs2");
        ReadPairs(folder + "/mime/icons", m_icons);
        ReadPairs(folder + "/mime/generic-icons", m_genericIcons);
    }
}

std::vector<std::string> MimeDatabase::DesktopDataFolders() {
    std::vector<std::string> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    if (home && *home == '/')
        folders.push_back(home);
    else if (user && *user == '/')
        folders.push_back(std::string(user) + "/.local/share");
    const char* system = std::getenv("XDG_DATA_DIRS");
    for (const std::string& folder : Split(system && *system ? system : "/usr/local/share:/usr/share", ':'))
        if (!folder.empty() && folder.front() == '/')
            folders.push_back(folder);
    return folders;
}

// Lines "weight:type:pattern[:flags]"; a line that does not read so is passed over.
void MimeDatabase::ReadGlobs(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> fields = Split(line, ':');
        if (fields.size() < 3 || fields[1].empty() || fields[2].empty())
            continue;
        char* end = nullptr;
        const long weight = std::strtol(fields[0].c_str(), &end, 10);
        // No digits, or anything after them, as in "50x", rejects the line, as does a weight
        // outside 0 to 100.
        if (end == fields[0].c_str() || *end || weight < 0 || weight > 100)
            continue;
        const bool caseSensitive =
            fields.size() > 3 && Split(fields[3], ',') == std::vector<std::string>{"cs"};
        const std::string& pattern = fields[2];
        // The key is lower-cased even for a case-sensitive literal or suffix, so "*.C" and "*.c"
        // share the key ".c"; a filled `exact` is what later tells Best to compare the case.
        Pattern match{fields[1], static_cast<int>(weight), caseSensitive ? pattern : std::string()};
        if (!HasWildcard(pattern))
            m_literals[AsciiLower(pattern)].push_back(std::move(match));
        else if (pattern.front() == '*' && !HasWildcard(std::string_view(pattern).substr(1)))
            m_suffixes[AsciiLower(pattern.substr(1))].push_back(std::move(match));
        else
            m_globs.push_back({caseSensitive ? pattern : AsciiLower(pattern), std::move(match)});
    }
}

// Lines "type:value"; the first folder to name a type decides it.
void MimeDatabase::ReadPairs(const std::string& path, std::map<std::string, std::string>& pairs) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && colon > 0 && colon + 1 < line.size())
            pairs.emplace(line.substr(0, colon), line.substr(colon + 1));
    }
}

const MimeDatabase::Pattern* MimeDatabase::Best(const PatternMap& map, const std::string& key,
                                                std::string_view original) {
    const auto found = map.find(key);
    if (found == map.end())
        return nullptr;
    // `original` is the stretch of the name that `key` was lowered from, equally long. For "*.C"
    // under ".c", 3 - 2 skips one character and ".C" is compared; a literal skips none. The key
    // was made from the same pattern, so the subtraction cannot go below zero.
    const Pattern* best = nullptr;
    for (const Pattern& pattern : found->second) {
        // A case-sensitive suffix was stored without its '*': its tail is what the name must hold.
        if (!pattern.exact.empty() &&
            std::string_view(pattern.exact).substr(pattern.exact.size() - key.size()) != original)
            continue;
        // Of equal weights, a pattern that asked for the name's own case is the more specific one.
        if (!best || pattern.weight > best->weight ||
            (pattern.weight == best->weight && !pattern.exact.empty() && best->exact.empty()))
            best = &pattern;
    }
    return best;
}

std::string MimeDatabase::TypeOf(std::string_view fileName) const {
    if (fileName.empty())
        return {};
    const std::string lower = AsciiLower(fileName);
    if (const Pattern* literal = Best(m_literals, lower, fileName))
        return literal->type;
    // From the longest suffix to the shortest: "a.tar.gz" tries ".tar.gz" before ".gz", so length
    // beats weight, which only decides between patterns of the same suffix. Lower-casing keeps the
    // length, so `start` fits both strings.
    for (std::size_t start = 0; start < lower.size(); ++start)
        if (const Pattern* suffix = Best(m_suffixes, lower.substr(start), fileName.substr(start)))
            return suffix->type;
    const Glob* best = nullptr;
    const std::string name(fileName);
    for (const Glob& glob : m_globs) {
        // A lower-cased pattern is held against the lowered name, a case-sensitive one against the
        // name as given. With no flags, '*' also matches a leading dot and '/'.
        const bool matches =
            fnmatch(glob.pattern.c_str(), glob.match.exact.empty() ? lower.c_str() : name.c_str(), 0) == 0;
        if (matches &&
            (!best || glob.match.weight > best->match.weight ||
             (glob.match.weight == best->match.weight && glob.pattern.size() > best->pattern.size())))
            best = &glob;
    }
    return best ? best->match.type : std::string();
}

std::vector<std::string> MimeDatabase::IconNames(const std::string& type) const {
    const std::size_t slash = type.find('/');
    if (slash == std::string::npos)
        return {};
    std::vector<std::string> names;
    const auto icon = m_icons.find(type);
    if (icon != m_icons.end())
        names.push_back(icon->second);
    // "text/x-foo" gives "text-x-foo" and, with no entry in either table, "text-x-generic" after
    // it.
    std::string own = type;
    own[slash] = '-';
    names.push_back(own);
    const auto generic = m_genericIcons.find(type);
    names.push_back(generic != m_genericIcons.end() ? generic->second : type.substr(0, slash) + "-x-generic");
    return names;
}

std::string MimeDatabase::Description(const std::string& type) const {
    // A type names a file below the folder: nothing that could climb out of it.
    if (type.empty() || type.find("..") != std::string::npos || type.front() == '/')
        return {};
    // Held while the files are read, so two threads asking for one type do not both read it; other
    // callers wait meanwhile.
    std::lock_guard lock(m_mutex);
    const auto known = m_descriptions.find(type);
    if (known != m_descriptions.end())
        return known->second;
    std::string description;
    for (const std::string& folder : m_folders) {
        std::ifstream in(folder + "/mime/" + type + ".xml");
        if (!in)
            continue;
        std::stringstream xml;
        xml << in.rdbuf();
        description = UntranslatedComment(xml.str());
        if (!description.empty())
            break;
    }
    // An empty result is kept too, so a type without a description is not searched for again in
    // every folder.
    m_descriptions.emplace(type, description);
    return description;
}

} // namespace platform::shell

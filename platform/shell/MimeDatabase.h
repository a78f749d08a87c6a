#pragma once
// The desktop's shared database of file types, read from the "mime" folder of each data folder:
// the name patterns (globs2) that give a file name its type, the icon names (icons,
// generic-icons) and the type's description (the per-type XML file's untranslated comment).
// Only the small text files are read, once, when the database is loaded; descriptions are read
// when first asked for and kept. A folder without a database adds nothing; with none at all
// every name is of no known type.
// Thread-safe once loaded.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::shell {

class MimeDatabase {
public:
    // The data folders in order of precedence, each holding (or not) a "mime" folder.
    explicit MimeDatabase(std::vector<std::string> dataFolders);

    // The data folders the desktop names: the user's own, then the system's.
    static std::vector<std::string> DesktopDataFolders();

    // The type of a file by its name ("a.tar.gz", ".txt"): a whole-name pattern first, then the
    // longest matching suffix, then any other pattern, the heaviest of equals winning. Letters
    // match either case unless the pattern asks for its own case, and such a pattern wins over an
    // equally heavy one that does not ("x.C" is C++, "x.c" C). Empty when no pattern matches.
    std::string TypeOf(std::string_view fileName) const;
    // The icon names to try for a type, best first: its own icon, then its generic icon.
    std::vector<std::string> IconNames(const std::string& type) const;
    // The type's description in the database's own language; empty when it has none.
    std::string Description(const std::string& type) const;

    bool Empty() const { return m_suffixes.empty() && m_literals.empty() && m_globs.empty(); }

private:
    struct Pattern {
        std::string type;
        int weight = 0;
        std::string exact; // the pattern's own text, when it matches only in its own case
    };
    struct Glob {
        std::string pattern; // lower-cased unless the match is case-sensitive
        Pattern match;
    };
    using PatternMap = std::unordered_map<std::string, std::vector<Pattern>>;

    void ReadGlobs(const std::string& path);
    static void ReadPairs(const std::string& path, std::map<std::string, std::string>& pairs);
    // The heaviest pattern under the key that matches the name's case.
    static const Pattern* Best(const PatternMap& map, const std::string& key, std::string_view original);

    std::vector<std::string> m_folders;
    PatternMap m_literals; // whole names
    PatternMap m_suffixes; // "*.txt" kept as ".txt"
    std::vector<Glob> m_globs;
    std::map<std::string, std::string> m_icons;
    std::map<std::string, std::string> m_genericIcons;

    mutable std::mutex m_mutex; // guards the descriptions read so far
    mutable std::map<std::string, std::string> m_descriptions;
};

} // namespace platform::shell

// Reads every #include "..." of the folders a layers file names and reports each that reaches a
// folder its own does not build on, as file:line, so a call upward is caught where it is written
// rather than at the link of a library that no longer sees the other.
//
//   orvane_layercheck <root> <layers file>   exit 0 when every include keeps to the layers, 1
//                                            when one does not, 2 when the input cannot be read

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each folder with the folders it builds on directly, in the layers file's order.
using Layers = std::vector<std::pair<std::string, std::vector<std::string>>>;

bool Names(const Layers& layers, const std::string& folder) {
    return std::any_of(layers.begin(), layers.end(),
                       [&](const auto& layer) { return layer.first == folder; });
}

bool ReadLayers(const fs::path& file, Layers& layers) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "layercheck: cannot read the layers file %s\n", file.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "layercheck: %s:%d: expected \"folder: folders below\"\n", file.c_str(),
                         number);
            return false;
        }
        layers.emplace_back(line.substr(0, colon), std::vector<std::string>{});
        std::vector<std::string>& below = layers.back().second;
        std::istringstream names(line.substr(colon + 1));
        for (std::string name; names >> name;) {
            if (!Names(layers, name)) {
                std::fprintf(stderr, "layercheck: %s:%d: %s is used before its own line\n", file.c_str(),
                             number, name.c_str());
                return false;
            }
            below.push_back(name);
        }
    }
    return true;
}

// Every folder a folder may include: itself and all it builds on, directly or not. The layers file
// names a folder before any folder that builds on it, so one pass in the file's order closes the sets.
std::map<std::string, std::set<std::string>> Reachable(const Layers& layers) {
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [folder, below] : layers) {
        std::set<std::string>& mine = reach[folder];
        mine.insert(folder);
        for (const std::string& name : below)
            mine.insert(reach.at(name).begin(), reach.at(name).end());
    }
    return reach;
}

// The layer a path of the tree lies in: the longest folder of the layers that holds it, or empty.
std::string LayerOf(const Layers& layers, const std::string& path) {
    std::string found;
    for (const auto& [folder, below] : layers)
        if (path.starts_with(folder + "/") && folder.size() > found.size())
            found = folder;
    return found;
}

// The header an include line names, when it is a quoted include.
bool IncludedPath(const std::string& line, std::string& path) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return false;
    const std::size_t open = line.find('"', at + 7);
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos)
        return false;
    path = line.substr(open + 1, close - open - 1);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <root> <layers file>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    Layers layers;
    if (!ReadLayers(argv[2], layers))
        return 2;
    const auto reach = Reachable(layers);

    std::vector<fs::path> files;
    for (const auto& [folder, below] : layers) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file() && (it->path().extension() == ".h" || it->path().extension() == ".cpp"))
                files.push_back(it->path());
        if (error) {
            std::fprintf(stderr, "layercheck: cannot read %s: %s\n", (root / folder).c_str(),
                         error.message().c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());

    int upward = 0;
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, root).generic_string();
        const std::string own = LayerOf(layers, relative);
        std::ifstream in(file);
        std::string line, included;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!IncludedPath(line, included) || included.find('/') == std::string::npos)
                continue;
            const std::string theirs = LayerOf(layers, included);
            if (theirs.empty()) {
                // A header of the tree outside every layer (a test's, a tool's) is no part of the code.
                if (fs::exists(root / included)) {
                    std::printf("%s:%d: %s includes %s, which lies in no layer\n", relative.c_str(), number,
                                own.c_str(), included.c_str());
                    ++upward;
                }
                continue;
            }
            if (reach.at(own).contains(theirs))
                continue;
            std::printf("%s:%d: %s includes %s, but %s does not build on %s\n", relative.c_str(), number,
                        own.c_str(), included.c_str(), own.c_str(), theirs.c_str());
            ++upward;
        }
    }
    if (upward > 0) {
        std::printf("%d include%s reach a folder above or beside their own\n", upward,
                    upward == 1 ? "" : "s");
        return 1;
    }
    std::printf("%zu files keep to the layers\n", files.size());
    return 0;
}

// How fast the engine matches: share names against typical masks, and the text finder over a
// 64 MB file, with the text found only at its very end or not at all. The text runs show MB/s.
//
// Kinds of text search, each a search of the file's bytes: a plain ASCII word, one holding an "i"
// (which must also watch for the dotted capital I), a word outside ASCII, a pattern with a
// wildcard, and a UTF-16 file.

#include "engine/TextFinder.h"
#include "engine/WildcardMatch.h"
#include "platform/base/TextCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTextBytes = 64 * 1024 * 1024;

// Prose-like text of common words, every line ending in a newline; tail is put at the very end.
std::string GenerateText(std::size_t size, const std::string& tail) {
    static const char* const words[] = {"the",   "search", "folder", "network", "share", "music", "file",
                                        "Quick", "brown",  "over",   "lazy",    "data",  "Zebra", "report",
                                        "value", "under",  "table",  "yellow",  "shelf", "path"};
    std::mt19937 random(7);
    std::string text;
    text.reserve(size + tail.size());
    while (text.size() + tail.size() < size) {
        text += words[random() % std::size(words)];
        text += random() % 12 == 0 ? '\n' : ' ';
    }
    text.resize(size - tail.size(), ' ');
    return text + tail;
}

std::string Utf16Le(const std::string& utf8) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : platform::text::WideToUtf16(platform::text::Utf8ToWide(utf8))) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

class Files {
public:
    Files() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        m_root = pattern;
        const std::string text = GenerateText(kTextBytes, "Needle Ärger nIMBLE");
        Write("utf8.txt", text);
        Write("utf16.txt", Utf16Le(text.substr(text.size() - kTextBytes / 2)));
    }
    ~Files() { std::filesystem::remove_all(m_root); }

    std::wstring Path(const char* name) const { return platform::text::Utf8ToWide(m_root + "/" + name); }

private:
    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(m_root + "/" + name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string m_root;
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

void FindInFile(benchmark::State& state, const char* file, const wchar_t* pattern, bool expected) {
    const std::wstring path = TheFiles().Path(file);
    const auto bytes = static_cast<std::int64_t>(
        std::filesystem::file_size(std::filesystem::path(platform::text::WideToUtf8(path))));
    for (auto _ : state) {
        CTextFinder finder;
        finder.Open(path.c_str());
        const bool found = finder.Find(pattern) != FALSE;
        if (found != expected)
            state.SkipWithError("wrong answer");
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

BENCHMARK_CAPTURE(FindInFile, ascii_word_at_end, "utf8.txt", L"*needle*", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInFile, ascii_word_absent, "utf8.txt", L"*haystack*", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInFile, word_with_i_at_end, "utf8.txt", L"*nimble*", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInFile, word_with_i_absent, "utf8.txt", L"*missing*", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInFile, non_ascii_word_at_end, "utf8.txt", L"*ärger*", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInFile, wildcard_at_end, "utf8.txt", L"*ne?dle*", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInFile, wildcard_absent, "utf8.txt", L"*hay?tack*", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInFile, utf16_word_at_end, "utf16.txt", L"*needle*", true)
    ->Unit(benchmark::kMillisecond);

void MatchShareNames(benchmark::State& state, const wchar_t* mask) {
    const std::vector<std::wstring> names = {L"Music",  L"public", L"Documents", L"IPC$",   L"print$",
                                             L"backup", L"mp3s",   L"Videos",    L"photos", L"c$"};
    std::size_t matched = 0;
    for (auto _ : state) {
        for (const std::wstring& name : names)
            matched += WildcardMatch(name.c_str(), mask, FALSE) != FALSE;
    }
    benchmark::DoNotOptimize(matched);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}

BENCHMARK_CAPTURE(MatchShareNames, star_word_star, L"*music*");
BENCHMARK_CAPTURE(MatchShareNames, prefix, L"mp3*");
BENCHMARK_CAPTURE(MatchShareNames, suffix, L"*$");
BENCHMARK_CAPTURE(MatchShareNames, classes, L"\\A?\\0*");
BENCHMARK_CAPTURE(MatchShareNames, pathological, L"*a*a*a*a*a*a*b");

} // namespace

BENCHMARK_MAIN();

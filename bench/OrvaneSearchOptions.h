/*
 * Turns a command line into an Options and that into the SearchCriteria of a search.
 * ParseArguments walks the arguments once and hands dates, addresses and folders to the small
 * parsers above it; an empty result from the date or range parser becomes its own empty result, so
 * a caller gets a whole set of options or none. CriteriaOf then carries over the masks, the kind
 * of area and the filters. The folders, UNC paths, address ranges, port and thread count stay in
 * Options, where the caller has to read them.
 */
#pragma once
// The command line of orvane-search: what to search, where and how, as search criteria.

#include "engine/IPRange.h"
#include "engine/SearchCriteria.h"
#include "platform/base/TextCodec.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvanesearch {

// An optional left empty means the option was not given, which differs from a zero: --min-size 0
// still turns the size filter on, with a limit of 0.
struct Options {
    CString masks = L"*";
    std::optional<CString> text;
    std::optional<long long> minSize;
    std::optional<long long> maxSize;
    std::optional<COleDateTime> after;
    std::optional<COleDateTime> before;
    std::optional<CString> shareMask;
    int threads = 8;
    bool countOnly = false;
    // Search once before the measured search, so that the network helpers it starts are ready, as
    // in a program that has searched before.
    bool warm = false;
    std::vector<std::string> folders; // local, absolute
    std::vector<CString> uncPaths;    // \\host\share\dir
    std::vector<CIPRange> ipRanges;
    std::optional<std::string> port;
};

inline CString Wide(const std::string& text) {
    return CString(platform::text::Utf8ToWide(text).c_str());
}

// The caller picks the time of day, which makes both ends of a date filter take in their whole
// day: midnight for --after, 23:59:59 for --before.
inline std::optional<COleDateTime> ParseDay(const std::string& text, int hour, int minute, int second) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d", &year, &month, &day) != 3)
        return std::nullopt;
    COleDateTime date(year, month, day, hour, minute, second);
    // Three numbers need not make a date: 2023-02-30 reads well above and is refused here.
    if (date.GetStatus() != COleDateTime::valid)
        return std::nullopt;
    return date;
}

// a.b.c.d in host order.
inline std::optional<DWORD> ParseAddress(const std::string& text) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &rest) != 4 || a > 255 || b > 255 ||
        c > 255 || d > 255)
        return std::nullopt;
    return static_cast<DWORD>((a << 24) | (b << 16) | (c << 8) | d);
}

// FROM-TO, or one address.
inline std::optional<CIPRange> ParseRange(const std::string& text) {
    const std::size_t dash = text.find('-');
    // Without a dash the position is npos and substr takes the whole text; the one address then
    // serves as both ends. With a dash, an empty side fails in ParseAddress.
    const std::optional<DWORD> from = ParseAddress(text.substr(0, dash));
    const std::optional<DWORD> to = dash == std::string::npos ? from : ParseAddress(text.substr(dash + 1));
    if (!from || !to)
        return std::nullopt;
    return CIPRange(*from, *to);
}

// The folder as an absolute path without "." or ".." parts or doubled slashes. A path that is so
// already is taken as it stands: the normalisation costs tens of microseconds, which thousands of
// folders given as entries pay on every measured run.
inline std::string AbsoluteFolder(const std::string& folder) {
    // The search for "/." also catches names that begin with a dot, such as /home/.cache; they
    // merely take the slower way and come out the same.
    const bool normal = folder.starts_with('/') && folder.find("//") == std::string::npos &&
                        folder.find("/.") == std::string::npos;
    return normal ? folder : std::filesystem::absolute(folder).lexically_normal().string();
}

inline int Usage() {
    std::fprintf(stderr,
                 "usage: orvane-search [-m MASKS] [-s SHARE-MASKS] [-t TEXT] [--min-size N | --max-size N] "
                 "[--after YYYY-MM-DD] [--before YYYY-MM-DD] [-j THREADS] [-c] [--warm] [--port PORT] "
                 "FOLDER | \\\\HOST\\SHARE[\\DIR] ... | --ip FROM-TO ...\n");
    return 2;
}

inline std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-c") {
            options.countOnly = true;
        } else if (arg == "--warm") {
            options.warm = true;
        } else if (arg.starts_with("-") && !hasValue) {
            // The options tested below all take a value, so one that stands last is refused here
            // and their ++i cannot run past argc. -c and --warm are tested earlier because they
            // may stand last. The value is taken as it is: -t -c searches for the text "-c".
            return std::nullopt;
        } else if (arg == "-m") {
            options.masks = Wide(argv[++i]);
        } else if (arg == "-s") {
            options.shareMask = Wide(argv[++i]);
        } else if (arg == "--ip") {
            const std::optional<CIPRange> range = ParseRange(argv[++i]);
            if (!range)
                return std::nullopt;
            // Ranges add up when --ip is repeated, as folders and UNC paths do; for the other
            // options with a value the last one given wins.
            options.ipRanges.push_back(*range);
        } else if (arg == "--port") {
            options.port = argv[++i];
        } else if (arg == "-t") {
            options.text = Wide(argv[++i]);
        } else if (arg == "--min-size") {
            options.minSize = std::atoll(argv[++i]);
        } else if (arg == "--max-size") {
            options.maxSize = std::atoll(argv[++i]);
        } else if (arg == "--after") {
            if (!(options.after = ParseDay(argv[++i], 0, 0, 0)))
                return std::nullopt;
        } else if (arg == "--before") {
            if (!(options.before = ParseDay(argv[++i], 23, 59, 59)))
                return std::nullopt;
        } else if (arg == "-j") {
            options.threads = std::atoi(argv[++i]);
        } else if (arg.starts_with("-")) {
            return std::nullopt;
        } else if (arg.starts_with("\\\\")) {
            options.uncPaths.push_back(Wide(arg));
        } else {
            options.folders.push_back(AbsoluteFolder(arg));
        }
    }
    const bool anyTree = !options.folders.empty() || !options.uncPaths.empty();
    // The two sides are equal when both trees and ranges were given or neither was, so exactly one
    // kind passes. A minimum and a maximum together are refused because the criteria hold a single
    // size limit.
    if (anyTree == !options.ipRanges.empty() || (options.minSize && options.maxSize))
        return std::nullopt;
    return options;
}

inline SearchCriteria CriteriaOf(const Options& options) {
    SearchCriteria criteria;
    criteria.strFileMask = options.masks;
    criteria.strShareMask = options.shareMask.value_or(CString());
    // For folders and UNC paths the area keeps the default of SearchCriteria.
    if (!options.ipRanges.empty())
        criteria.nSearchArea = SearchCriteria::kAreaIpRanges;
    if (options.text) {
        criteria.bTextFilter = TRUE;
        criteria.strText = *options.text;
    }
    if (options.minSize || options.maxSize) {
        criteria.bSizeFilter = TRUE;
        // ParseArguments lets through only one of the two sizes; in an Options filled otherwise
        // with both, the minimum would win.
        criteria.nSizeMode = options.minSize ? SearchCriteria::kAtLeast : SearchCriteria::kAtMost;
        criteria.nSizeLimit = options.minSize ? *options.minSize : *options.maxSize;
    }
    if (options.after || options.before) {
        criteria.bDateFilter = TRUE;
        criteria.dateFilter.nWhichTime = CFindDate::kModified;
        // The filter needs both ends, so a missing one becomes the first or last date COleDateTime
        // can hold. With only --after 2024-03-01 it runs from that midnight to the end of the year
        // 9999.
        criteria.dateFilter.dateFrom = options.after.value_or(COleDateTime(100, 1, 1, 0, 0, 0));
        criteria.dateFilter.dateTo = options.before.value_or(COleDateTime(9999, 12, 31, 23, 59, 59));
    }
    return criteria;
}

} // namespace orvanesearch

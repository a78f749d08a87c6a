// Image files whose headers claim more than they hold or more than memory allows: each load fails
// with NULL and a last error, never with an allocation the size of the claim or an escaping
// exception, also in a process whose memory is limited.

#include "platform/base/TextCodec.h"
#include "platform/gdi/BmpCodec.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/LastError.h"
#include "tests/gdi/BmpFiles.h"
#include "tests/gdi/PngFiles.h"
#include "tests/support/SanitizerBuild.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

constexpr char kNoLimitUnderSanitizer[] =
    "a sanitizer's shadow memory does not fit under an address-space limit";

using gditest::MakePng;
using gditest::PlainRows;
using gditest::Put16;
using gditest::Put32;

using testsupport::WriteFile;

namespace {

// An 8-bit run-length bitmap of `width` x `height` whose data is `runBytes` bytes of full runs.
std::vector<BYTE> RunLengthBmp(DWORD width, DWORD height, std::size_t runBytes) {
    constexpr DWORD kHeaders = 14 + 40 + 256 * 4;
    std::vector<BYTE> out = {'B', 'M'};
    Put32(out, static_cast<DWORD>(kHeaders + runBytes));
    Put32(out, 0);
    Put32(out, kHeaders);
    for (DWORD field : {40u, width, height})
        Put32(out, field);
    Put16(out, 1);
    Put16(out, 8);
    for (DWORD field : {1u, static_cast<DWORD>(runBytes), 0u, 0u, 256u, 0u})
        Put32(out, field);
    out.resize(kHeaders, 0x80);
    for (std::size_t i = 0; i < runBytes / 2; ++i)
        out.insert(out.end(), {255, 7});
    return out;
}

// A 1-bit uncompressed bitmap of `side` x `side`, all of index 0.
std::vector<BYTE> MonoBmp(DWORD side) {
    const DWORD stride = (side + 31) / 32 * 4;
    std::vector<BYTE> out = {'B', 'M'};
    Put32(out, 14 + 40 + 8 + stride * side);
    Put32(out, 0);
    Put32(out, 14 + 40 + 8);
    for (DWORD field : {40u, side, side})
        Put32(out, field);
    Put16(out, 1);
    Put16(out, 1);
    for (DWORD field : {0u, stride * side, 0u, 0u, 2u, 0u, 0u, 0x00FFFFFFu})
        Put32(out, field);
    out.resize(out.size() + static_cast<std::size_t>(stride) * side, 0);
    return out;
}

struct Hostile {
    const char* what;
    const char* name;
    std::vector<BYTE> bytes;
};

std::vector<Hostile> HostileFiles() {
    return {
        // Sixty-odd bytes claiming a 1 GiB image.
        {"PNG claiming 16384 x 16384", "huge.png", MakePng(16384, 16384, 8, 6, {0})},
        // Within the sane size, but no deflate stream of this length inflates to 64 MiB.
        {"PNG claiming 4096 x 4096 in a few bytes", "short.png", MakePng(4096, 4096, 8, 6, {0})},
        {"PNG wider than any side allowed", "wide.png", MakePng(0x10000, 1, 1, 0, {0})},
        // Runs could fill this claim from 2 MB of data; the claim is beyond the sane size.
        {"RLE bitmap claiming 16384 x 16384", "huge.bmp", RunLengthBmp(16384, 16384, std::size_t{2} << 20)},
    };
}

HANDLE LoadFile(const std::filesystem::path& path) {
    return LoadImageW(nullptr, platform::text::Utf8ToWide(path.string()).c_str(), IMAGE_BITMAP, 0, 0,
                      LR_LOADFROMFILE);
}

// Runs `body` in a forked child whose address space may grow by `headroom` bytes beyond what it
// has; the child's exit status, or 128 plus the signal that ended it.
int InLimitedChild(std::size_t headroom, const std::function<int()>& body) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t limit =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
        const rlimit bound{limit, limit};
        _exit(setrlimit(RLIMIT_AS, &bound) == 0 ? body() : 99);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HostileImage, ClaimsBeyondTheFileOrTheSaneSizeFailAsInvalidData) {
    testsupport::TempDir dir;
    for (const Hostile& file : HostileFiles()) {
        SCOPED_TRACE(file.what);
        WriteFile(dir / file.name, file.bytes);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadFile(dir / file.name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    }
    std::string error;
    EXPECT_EQ(platform::gdi::LoadPngFromMemory(HostileFiles()[0].bytes, &error), nullptr);
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    EXPECT_FALSE(platform::gdi::DecodeBmpFile(HostileFiles()[3].bytes));
}

TEST(HostileImage, LoadsUnderAMemoryLimitFailCleanlyAndSmallImagesStillLoad) {
    if (testsupport::kSanitized)
        GTEST_SKIP() << kNoLimitUnderSanitizer;
    testsupport::TempDir dir;
    std::vector<Hostile> files = HostileFiles();
    // Sane sizes whose pixels outgrow the limit: the PNG's surface cannot be had, and the bitmap's
    // decoding buffers throw on the way.
    files.push_back(
        {"PNG of 8192 x 8192 grey", "big.png", MakePng(8192, 8192, 1, 0, PlainRows(1024, 8192, 0))});
    files.push_back({"bitmap of 8192 x 8192 in one bit", "big.bmp", MonoBmp(8192)});
    const std::vector<BYTE> small = MakePng(3, 2, 8, 2, PlainRows(9, 2, 0x40));
    for (const Hostile& file : files)
        WriteFile(dir / file.name, file.bytes);
    WriteFile(dir / "small.png", small);
    const int status = InLimitedChild(std::size_t{160} << 20, [&] {
        for (std::size_t i = 0; i < files.size(); ++i) {
            SetLastError(ERROR_SUCCESS);
            if (LoadFile(dir / files[i].name) != nullptr || GetLastError() == ERROR_SUCCESS)
                return static_cast<int>(10 + i);
        }
        HANDLE loaded = LoadFile(dir / "small.png");
        if (!loaded)
            return 1;
        return DeleteObject(loaded) ? 0 : 2;
    });
    EXPECT_EQ(status, 0)
        << "10 + n: file n loaded or failed without a last error; above 128: killed by a signal";
}

TEST(HostileImage, SaneSizesBeyondMemoryReportShortMemory) {
    if (testsupport::kSanitized)
        GTEST_SKIP() << kNoLimitUnderSanitizer;
    testsupport::TempDir dir;
    WriteFile(dir / "big.png", MakePng(8192, 8192, 1, 0, PlainRows(1024, 8192, 0)));
    WriteFile(dir / "big.bmp", MonoBmp(8192));
    for (const char* name : {"big.png", "big.bmp"}) {
        SCOPED_TRACE(name);
        const int status = InLimitedChild(std::size_t{160} << 20, [&] {
            SetLastError(ERROR_SUCCESS);
            return LoadFile(dir / name) == nullptr && GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? 0 : 1;
        });
        EXPECT_EQ(status, 0);
    }
}

TEST(HostileImage, CopiesToASizeBeyondMemoryFailAndKeepTheOriginal) {
    if (testsupport::kSanitized)
        GTEST_SKIP() << kNoLimitUnderSanitizer;
    struct Case {
        const char* what;
        UINT type;
    };
    for (const Case& each : {Case{"bitmap", IMAGE_BITMAP}, Case{"icon", IMAGE_ICON}}) {
        SCOPED_TRACE(each.what);
        const int status = InLimitedChild(std::size_t{160} << 20, [&] {
            const BYTE bits[4 * 4 * 4] = {};
            HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, bits);
            HANDLE original = bitmap;
            if (each.type == IMAGE_ICON) {
                ICONINFO info{TRUE, 0, 0, bitmap, bitmap};
                original = CreateIconIndirect(&info);
            }
            if (!original)
                return 1;
            SetLastError(ERROR_SUCCESS);
            // 16384 x 16384 pixels of four bytes: 1 GiB, far beyond the limit.
            if (CopyImage(original, each.type, 16384, 16384, LR_COPYDELETEORG) != nullptr)
                return 2;
            if (GetLastError() != ERROR_NOT_ENOUGH_MEMORY)
                return 3;
            const bool kept = each.type == IMAGE_ICON ? DestroyIcon(static_cast<HICON>(original)) != FALSE
                                                      : GetObject(original, 0, nullptr) != 0;
            return kept ? 0 : 4;
        });
        EXPECT_EQ(status, 0) << "2: a copy was made; 3: no short-memory error; 4: the original is gone; "
                                "above 128: killed by a signal";
    }
}

} // namespace

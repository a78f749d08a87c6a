// CArchive on a CMemFile against plain memcpy of the same bytes, for a million mixed records (a
// DWORD, a LONGLONG, a short string and a double). The baseline does the same per-field work (the
// string's length prefix and its UTF-16 conversion) without the archive; the ratio is printed at
// the end. Goal: the archive within 3x of the baseline.

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/TextCodec.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Both benchmarks write and then read back this many records in one iteration. The baseline also
// sizes its buffer from it, at 64 bytes a record.
constexpr int kRecords = 1000000;

// Built on the first call and shared by both benchmarks. The callers index it with i & 15, so its
// size has to stay at 16 or the mask must change with it.
const std::vector<CString>& Names() {
    static const std::vector<CString> names = [] {
        std::vector<CString> all;
        for (int i = 0; i < 16; ++i) {
            CString name;
            name.Format(L"file-%d.txt", i * 37);
            all.push_back(name);
        }
        return all;
    }();
    return names;
}

// The order and width of the fields here must match LoadRecords. The cast to LONGLONG comes before
// the multiplication because 999999 * 4099 is about 4.1 billion, too large for an int.
void StoreRecords(CArchive& ar) {
    const auto& names = Names();
    for (int i = 0; i < kRecords; ++i)
        ar << static_cast<DWORD>(i) << static_cast<LONGLONG>(i) * 4099 << names[i & 15] << i * 0.5;
}

void LoadRecords(CArchive& ar) {
    DWORD dw;
    LONGLONG ll;
    CString name;
    double d;
    for (int i = 0; i < kRecords; ++i) {
        ar >> dw >> ll >> name >> d;
        benchmark::DoNotOptimize(name.GetString());
    }
    benchmark::DoNotOptimize(dw + ll + d);
}

void BM_ArchiveWriteRead(benchmark::State& state) {
    for (auto _ : state) {
        CMemFile file(1 << 20);
        {
            CArchive ar(&file, CArchive::store);
            StoreRecords(ar);
            // Closing hands over what the archive still buffers, so it has to come before the
            // rewind and the load.
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        LoadRecords(ar);
        state.counters["bytes"] = static_cast<double>(file.GetLength());
    }
}
BENCHMARK(BM_ArchiveWriteRead)->Unit(benchmark::kMillisecond);

// Copies the raw bytes, so the offset needs no alignment, and moves it past the value. The caller
// must have made room: nothing is checked here.
template <class T> void Put(std::vector<BYTE>& out, size_t& at, T value) {
    std::memcpy(out.data() + at, &value, sizeof value);
    at += sizeof value;
}

template <class T> T Get(const std::vector<BYTE>& in, size_t& at) {
    T value;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

void BM_MemcpyWriteRead(benchmark::State& state) {
    const auto& names = Names();
    for (auto _ : state) {
        // A record takes 24 bytes plus two for each UTF-16 unit. The longest name, file-555.txt,
        // has 12 units and makes 48 bytes, so 64 is enough.
        std::vector<BYTE> buffer(static_cast<size_t>(kRecords) * 64);
        size_t at = 0;
        for (int i = 0; i < kRecords; ++i) {
            Put(buffer, at, static_cast<DWORD>(i));
            Put(buffer, at, static_cast<LONGLONG>(i) * 4099);
            const std::u16string units = platform::text::WideToUtf16(names[i & 15].View());
            // The length sits in the top byte above a fixed 24-bit mark: 12 units give 0x0CFFFEFF,
            // and the reader's shift by 24 gives 12 again. This holds only up to 255 units.
            Put(buffer, at, static_cast<DWORD>(0xFFFEFF | (units.size() << 24)));
            std::memcpy(buffer.data() + at, units.data(), units.size() * 2);
            at += units.size() * 2;
            Put(buffer, at, i * 0.5);
        }
        const size_t end = at;
        at = 0;
        DWORD dw = 0;
        LONGLONG ll = 0;
        double d = 0;
        // Stops exactly at the end only because each read takes the same sizes in the same order
        // as the writes.
        while (at < end) {
            dw = Get<DWORD>(buffer, at);
            ll = Get<LONGLONG>(buffer, at);
            const size_t length = Get<DWORD>(buffer, at) >> 24;
            std::u16string units(length, u'\0');
            std::memcpy(units.data(), buffer.data() + at, length * 2);
            at += length * 2;
            const CString name(platform::text::Utf16ToWide(units));
            benchmark::DoNotOptimize(name.GetString());
            d = Get<double>(buffer, at);
        }
        benchmark::DoNotOptimize(dw + ll + d);
        state.counters["bytes"] = static_cast<double>(end);
    }
}
BENCHMARK(BM_MemcpyWriteRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto archive = reporter.times.find("BM_ArchiveWriteRead");
    const auto baseline = reporter.times.find("BM_MemcpyWriteRead");
    // A benchmark filtered out on the command line has no entry, and then no ratio is printed.
    if (archive != reporter.times.end() && baseline != reporter.times.end() && baseline->second.best > 0) {
        const bench::Figure ratio = archive->second / baseline->second;
        std::printf(
            "CArchive / memcpy for %d records written and read: best %.2fx, median %.2fx (goal: within 3x)\n",
            kRecords, ratio.best, ratio.median);
    }
    benchmark::Shutdown();
}

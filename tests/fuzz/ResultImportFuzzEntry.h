#pragma once
// The result file reader's fuzzing entry, shared by the libFuzzer target and the test that replays
// the seed corpus with the normal build.
//
// The input is the whole file, read through the same path as Open Results reads a chosen file (a
// file in memory, named by its descriptor). Whatever the bytes, the read ends with a verdict and a
// reason for any refusal, and every entry it keeps names one entry of an absolute folder within the
// lengths the system allows. A violation aborts, which the fuzzer reports as a crash.

#include "app/ResultImportFile.h"
#include "platform/base/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace resultimportfuzz {

inline void Require(bool bHeld) {
    if (!bHeld)
        std::abort();
}

// True when the bytes read as a whole result file.
inline bool ReadResultFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("results.xml", MFD_CLOEXEC);
    Require(fd >= 0 && ftruncate(fd, 0) == 0 &&
            (size == 0 || pwrite(fd, data, size, 0) == static_cast<ssize_t>(size)));
    CResultImportFile file;
    const bool bRead = file.Read(CString((L"/proc/self/fd/" + std::to_wstring(fd)).c_str()));
    Require(bRead == (file.GetProblem() == CResultImportFile::Problem::kNone));
    Require(bRead || !file.GetReason().IsEmpty());
    for (const CResultImportFile::Entry& entry : file.GetEntries()) {
        Require(entry.nFolder < file.GetFolders().size());
        const std::wstring_view name = entry.strName.View();
        const std::wstring_view folder = file.GetFolders()[entry.nFolder].View();
        Require(!name.empty() && name != L"." && name != L".." && name.find(L'/') == std::wstring_view::npos);
        Require(!folder.empty() && (folder[0] == L'/' || folder.starts_with(L"\\\\")));
        Require(platform::text::WideToUtf8(folder).size() + platform::text::WideToUtf8(name).size() <
                CResultImportFile::kMaxPathBytes);
    }
    return bRead;
}

} // namespace resultimportfuzz

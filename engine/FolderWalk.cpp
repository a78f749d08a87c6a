#include "engine/FolderWalk.h"

#include "engine/FolderHandle.h"
#include "engine/FolderQueue.h"
#include "engine/FolderReader.h"
#include "engine/FoundItem.h"
#include "engine/ResultSink.h"
#include "platform/base/Exception.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <fcntl.h>

#include <algorithm>
#include <iterator>
#include <utility>

CFolderWalk::CFolderWalk(const SearchCriteria& criteria, CResultSink& sink,
                         const std::atomic<bool>& stopRequested, engine::FailureCounter& failures)
    : m_criteria(criteria), m_sink(sink), m_countsOnly(!sink.KeepsRows()), m_stopRequested(stopRequested),
      m_failures(failures), m_textPattern(engine::ContainsPattern(criteria.strText)),
      m_reader(std::make_unique<CFolderReader>()) {
    for (const CString& piece : engine::SplitMaskList(criteria.strFileMask))
        m_masks.emplace_back(piece.View());
}

CFolderWalk::~CFolderWalk() = default;

void CFolderWalk::WalkEntry(const CString& path, CFolderQueue* queue, bool handedOver) {
    if (m_masks.empty())
        return; // no mask selects anything: nothing to read
    // An explicit stack rather than recursion: a tree as deep as Linux's path limit allows must
    // not exhaust a worker's stack, and only one listing is read at a time. Children are pushed
    // in reverse so that they are walked in listed order, depth first.
    m_queue = queue;
    m_pending.assign(1, path);
    m_pendingParents.assign(1, nullptr);
    const bool local = !platform::path::IsUnc(path.View());
    bool isEntryRoot = !handedOver;
    while (!m_pending.empty() && !StopRequested()) {
        const CString folder = std::move(m_pending.back());
        m_pending.pop_back();
        std::shared_ptr<CFolderHandle> parent = std::move(m_pendingParents.back());
        m_pendingParents.pop_back();
        m_subfolders.clear();
        ReadFolder(folder, parent.get(), isEntryRoot, m_subfolders);
        parent.reset(); // closed here when this was the last of its subfolders
        isEntryRoot = false;
        const std::shared_ptr<CFolderHandle> held = m_subfolders.empty() ? nullptr : m_reader->Hold();
        m_pendingParents.insert(m_pendingParents.end(), m_subfolders.size(), held);
        std::move(m_subfolders.rbegin(), m_subfolders.rend(), std::back_inserter(m_pending));
        if (queue == nullptr)
            continue;
        queue->CountDone(m_subfolders.size());
        if (queue->Receivers(local) > 0) {
            // The folders handed over go from the bottom of the stack; another walk opens them
            // by their paths.
            const std::size_t before = m_pending.size();
            queue->Share(m_pending, local);
            m_pendingParents.erase(m_pendingParents.begin(),
                                   m_pendingParents.begin() +
                                       static_cast<std::ptrdiff_t>(before - m_pending.size()));
        }
    }
    m_pending.clear();
    m_pendingParents.clear();
    m_queue = nullptr;
}

void CFolderWalk::WalkQueued(const CQueuedFolder& entry, CFolderQueue& queue) {
    if (entry.file.IsEmpty())
        WalkEntry(entry.path, &queue, entry.handedOver);
    else if (!StopRequested())
        TestHandedFile(entry.path, entry.file);
}

void CFolderWalk::ReadFolder(const CString& folder, const CFolderHandle* parent, bool isEntryRoot,
                             std::vector<CString>& subfolders) {
    // Texts that nobody would see before the next replaces them are not even made.
    if (m_sink.WantsStatusText())
        m_sink.SetStatusText(L"Search in " + folder);
    CFolderReader& reader = *m_reader;
    if (reader.Open(folder, parent)) {
        while (!StopRequested() && reader.Next()) {
            TestEntry(folder);
            if (reader.IsSubfolder())
                subfolders.push_back(platform::path::Join(folder.View(), reader.Name()));
        }
    }
    const CFolderReader::Outcome outcome = reader.Result();
    // A subfolder removed since its parent was listed was not there to read; an entry that is
    // missing was.
    if (outcome == CFolderReader::Outcome::kFailed ||
        (outcome == CFolderReader::Outcome::kVanished && isEntryRoot))
        m_failures.CountFolder(folder);
}

std::size_t CFolderWalk::MasksSelecting(std::wstring_view name) const {
    return static_cast<std::size_t>(
        std::count_if(m_masks.begin(), m_masks.end(), [&](const auto& mask) { return mask.Matches(name); }));
}

void CFolderWalk::TestEntry(const CString& folder) {
    const std::wstring_view name = m_reader->Name();
    const std::size_t selected = MasksSelecting(name);
    if (selected == 0)
        return;
    // Most files do not hold the text, and reading one tells that: a file the listing shows plain
    // is read first and examined only when it holds the text, unless a size or date condition
    // asks for its details anyway.
    const bool readFirst = m_criteria.bTextFilter && !m_criteria.bSizeFilter && !m_criteria.bDateFilter &&
                           m_reader->IsPlainFile();
    if (readFirst && m_queue != nullptr && m_queue->ShareFile(folder, name))
        return; // an idle worker reads it
    if (readFirst && !HoldsText(m_reader->OpenFile()))
        return;
    if (FoundByListing(m_reader->IsPlainFile())) {
        m_sink.CountItems(selected);
        return;
    }
    const WIN32_FIND_DATAW* entry = m_reader->Details();
    if (entry == nullptr || !m_criteria.Accepts(*entry))
        return;
    const bool isFile = (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (isFile && m_criteria.bTextFilter && !readFirst && !HoldsText(m_reader->OpenFile()))
        return;
    Deliver(*entry, folder, selected);
}

void CFolderWalk::TestHandedFile(const CString& folder, const CString& name) {
    const std::size_t selected = MasksSelecting(name.View());
    if (selected == 0)
        return;
    // Opened and examined by its path: the folder that listed it may be closed by now.
    const CString path = platform::path::Join(folder.View(), name.View());
    if (!HoldsText(engine::FileReader::Open(path.View())))
        return;
    if (FoundByListing(true)) {
        m_sink.CountItems(selected);
        return;
    }
    WIN32_FIND_DATAW entry;
    if (!platform::kernel::ReadListedEntry(AT_FDCWD, platform::text::WideToUtf8(path.View()).c_str(), false,
                                           name.View(), entry) ||
        !m_criteria.Accepts(entry))
        return;
    Deliver(entry, folder, selected);
}

bool CFolderWalk::HoldsText(std::unique_ptr<engine::FileReader> file) {
    if (!file && !engine::FileReader::NothingToRead(GetLastError()))
        m_failures.CountFile();
    m_textFinder.Open(std::move(file));
    if (m_textFinder.Find(m_textPattern) != FALSE)
        return true;
    if (m_textFinder.ReadFailed())
        m_failures.CountFile();
    return false;
}

bool CFolderWalk::FoundByListing(bool plainFile) {
    if (!m_countsOnly || m_criteria.bSizeFilter || m_criteria.bDateFilter)
        return false;
    return plainFile || (!m_criteria.bTextFilter && m_reader->IsSubfolder());
}

void CFolderWalk::Deliver(const WIN32_FIND_DATAW& entry, const CString& folder, std::size_t times) {
    // Each mask that selects the entry finds it once more.
    for (std::size_t i = 0; i < times && !StopRequested(); ++i)
        m_sink.TakeItem(CFoundItem(entry, folder));
}

#include "app/SearchParameters.h"

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "app/TreeCtrlEx.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/MemFile.h"
#include "platform/base/OleDateTime.h"
#include "platform/kernel/ErrorText.h"

#include <cstdint>

namespace {

// The archive's buffer over the file, as the parameter files have always been written.
constexpr int kArchiveBuffer = 4096;
// Far above any real search area (a node record takes some thirty bytes), far below what the
// memory file can hold.
constexpr ULONGLONG kLargestFile = 256ull * 1024 * 1024;
// The least a tree record takes: an empty text (one byte) and five 32-bit fields.
constexpr ULONGLONG kLeastNodeBytes = 1 + 5 * 4;

// A value the layout does not allow: what a foreign file holds where a parameter should be.
struct ForeignValue {};

// Walks the layout, remembering which part it is in, so a fault can say where the file failed.
class ParameterWalk {
public:
    explicit ParameterWalk(CArchive& ar) : m_ar(ar) {}

    void Walk() {
        m_part = L"the search area's tab";
        Switch();
        m_part = L"the IP ranges";
        for (int i = 0; i < 3; ++i)
            Switch();
        for (int list = 0; list < 2; ++list) {
            const std::uint32_t rows = Number();
            m_ar.EnsureAvailable(rows, 8);
            for (std::uint32_t row = 0; row < rows; ++row)
                Number(), Number();
        }
        for (int i = 0; i < 3; ++i)
            Number();
        m_part = L"the network tree";
        Tree();
        m_part = L"the search options";
        for (int i = 0; i < 2; ++i) {
            COleDateTime date;
            m_ar >> date;
        }
        for (int i = 0; i < 6; ++i) {
            CString text;
            m_ar >> text;
        }
        for (int i = 0; i < 4; ++i)
            Switch();
        m_part = L"the options pane's place";
        for (int i = 0; i < 3; ++i)
            Switch();
        m_part = L"the end of the file";
        BYTE extra = 0;
        if (m_ar.Read(&extra, 1) != 0)
            throw ForeignValue{};
    }

    const wchar_t* Part() const { return m_part; }

private:
    std::uint32_t Number() {
        std::uint32_t value = 0;
        m_ar >> value;
        return value;
    }
    void Switch() {
        if (Number() > 1)
            throw ForeignValue{};
    }
    // One node record; its child count.
    std::uint32_t Node(bool bPseudoRoot) {
        CString text;
        m_ar >> text;
        Number(), Number();
        const auto data = static_cast<std::int32_t>(Number());
        const std::uint32_t check = Number();
        const std::uint32_t children = Number();
        if ((bPseudoRoot && data != kPseudoRootData) || (!bPseudoRoot && check > 3))
            throw ForeignValue{};
        m_ar.EnsureAvailable(children, kLeastNodeBytes);
        return children;
    }
    // Depth first with a stack of its own: every record takes bytes, so the walk ends with the file.
    void Tree() {
        std::vector<std::uint32_t> pending{Node(true)};
        while (!pending.empty()) {
            if (pending.back() == 0) {
                pending.pop_back();
                continue;
            }
            --pending.back();
            pending.push_back(Node(false));
        }
    }

    CArchive& m_ar;
    const wchar_t* m_part = L"";
};

CString OsFault(const CFileException& error) {
    const auto text = platform::kernel::SystemErrorText(static_cast<DWORD>(error.m_lOsError));
    return text ? CString(std::wstring(*text).c_str()) : CString(L"the file could not be opened.");
}

// Reads the file into bytes; the fault, empty when it was read whole.
CString ReadWholeFile(const CString& strPath, std::vector<BYTE>& bytes) {
    CFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, &error))
        return OsFault(error);
    try {
        const ULONGLONG length = file.GetLength();
        if (length > kLargestFile)
            return L"the file is far larger than search parameters can be.";
        bytes.resize(static_cast<size_t>(length));
        if (file.Read(bytes.data(), static_cast<UINT>(length)) != length)
            return L"the file could not be read whole.";
    } catch (const CFileException& e) {
        return OsFault(e);
    }
    return CString();
}

} // namespace

CString CSearchParameters::Check(const std::vector<BYTE>& bytes) {
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    ParameterWalk walk(ar);
    try {
        walk.Walk();
        return CString();
    } catch (const CArchiveException& e) {
        if (e.m_cause == CArchiveException::endOfFile)
            return CString(L"the file ends within ") + walk.Part() + L".";
        return CString(L"the file holds something else than ") + walk.Part() + L".";
    } catch (const ForeignValue&) {
        return CString(L"the file holds something else than ") + walk.Part() + L".";
    }
}

BOOL CSearchParameters::Load(const CString& strPath, PanePlace& place, CString& strFault) {
    std::vector<BYTE> bytes;
    strFault = ReadWholeFile(strPath, bytes);
    if (!strFault.IsEmpty())
        return FALSE;
    strFault = Check(bytes);
    if (!strFault.IsEmpty())
        return FALSE;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    try {
        m_area.Serialize(ar);
        m_options.Serialize(ar);
        DWORD values[3] = {};
        ar >> values[0] >> values[1] >> values[2];
        place = {values[0] != 0, values[1] != 0, values[2] != 0};
        return TRUE;
    } catch (const CArchiveException&) {
        // The walk passed the file, so only a pane that could not take a node ends here.
        strFault = L"the panes could not take what the file holds.";
        return FALSE;
    }
}

BOOL CSearchParameters::Save(const CString& strPath, const PanePlace& place, CString& strFault) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        m_area.Serialize(ar);
        m_options.Serialize(ar);
        ar << static_cast<DWORD>(place.bAutoHide != 0) << static_cast<DWORD>(place.bTabbed != 0)
           << static_cast<DWORD>(place.bVisible != 0);
        ar.Close();
    }
    const auto size = static_cast<size_t>(file.GetLength());
    std::unique_ptr<BYTE, decltype(&std::free)> bytes(file.Detach(), &std::free);
    CFileException error;
    if (platform::WriteFileAtomically(strPath, bytes.get(), size, &error))
        return TRUE;
    strFault = OsFault(error);
    return FALSE;
}

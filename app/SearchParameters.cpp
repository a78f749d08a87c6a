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

#include "ui/toolbars/UserImages.h"

#include "platform/base/File.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/registry/Registry.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/toolbars/ToolBar.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct UserImagesState {
    std::unique_ptr<CQXVPToolBarImages> pImages;
    CString strPath;
};

// Never destroyed: the application object, made before this and so destroyed after it, lets its
// workspace free the store at exit.
UserImagesState& UserImagesOf() {
    static UserImagesState* const state = new UserImagesState;
    return *state;
}

// The strip as the bytes of a 24-bit bitmap file: the file keeps plain colours, never an alpha
// channel that a load would take for transparency. Empty when the strip cannot be read.
std::vector<BYTE> UserImagesFileBytes(HBITMAP hbmpStrip) {
    BITMAP strip;
    if (::GetObject(hbmpStrip, sizeof(strip), &strip) == 0)
        return {};
    constexpr DWORD kFileHeaderSize = 14;
    BITMAPINFOHEADER header{
        sizeof(BITMAPINFOHEADER), strip.bmWidth, strip.bmHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const DWORD nStride = ((static_cast<DWORD>(strip.bmWidth) * 24 + 31) & ~31u) / 8;
    header.biSizeImage = nStride * static_cast<DWORD>(strip.bmHeight);
    const DWORD nBitsOffset = kFileHeaderSize + sizeof(header);
    std::vector<BYTE> bytes(nBitsOffset + header.biSizeImage);
    const auto put32 = [&bytes](size_t at, DWORD value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<DWORD>(bytes.size()));
    put32(10, nBitsOffset);
    // The header is read and written where it is aligned; in the file it lies at byte 14.
    BITMAPINFO info{};
    info.bmiHeader = header;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr) ||
        ::GetDIBits(dc, hbmpStrip, 0, static_cast<UINT>(strip.bmHeight), bytes.data() + nBitsOffset, &info,
                    DIB_RGB_COLORS) != strip.bmHeight)
        return {};
    std::memcpy(bytes.data() + kFileHeaderSize, &info.bmiHeader, sizeof(info.bmiHeader));
    return bytes;
}

} // namespace

CQXVPToolBarImages* CQXVPToolBar::GetUserImages() {
    return CQXVPUserImages::Get();
}

CQXVPToolBarImages* CQXVPUserImages::Get() {
    return UserImagesOf().pImages.get();
}

BOOL CQXVPUserImages::Load(LPCWSTR lpszPath) {
    UserImagesState& state = UserImagesOf();
    state.pImages = std::make_unique<CQXVPToolBarImages>();
    state.pImages->SetImageSize(CQXVPToolBar::GetMenuImageSize());
    state.strPath = lpszPath != nullptr ? lpszPath : L"";
    CFileStatus status;
    if (state.strPath.IsEmpty() || !CFile::GetStatus(state.strPath, status))
        return TRUE;
    return state.pImages->LoadStr(state.strPath);
}

BOOL CQXVPUserImages::Save() {
    UserImagesState& state = UserImagesOf();
    CQXVPToolBarImages* pImages = state.pImages.get();
    if (pImages == nullptr || pImages->GetImageWell() == nullptr || state.strPath.IsEmpty())
        return TRUE;
    if (pImages->IsFromFile() && !pImages->IsModified())
        return TRUE;
    const std::vector<BYTE> bytes = UserImagesFileBytes(pImages->GetImageWell());
    if (bytes.empty() || !platform::WriteFileAtomically(state.strPath, bytes.data(), bytes.size()))
        return FALSE;
    // The strip now is the file's, as if read from it, so that its images can be changed in place.
    return pImages->LoadStr(state.strPath);
}

void CQXVPUserImages::OnImageAdded() {
    if (CQXVPToolBarImages* pImages = Get(); pImages != nullptr && !pImages->IsFromFile())
        Save();
}

void CQXVPUserImages::Destroy() {
    UserImagesOf().pImages.reset();
}

CString CQXVPUserImages::GetDefaultPath() {
    const std::filesystem::path folder = platform::registry::StoreFolder();
    if (folder.empty())
        return CString();
    return CString((folder / "UserImages.bmp").wstring().c_str());
}

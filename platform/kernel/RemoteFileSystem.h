#pragma once
// Where UNC paths ("\\host\share\...") are served. The network layer installs an implementation;
// without one every UNC path fails with ERROR_BAD_NETPATH.
//
// Each call that fails returns null or false and sets the last error (ERROR_BAD_NETPATH,
// ERROR_BAD_NET_NAME, ERROR_ACCESS_DENIED, ...) on the calling thread.

#include "platform/base/WinTypes.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileSearch.h"

#include <memory>
#include <string_view>

namespace platform::kernel {

class FileMask;

class RemoteFile {
public:
    virtual ~RemoteFile() = default;
    // Reads up to size bytes at the current position; 0 bytes read with TRUE means the end.
    virtual bool Read(void* buffer, DWORD size, DWORD& bytesRead) = 0;
    virtual ULONGLONG Size() const = 0;
};

class RemoteFileSystem {
public:
    virtual ~RemoteFileSystem() = default;
    // folder is a UNC path with its trailing '\'; the listing yields only names the mask matches.
    virtual std::unique_ptr<FileListing> OpenListing(std::wstring_view folder, const FileMask& mask) = 0;
    virtual std::unique_ptr<RemoteFile> OpenFile(std::wstring_view path) = 0;
    virtual bool GetAttributes(std::wstring_view path, WIN32_FILE_ATTRIBUTE_DATA& out) = 0;
};

// Installing null removes the current one. Calls in flight keep the one they started with.
void SetRemoteFileSystem(std::shared_ptr<RemoteFileSystem> fileSystem);
std::shared_ptr<RemoteFileSystem> InstalledRemoteFileSystem();

} // namespace platform::kernel

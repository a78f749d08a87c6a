#pragma once
// UNC folders and files served over SMB: the listing FindFirstFileW walks and the file reading of
// the text search. A listing is fetched whole in one request, so no helper stays tied to a search
// handle that its caller keeps open; an open file holds its helper until it is closed.

#include "platform/kernel/RemoteFileSystem.h"
#include "platform/net/SmbClient.h"

#include <memory>

namespace platform::net {

class SmbFileSystem : public kernel::RemoteFileSystem {
public:
    explicit SmbFileSystem(std::shared_ptr<SmbClient> client);

    std::unique_ptr<kernel::FileListing> OpenListing(std::wstring_view folder,
                                                     const kernel::FileMask& mask) override;
    std::unique_ptr<kernel::RemoteFile> OpenFile(std::wstring_view path) override;
    bool GetAttributes(std::wstring_view path, WIN32_FILE_ATTRIBUTE_DATA& out) override;

private:
    std::shared_ptr<SmbClient> m_client;
};

} // namespace platform::net

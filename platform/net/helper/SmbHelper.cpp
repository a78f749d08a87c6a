/*
 * Serves the SMB requests of one pipe, one at a time, through libsmbclient. Serve reads a frame,
 * Handle decodes it and calls the method for its code, and that method sends the answer itself. A
 * failed SMB call is reported to the program as an errno and serving goes on; a false return means
 * that the answer could not be written, and ends the loop. Logins are kept per server outside the
 * class, where the library's authentication callback looks them up.
 */
#include "platform/net/helper/SmbHelper.h"

#include "platform/base/FileTime.h"

#include <libsmbclient.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::net::helper {
namespace {

using protocol::FrameReader;
using protocol::FrameWriter;

// A listing goes out in frames of about this size, so a folder of any size never needs one
// huge frame.
constexpr std::size_t kBatchBytes = 64 * 1024;

// Both fields empty stand for an anonymous login.
struct Credentials {
    std::string user;
    std::string password;
};

// The way Linux SMB clients find a user's credentials: USER as "name%password", or USER with
// PASSWD; with neither password, an anonymous login that the server maps to its guest.
Credentials CredentialsFromEnvironment() {
    const char* user = std::getenv("USER");
    const char* password = std::getenv("PASSWD");
    const std::string name = user ? user : "";
    // The cut is at the first percent sign, so a password may contain others, and PASSWD is then
    // not looked at. A USER of "ann" with no PASSWD falls through to the empty pair, name
    // included.
    if (const size_t percent = name.find('%'); percent != std::string::npos)
        return {name.substr(0, percent), name.substr(percent + 1)};
    if (password)
        return {name, password};
    return {};
}

const Credentials& TheCredentials() {
    // The environment is read once, at the first login that needs it.
    static const Credentials credentials = CredentialsFromEnvironment();
    return credentials;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Only ASCII letters change, whatever the locale, so the bytes of a UTF-8 name stay intact.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The users the program logged in as, by server (lower case); the rest are served as the
// environment says.
std::map<std::string, Credentials>& ServerCredentials() {
    static std::map<std::string, Credentials> credentials;
    return credentials;
}

void Authenticate(SMBCCTX*, const char* server, const char*, char*, int, char* user, int userSize,
                  char* password, int passwordSize) {
    // The library calls this when it needs a login, so the lookup sees whatever LogIn stored last.
    const auto found = ServerCredentials().find(Lower(server ? server : ""));
    const Credentials& credentials = found != ServerCredentials().end() ? found->second : TheCredentials();
    // The "%s" keeps a percent sign in a name or password from being read as a format; snprintf
    // also keeps within the library's buffer and ends the text with a null.
    std::snprintf(user, static_cast<size_t>(userSize), "%s", credentials.user.c_str());
    std::snprintf(password, static_cast<size_t>(passwordSize), "%s", credentials.password.c_str());
}

// The epoch is a date like any other, as other SMB clients show it: a file dated then showed no date.
std::uint64_t FileTimeTicks(const timespec& time) {
    return platform::FileTimeTicks(platform::FileTimeFromUnix(time.tv_sec, time.tv_nsec));
}

int LastErrno() {
    // Callers clear errno before the library call, so an old error is not reported. A failure that
    // sets none becomes EIO, since 0 in a Done frame would mean success.
    return errno != 0 ? errno : EIO;
}

// The frame is returned unfinished so that Open and Read can append their results after the error
// code.
FrameWriter DoneFrame(int error) {
    FrameWriter frame;
    frame.U8(static_cast<std::uint8_t>(protocol::Reply::Done)).U32(static_cast<std::uint32_t>(error));
    return frame;
}

FrameWriter BatchFrame() {
    FrameWriter frame;
    frame.U8(static_cast<std::uint8_t>(protocol::Reply::Batch));
    return frame;
}

bool ReadExactly(int fd, std::uint8_t* bytes, size_t size, bool& atStart) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Both an end of input and a read error stop here; atStart tells whether any byte of this
        // piece had arrived.
        if (got <= 0) {
            atStart = done == 0;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A pipe may take only part of the bytes, so writing resumes after those already taken.
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

} // namespace

// m_context is set only once every step has succeeded, so Ready answers false after any failure
// here.
SmbHelper::SmbHelper(int timeoutMs) {
    SMBCCTX* context = smbc_new_context();
    if (!context)
        return;
    smbc_setDebug(context, 0);
    smbc_setTimeout(context, timeoutMs);
    // The callback must be in place before smbc_init_context, which refuses a context without one.
    smbc_setFunctionAuthDataWithContext(context, Authenticate);
    if (!smbc_init_context(context)) {
        smbc_free_context(context, 1);
        return;
    }
    // The plain smbc_ calls below, such as smbc_opendir, take no context and work on the one set
    // here.
    smbc_set_context(context);
    m_context = context;
}

SmbHelper::~SmbHelper() {
    // The 1 asks the library to shut the context down even if files or connections are still open.
    if (m_context)
        smbc_free_context(m_context, 1);
}

int SmbHelper::Serve(int in, int out) {
    m_out = out;
    std::vector<std::uint8_t> payload;
    for (;;) {
        std::uint8_t header[protocol::kHeaderSize];
        bool atStart = false;
        // Input that ends between two frames is the normal close and gives status 0; an end inside
        // a header gives 1.
        if (!ReadExactly(in, header, sizeof header, atStart))
            return atStart ? 0 : 1;
        // Checked before the resize, so a broken length never leads to a huge allocation. The
        // start of the next frame is then unknown, so serving stops.
        const auto length = protocol::PayloadLength(header);
        if (!length)
            return 1;
        payload.resize(*length);
        if (!ReadExactly(in, payload.data(), payload.size(), atStart))
            return 1;
        FrameReader request(payload);
        if (!Handle(request))
            return 1;
    }
}

// Takes the fields in the order the protocol lists them. A payload that is too short or has an
// unknown code is answered with EPROTO and serving goes on, because the whole frame was consumed
// and the next one starts where expected.
bool SmbHelper::Handle(FrameReader& request) {
    std::uint8_t code = 0;
    std::string url;
    std::uint32_t handle = 0;
    std::uint32_t count = 0;
    if (!request.U8(code))
        return Done(EPROTO);
    switch (static_cast<protocol::Request>(code)) {
    case protocol::Request::Browse:
        return request.Text(url) ? Browse(url) : Done(EPROTO);
    case protocol::Request::List:
        return request.Text(url) ? List(url) : Done(EPROTO);
    case protocol::Request::Open:
        return request.Text(url) ? Open(url) : Done(EPROTO);
    case protocol::Request::Read:
        return request.U32(handle) && request.U32(count) ? Read(handle, count) : Done(EPROTO);
    case protocol::Request::Close:
        return request.U32(handle) ? Close(handle) : Done(EPROTO);
    case protocol::Request::Connect:
        return request.Text(url) ? Connect(url) : Done(EPROTO);
    case protocol::Request::LogIn: {
        std::string server, user, password;
        return request.Text(server) && request.Text(user) && request.Text(password)
                   ? LogIn(server, user, password)
                   : Done(EPROTO);
    }
    }
    return Done(EPROTO);
}

bool SmbHelper::Send(FrameWriter& frame) {
    return WriteAll(m_out, frame.Finish());
}

bool SmbHelper::Done(int error) {
    FrameWriter frame = DoneFrame(error);
    return Send(frame);
}

// The batch may hold no entries: an empty folder is answered with a batch of just its code byte,
// then the Done frame.
bool SmbHelper::SendLast(FrameWriter& batch) {
    // One write for both frames: the program takes the whole answer when it first wakes, rather than
    // waking again for the frame that ends it.
    std::vector<std::uint8_t> bytes = batch.Finish();
    FrameWriter done = DoneFrame(0);
    const std::vector<std::uint8_t>& end = done.Finish();
    bytes.insert(bytes.end(), end.begin(), end.end());
    return WriteAll(m_out, bytes);
}

bool SmbHelper::Browse(const std::string& url) {
    errno = 0;
    const int dir = smbc_opendir(url.c_str());
    if (dir < 0)
        return Done(LastErrno());
    FrameWriter batch = BatchFrame();
    while (const smbc_dirent* entry = smbc_readdir(static_cast<unsigned>(dir))) {
        // The type goes out unchanged, as BrowseType uses the library's numbers. A null comment
        // becomes an empty text.
        protocol::Write(batch, protocol::BrowseEntry{entry->smbc_type, entry->name,
                                                     entry->comment ? entry->comment : ""});
        // Tested after each entry, so a frame passes kBatchBytes by no more than its last entry.
        if (batch.PayloadSize() >= kBatchBytes) {
            if (!Send(batch))
                return false;
            batch = BatchFrame();
        }
    }
    smbc_closedir(dir);
    return SendLast(batch);
}

bool SmbHelper::List(const std::string& url) {
    errno = 0;
    const int dir = smbc_opendir(url.c_str());
    if (dir < 0)
        return Done(LastErrno());
    FrameWriter batch = BatchFrame();
    while (const libsmb_file_info* info = smbc_readdirplus(static_cast<unsigned>(dir))) {
        // The entry's name is a std::string, which cannot be built from a null pointer.
        if (!info->name)
            continue;
        // A birth time of all zeros counts as not given, and the change time takes its place as
        // the creation time.
        const timespec& created =
            info->btime_ts.tv_sec != 0 || info->btime_ts.tv_nsec != 0 ? info->btime_ts : info->ctime_ts;
        protocol::Write(batch, protocol::FileEntry{info->attrs, info->size, FileTimeTicks(created),
                                                   FileTimeTicks(info->atime_ts),
                                                   FileTimeTicks(info->mtime_ts), info->name});
        if (batch.PayloadSize() >= kBatchBytes) {
            if (!Send(batch))
                return false;
            batch = BatchFrame();
        }
    }
    smbc_closedir(dir);
    return SendLast(batch);
}

bool SmbHelper::Open(const std::string& url) {
    errno = 0;
    const int fd = smbc_open(url.c_str(), O_RDONLY, 0);
    if (fd < 0)
        return Done(LastErrno());
    struct stat status {};
    // A folder is refused with EISDIR. The status starts zeroed, so after a failed fstat the
    // folder test is false and the library's own error is reported.
    if (smbc_fstat(fd, &status) < 0 || S_ISDIR(status.st_mode)) {
        // Taken before smbc_close, which may change errno.
        const int error = S_ISDIR(status.st_mode) ? EISDIR : LastErrno();
        smbc_close(fd);
        return Done(error);
    }
    // Handles count up from 1 instead of reusing closed numbers, so a request with a handle just
    // closed gets EBADF and not another file's bytes.
    const std::uint32_t handle = m_nextHandle++;
    m_files[handle] = fd;
    FrameWriter frame = DoneFrame(0);
    frame.U32(handle).U64(static_cast<std::uint64_t>(status.st_size));
    return Send(frame);
}

bool SmbHelper::Read(std::uint32_t handle, std::uint32_t count) {
    const auto file = m_files.find(handle);
    if (file == m_files.end())
        return Done(EBADF);
    // A request for 3 MiB gets at most 1 MiB, which also keeps the answer well under kMaxPayload.
    std::string bytes(std::min(count, protocol::kMaxReadSize), '\0');
    size_t done = 0;
    // The library may return less than asked, so reading goes on until the buffer is full or the
    // file ends. At the end of the file the answer is an empty text with error 0.
    while (done < bytes.size()) {
        errno = 0;
        // No offset is passed: the library keeps the position, and each Read request continues
        // where the last one stopped.
        const ssize_t got = smbc_read(file->second, bytes.data() + done, bytes.size() - done);
        if (got < 0)
            return Done(LastErrno());
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    FrameWriter frame = DoneFrame(0);
    frame.Text(bytes);
    return Send(frame);
}

bool SmbHelper::Connect(const std::string& url) {
    // The library connects on the first call that needs the server; a stat of the share's root is
    // the least such call.
    errno = 0;
    // The library needs somewhere to put the result; only success or failure is used.
    struct stat status {};
    return Done(smbc_stat(url.c_str(), &status) < 0 ? LastErrno() : 0);
}

bool SmbHelper::LogIn(const std::string& server, const std::string& user, const std::string& password) {
    // An empty user removes the entry, so the server falls back to the environment's credentials.
    // Lower makes "NAS" and "nas" share one entry, matching the lookup in Authenticate.
    if (user.empty())
        ServerCredentials().erase(Lower(server));
    else
        ServerCredentials()[Lower(server)] = {user, password};
    // Connections kept from earlier requests were made as someone else; the library keeps those
    // that files are still open on.
    smbc_getFunctionPurgeCachedServers(m_context)(m_context);
    // No server has been asked yet, so a wrong password shows only in a later request.
    return Done(0);
}

bool SmbHelper::Close(std::uint32_t handle) {
    const auto file = m_files.find(handle);
    if (file == m_files.end())
        return Done(EBADF);
    smbc_close(file->second);
    // With the handle gone from the map, a second Close or a later Read on it is answered with
    // EBADF.
    m_files.erase(file);
    return Done(0);
}

} // namespace platform::net::helper

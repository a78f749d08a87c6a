#pragma once
// The program's network: SMB through a pool of helper processes, installed as the network
// provider of the enumeration calls and as the file system of UNC paths.

#include "platform/net/HelperPool.h"

#include <string>

namespace platform::net {

// The connections a share's walk is served on from its first listing (HelperPoolOptions). Each
// costs its helper 60-100 ms of processor time to fork and set up, and the server a process of its
// own: on a loopback share of 11,000 entries (8 cores, load 30-48, medians of 9 paired rounds) three
// listed it with the helpers running in 0.55-0.88x the time of one, while four and six made the
// whole search from a cold start slower than two or three. A long walk gets more as threads wait.
constexpr std::size_t kOpeningConnections = 3;

// ORVANE_SMB_HELPER when set, else the helper of the running program (HelperPathFor).
std::string DefaultHelperPath();
// Where the helper of the program at this path is: beside it in a build folder, else where an
// installation puts it, ../libexec/orvane/ from the program's folder.
std::string HelperPathFor(const std::string& program);

// Installs the SMB network with the default helper and time-outs (the program calls it at start),
// or with options of the caller's own (tests). The server port comes from ORVANE_SMB_PORT. No
// helper starts yet: loading the SMB library costs a helper far more than the program's whole
// first picture, so the first network request starts the helpers, unless StartSmbHelpers did.
void InstallSmbNetwork();
void InstallSmbNetwork(HelperPoolOptions options);
// Starts the installed network's helpers loading the SMB library now, so that the first request
// finds them ready (the program calls it once its window is painted); nothing when no network is
// installed or they were started before.
void StartSmbHelpers();
// Removes what InstallSmbNetwork installed.
void UninstallSmbNetwork();

// Ends every request in flight at once (Stop): the helpers serving them are killed, their calls
// fail with ERROR_OPERATION_ABORTED, and later calls start fresh helpers.
void CancelAll();

// The installed network's helper pool as it stands; all zero when no network is installed.
HelperPool::Stats HelperStats();

// Forgets which servers were given up for not answering, so that a new search asks each of them
// again (the search calls it as it starts).
void ResetServerTimeouts();

} // namespace platform::net

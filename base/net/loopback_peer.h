#pragma once

// Which process of this machine is at the other end of a loopback TCP connection: the kernel's
// socket tables name the peer socket's owner and inode, and a process's open descriptors tell
// whether it holds that socket. Linux only (/proc); everything answers none where it cannot tell.

#include <cstdint>
#include <optional>

namespace base {

struct LoopbackPeerSocket {
  unsigned uid = 0;
  unsigned long long inode = 0;
};

// One running process, told apart from a later one that reuses its id by its start time.
struct ProcessIdentity {
  int pid = 0;
  unsigned long long startTime = 0;
  bool operator==(const ProcessIdentity&) const = default;
};

// The socket whose local port is `peerPort` and which is connected to `serverPort`, both ends
// on a loopback address; none when the tables hold no such socket or cannot be read.
std::optional<LoopbackPeerSocket> findLoopbackPeerSocket(std::uint16_t serverPort, std::uint16_t peerPort);

// The process (of the socket's owner) that holds the socket open; none when none of them can be
// seen holding it.
std::optional<ProcessIdentity> processHoldingSocket(const LoopbackPeerSocket& socket);

// True while that very process still runs.
bool processRuns(const ProcessIdentity& process);

// True while that very process still runs and holds the socket.
bool processHoldsSocket(const ProcessIdentity& process, unsigned long long inode);

}  // namespace base

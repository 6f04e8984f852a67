#pragma once

// How many data segments a TCP socket has taken in. On loopback a server that holds nothing back
// sends one segment per write (a segment holds 64 KB there), so a test counts the writes of the
// server it talks to.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>

namespace tovik::received_segments {

// The kernel's record goes on past the C library's: the fields up to the data segments taken in.
struct TcpInfoWithSegments {
  tcp_info prefix;
  std::uint64_t pacingRate;
  std::uint64_t maxPacingRate;
  std::uint64_t bytesAcked;
  std::uint64_t bytesReceived;
  std::uint32_t segmentsOut;
  std::uint32_t segmentsIn;
  std::uint32_t notSentBytes;
  std::uint32_t minRtt;
  std::uint32_t dataSegmentsIn;
  std::uint32_t dataSegmentsOut;
};
static_assert(offsetof(TcpInfoWithSegments, pacingRate) == 104, "the kernel's layout of its TCP record");

inline std::uint32_t dataSegmentsIn(int fd) {
  TcpInfoWithSegments info{};
  socklen_t size = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
  return size >= offsetof(TcpInfoWithSegments, dataSegmentsOut) ? info.dataSegmentsIn : 0;
}

}  // namespace tovik::received_segments

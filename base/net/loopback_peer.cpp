/*
 * Finds the process behind a loopback connection by reading /proc. The two ports lead to a row of
 * the kernel's TCP tables, which gives the peer socket's user and inode; that user's processes are
 * then searched for a descriptor linked to the inode. The process found is returned with its start
 * time, and the later checks compare that time again before they believe the pid. Nothing is
 * cached, so each call reads the current state of /proc.
 */
#include "base/net/loopback_peer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace base {

namespace {

// An IPv4 address fills only the first four bytes, in network order; the rest stay zero.
struct Endpoint {
  std::array<std::uint8_t, 16> address{};
  bool ipv6 = false;
  std::uint16_t port = 0;
};

// "0100007F:1F90" or 32 hex digits and a port: the kernel prints each 32-bit word of the
// address as the number it is in memory, so the words go back to memory unchanged.
std::optional<Endpoint> parseEndpoint(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string address = text.substr(0, colon);
  // The length alone tells the family: 8 digits are IPv4, 32 are IPv6.
  if (address.size() != 8 && address.size() != 32) return std::nullopt;
  Endpoint endpoint;
  endpoint.ipv6 = address.size() == 32;
  for (std::size_t word = 0; word * 8 < address.size(); ++word) {
    // On a little-endian machine "0100007F" becomes the number 0x0100007F, whose bytes in memory
    // are 7F 00 00 01, that is 127.0.0.1.
    const std::uint32_t value = static_cast<std::uint32_t>(std::strtoul(address.substr(word * 8, 8).c_str(), nullptr, 16));
    std::memcpy(endpoint.address.data() + word * 4, &value, 4);
  }
  // The port is printed as a plain hexadecimal number, so it needs no byte swap: "1F90" is 8080.
  endpoint.port = static_cast<std::uint16_t>(std::strtoul(text.c_str() + colon + 1, nullptr, 16));
  return endpoint;
}

bool isLoopback(const Endpoint& endpoint) {
  const auto& bytes = endpoint.address;
  if (!endpoint.ipv6) return bytes[0] == 127;
  const bool zeroTen = std::all_of(bytes.begin(), bytes.begin() + 10, [](std::uint8_t b) { return b == 0; });
  if (zeroTen && bytes[10] == 0xFF && bytes[11] == 0xFF) return bytes[12] == 127;
  return zeroTen && bytes[10] == 0 && bytes[11] == 0 && bytes[12] == 0 && bytes[13] == 0 && bytes[14] == 0 &&
         bytes[15] == 1;
}

std::optional<LoopbackPeerSocket> searchTable(const char* table, std::uint16_t serverPort, std::uint16_t peerPort) {
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits;
    unsigned uid = 0;
    unsigned long long timeout = 0, inode = 0;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
      continue;
    const std::optional<Endpoint> near = parseEndpoint(local);
    const std::optional<Endpoint> far = parseEndpoint(remote);
    // Both ends of a loopback connection have a row. The ports are compared from the peer's side,
    // so the server's own row, where they are the other way round, does not match.
    if (!near || !far || near->port != peerPort || far->port != serverPort) continue;
    // Inode 0 names no socket that a descriptor could be linked to.
    if (!isLoopback(*near) || !isLoopback(*far) || inode == 0) continue;
    return LoopbackPeerSocket{uid, inode};
  }
  return std::nullopt;
}

std::optional<unsigned long long> startTimeOf(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself hold spaces or ')', so fields are
  // counted from the last ')'. A file that could not be read gives an empty text and ends here
  // too.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  // After the name: the state is field 3, the start time field 22.
  for (int index = 3; index <= 22; ++index) {
    if (!(fields >> field)) return std::nullopt;
  }
  return std::strtoull(field.c_str(), nullptr, 10);
}

bool holdsSocket(int pid, unsigned long long inode) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  DIR* descriptors = ::opendir(folder.c_str());
  if (!descriptors) return false;
  const std::string wanted = "socket:[" + std::to_string(inode) + "]";
  bool found = false;
  char target[64];
  while (const dirent* entry = ::readdir(descriptors)) {
    if (entry->d_name[0] == '.') continue;
    const std::string link = folder + "/" + entry->d_name;
    const ssize_t size = ::readlink(link.c_str(), target, sizeof target);
    // readlink adds no terminating zero, so the size it returns bounds the comparison. The longest
    // wanted text, with a 20-digit inode, has 29 characters and fits the buffer; a longer link
    // that gets cut cannot match.
    if (size > 0 && static_cast<std::size_t>(size) == wanted.size() && wanted.compare(0, wanted.size(), target, size) == 0) {
      found = true;
      break;
    }
  }
  ::closedir(descriptors);
  return found;
}

}  // namespace

std::optional<LoopbackPeerSocket> findLoopbackPeerSocket(std::uint16_t serverPort, std::uint16_t peerPort) {
  if (serverPort == 0 || peerPort == 0) return std::nullopt;
  if (auto found = searchTable("/proc/net/tcp", serverPort, peerPort)) return found;
  // An IPv4 connection made through an IPv6 socket is listed in this table, with mapped addresses.
  return searchTable("/proc/net/tcp6", serverPort, peerPort);
}

std::optional<ProcessIdentity> processHoldingSocket(const LoopbackPeerSocket& socket) {
  DIR* processes = ::opendir("/proc");
  if (!processes) return std::nullopt;
  std::vector<int> candidates;
  while (const dirent* entry = ::readdir(processes)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    struct stat status {};
    // Only processes of the socket's owner are worth searching; one that exited since the listing
    // fails the stat and is skipped.
    if (::stat(("/proc/" + std::string(entry->d_name)).c_str(), &status) != 0 || status.st_uid != socket.uid) continue;
    candidates.push_back(static_cast<int>(pid));
  }
  ::closedir(processes);
  for (int pid : candidates) {
    if (!holdsSocket(pid, socket.inode)) continue;
    // A process that ends before its start time is read yields no identity, and the search goes
    // on.
    if (std::optional<unsigned long long> started = startTimeOf(pid)) return ProcessIdentity{pid, *started};
  }
  return std::nullopt;
}

bool processRuns(const ProcessIdentity& process) {
  const std::optional<unsigned long long> started = startTimeOf(process.pid);
  // A reused pid shows a different start time, so the newcomer is not taken for the old process.
  return started && *started == process.startTime;
}

bool processHoldsSocket(const ProcessIdentity& process, unsigned long long inode) {
  return processRuns(process) && holdsSocket(process.pid, inode);
}

}  // namespace base

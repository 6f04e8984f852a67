#include "editor/preview/web/public_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstring>

namespace tovik::editor {

namespace {

struct V4Block {
  std::uint32_t prefix;
  int bits;
};

constexpr std::uint32_t ipv4(unsigned a, unsigned b, unsigned c, unsigned d) {
  return (a << 24) | (b << 16) | (c << 8) | d;
}

// The IPv4 special-purpose blocks that no public host answers from.
constexpr V4Block kNonPublicV4[] = {
    {ipv4(0, 0, 0, 0), 8},        // "this network"
    {ipv4(10, 0, 0, 0), 8},       // private
    {ipv4(100, 64, 0, 0), 10},    // carrier-grade NAT
    {ipv4(127, 0, 0, 0), 8},      // loopback
    {ipv4(169, 254, 0, 0), 16},   // link-local, cloud metadata
    {ipv4(172, 16, 0, 0), 12},    // private
    {ipv4(192, 0, 0, 0), 24},     // protocol assignments
    {ipv4(192, 0, 2, 0), 24},     // documentation
    {ipv4(192, 88, 99, 0), 24},   // 6to4 relay
    {ipv4(192, 168, 0, 0), 16},   // private
    {ipv4(198, 18, 0, 0), 15},    // benchmarking
    {ipv4(198, 51, 100, 0), 24},  // documentation
    {ipv4(203, 0, 113, 0), 24},   // documentation
    {ipv4(224, 0, 0, 0), 4},      // multicast
    {ipv4(240, 0, 0, 0), 4},      // reserved and the broadcast address
};

bool isPublicV4(std::uint32_t hostOrder) {
  for (const V4Block& block : kNonPublicV4) {
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - block.bits);
    if ((hostOrder & mask) == block.prefix) return false;
  }
  return true;
}

std::uint32_t v4At(const in6_addr& six, int offset) {
  std::uint32_t network;
  std::memcpy(&network, six.s6_addr + offset, 4);
  return ntohl(network);
}

bool beginsWithBytes(const in6_addr& six, std::initializer_list<std::uint8_t> bytes) {
  int at = 0;
  for (std::uint8_t byte : bytes)
    if (six.s6_addr[at++] != byte) return false;
  return true;
}

bool isPublicV6(const in6_addr& six) {
  const std::uint8_t first = six.s6_addr[0];
  if (IN6_IS_ADDR_V4MAPPED(&six) || IN6_IS_ADDR_V4COMPAT(&six)) return isPublicV4(v4At(six, 12));
  // NAT64 (64:ff9b::/96) and 6to4 (2002::/16) reach the IPv4 address they carry.
  if (beginsWithBytes(six, {0x00, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0})) return isPublicV4(v4At(six, 12));
  if (beginsWithBytes(six, {0x20, 0x02})) return isPublicV4(v4At(six, 2));
  // The rest of 0000::/8 (the unspecified and loopback addresses among it) is no public host's.
  if (first == 0x00) return false;
  if ((first & 0xfe) == 0xfc) return false;                                 // unique-local fc00::/7
  if (first == 0xfe && (six.s6_addr[1] & 0xc0) == 0x80) return false;       // link-local fe80::/10
  if (first == 0xfe && (six.s6_addr[1] & 0xc0) == 0xc0) return false;       // site-local fec0::/10
  if (first == 0xff) return false;                                          // multicast
  if (beginsWithBytes(six, {0x20, 0x01, 0x0d, 0xb8})) return false;              // documentation
  if (beginsWithBytes(six, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})) return false;  // discard
  if (beginsWithBytes(six, {0x20, 0x01, 0x00, 0x00})) return false;              // Teredo, which tunnels anywhere
  // Only the global unicast block 2000::/3 is handed out to public hosts.
  return (first & 0xe0) == 0x20;
}

}  // namespace

bool isPublicAddress(const sockaddr& address) {
  if (address.sa_family == AF_INET)
    return isPublicV4(ntohl(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr));
  if (address.sa_family == AF_INET6) return isPublicV6(reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
  return false;
}

}  // namespace tovik::editor

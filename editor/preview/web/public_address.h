#pragma once

// Whether an address is one of the public internet. Everything else (this machine, the local
// network, link-local and unique-local ranges, carrier-grade NAT, multicast, broadcast, reserved
// and documentation blocks) is an address a page in the preview must not reach through the studio.

struct sockaddr;

namespace tovik::editor {

// True only for a unicast IPv4 or IPv6 address outside every special-purpose range; IPv4-mapped,
// IPv4-compatible, NAT64 and 6to4 forms are judged by the IPv4 address they carry.
bool isPublicAddress(const sockaddr& address);

}  // namespace tovik::editor

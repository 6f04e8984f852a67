#pragma once

#include <string>

namespace tovik::platform {

// "$HOME/.tovik/store": the cache root every store of the machine shares.
std::string defaultStoreCacheRoot();
// The folder name of a manifest base address: its readable part (at most 60 characters), "-" and
// the first 8 hexadecimal digits of its SHA-256.
std::string manifestScopeForUrl(std::string url);

}  // namespace tovik::platform

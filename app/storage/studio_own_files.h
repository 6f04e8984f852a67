#pragma once

// The studio's own files in the person's home: its settings, the confirmations the person gave
// (trusted tools, allowed commands), its credentials and tokens. No agent tool reads or writes
// them, whatever folder is open as the project (also the home folder itself), so an agent can
// neither take a secret nor grant itself a right.

#include <string>
#include <vector>

namespace tovik::app {

// ~/.tovik, ~/.tovik_mcp and the studio's folders under the data, configuration and cache bases.
std::vector<std::string> studioOwnFolders();

// True when `path` (absolute) lies in one of those folders, as written or after following every
// link along the part of it that exists.
bool isStudioOwnPath(const std::string& path);

}  // namespace tovik::app

#pragma once

#include <string>

namespace tovik::agents {

// The key under which the studio's stores remember a project folder: the folder with its links
// resolved and no trailing "/", so one folder reached by two paths is one entry; a path that is not
// UTF-8 (which JSON cannot hold) is "hex:" and its bytes in hex.
std::string folderStoreKey(const std::string& folder);

}  // namespace tovik::agents

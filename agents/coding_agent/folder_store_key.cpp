/*
 * Asks the filesystem for the real folder first and falls back to path text.
 */
#include "agents/coding_agent/folder_store_key.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/crypto/sha256.h"
#include "base/files/path.h"
#include "base/text/utf8.h"

namespace tovik::agents {

std::string folderStoreKey(const std::string& folder) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr), &std::free);
  // realpath gives null when, for instance, the folder does not exist; the absolute path then
  // serves as the key.
  std::string key = resolved ? std::string(resolved.get()) : base::absolutePath(folder);
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  if (base::isValidUtf8(key)) return key;
  const std::vector<std::uint8_t> bytes(key.begin(), key.end());
  return "hex:" + base::crypto::hexOf(bytes);
}

}  // namespace tovik::agents

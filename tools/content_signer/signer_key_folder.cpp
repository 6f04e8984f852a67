/*
 * Makes a signer's keys outlast one run: files in a private folder replace the keys it holds in
 * memory, and any key without a file is stored there from memory.
 */
#include "tools/content_signer/signer_key_folder.h"

#include <sys/stat.h>

#include <stdexcept>

#include "base/files/file_system.h"
#include "platform/content_crypto/content_hash.h"
#include "tools/content_signer/revision_signer.h"

namespace tovik::content_signer {
namespace {

void refuseIfShared(const std::string& path, mode_t allowed) {
  struct stat status {};
  // lstat describes a link itself; stat would follow it, and the link test below could not match.
  if (::lstat(path.c_str(), &status) != 0) throw std::runtime_error("cannot read " + path);
  if (S_ISLNK(status.st_mode)) throw std::runtime_error(path + " is a link");
  // Any permission bit outside `allowed` refuses the path: with 0600 allowed, mode 0640 leaves
  // 0040 and throws, while 0400 leaves 0 and passes.
  if ((status.st_mode & 0777 & ~allowed) != 0) throw std::runtime_error(path + " can be read by others");
}

// The key stored at `path`, or `fresh` written there first.
Bytes keyAt(const std::string& path, const Bytes& fresh) {
  if (!base::pathExists(path)) {
    base::writeFileAtomically(path, platform::hex(fresh));
    ::chmod(path.c_str(), 0600);
    return fresh;
  }
  refuseIfShared(path, 0600);
  std::string text = base::readFile(path);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::optional<Bytes> key = platform::unhex(text);
  if (!key || key->size() != 32) throw std::runtime_error(path + " does not hold a 32-byte key");
  return *key;
}

}  // namespace

void useKeyFolder(RevisionSigner& signer, const std::string& folder) {
  base::makeDirectories(folder);
  ::chmod(folder.c_str(), 0700);
  refuseIfShared(folder, 0700);
  // The signer's present keys are the fresh ones to store, so it must already hold 32-byte keys
  // here.
  signer.root = Ed25519Key::fromPrivate(keyAt(folder + "/root.key", signer.root.privateKey));
  signer.leaf = Ed25519Key::fromPrivate(keyAt(folder + "/leaf.key", signer.leaf.privateKey));
  signer.buildPrivateKey = keyAt(folder + "/build.key", signer.buildPrivateKey);
}

}  // namespace tovik::content_signer

/*
 * Keeps tokens per host by passing reads and writes to the studio's credential store. The store is
 * resolved anew for each operation, so none is held between calls. Reading swallows failures,
 * while writing and removing let them reach the caller.
 */
#include "git/session/git_credential_store.h"

#include <stdexcept>

#include "render/session/tovik_credential_store_interface.h"

namespace tovik::editor {

std::shared_ptr<render::TovikCredentialStoreInterface> SecureGitCredentialStore::store() {
  // An empty resolver and one that returns null end the same way, in the throw below.
  std::shared_ptr<render::TovikCredentialStoreInterface> found = store_ ? store_() : nullptr;
  if (!found) throw std::runtime_error("no credential store in this studio");
  return found;
}

base::Future<std::optional<std::string>> SecureGitCredentialStore::read(git::GitHost host) {
  std::optional<std::string> token;
  // Covers the lookup of the store as well as the awaited read.
  try {
    std::shared_ptr<render::TovikCredentialStoreInterface> secrets = store();
    auto got = secrets->get(keyFor(host));
    token = co_await got;
  } catch (const std::exception&) {
    token.reset();
  }
  co_return token;
}

base::Future<void> SecureGitCredentialStore::write(git::GitHost host, std::string token) {
  std::shared_ptr<render::TovikCredentialStoreInterface> secrets = store();
  std::optional<std::string> value = std::move(token);
  auto set = secrets->set(keyFor(host), value);
  co_await set;
}

base::Future<void> SecureGitCredentialStore::remove(git::GitHost host) {
  std::shared_ptr<render::TovikCredentialStoreInterface> secrets = store();
  // Removing is a set with no value under the same key.
  auto set = secrets->set(keyFor(host), std::nullopt);
  co_await set;
}

}  // namespace tovik::editor

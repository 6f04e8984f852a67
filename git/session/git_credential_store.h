#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "git/ssh/git_host.h"

namespace tovik::render {
class TovikCredentialStoreInterface;
}

namespace tovik::editor {

// One https token per remote host and user.
class GitCredentialStore {
 public:
  virtual ~GitCredentialStore() = default;
  // Any failure of the store reads as no token.
  virtual base::Future<std::optional<std::string>> read(git::GitHost host) = 0;
  virtual base::Future<void> write(git::GitHost host, std::string token) = 0;
  virtual base::Future<void> remove(git::GitHost host) = 0;
};

// Tokens in the studio's credential store (the keyring, else its encrypted file), under
// "git:https://" + host + "/" + user.
class SecureGitCredentialStore final : public GitCredentialStore {
 public:
  using StoreResolver = std::function<std::shared_ptr<render::TovikCredentialStoreInterface>()>;
  explicit SecureGitCredentialStore(StoreResolver store) : store_(std::move(store)) {}

  base::Future<std::optional<std::string>> read(git::GitHost host) override;
  base::Future<void> write(git::GitHost host, std::string token) override;
  base::Future<void> remove(git::GitHost host) override;
  static std::string keyFor(const git::GitHost& host) { return host.key(); }

 private:
  std::shared_ptr<render::TovikCredentialStoreInterface> store();
  StoreResolver store_;
};

}  // namespace tovik::editor

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/platform_tokens.h"

namespace tovik::platform {

class LateBoundStorage;
class TokenProtection;

// The tokens of every signed-in account in one document under "platformAccounts", protected at
// rest. Each operation re-reads the whole document; nothing is cached, except when no key can
// protect it: the first change then keeps the document in memory for the rest of the run, so the
// sign-in works but is not remembered, and what is stored stays as it was.
// survives-wait(this): the studio's platform group makes it once and keeps it for the studio's whole run.
class MultiAccountTokenStore {
 public:
  static constexpr const char* kStorageKey = "platformAccounts";

  MultiAccountTokenStore(std::shared_ptr<LateBoundStorage> storage,
                         std::shared_ptr<TokenProtection> protection);
  ~MultiAccountTokenStore();

  base::Future<std::optional<PlatformTokens>> read();
  // Under the current account; nothing without one.
  base::Future<void> write(PlatformTokens tokens);
  base::Future<std::vector<std::string>> accounts();
  base::Future<std::optional<std::string>> currentEmail();
  base::Future<void> setCurrent(std::optional<std::string> email);
  base::Future<void> clear();
  base::Future<void> removeAccount(std::string email);

  LateBoundStorage& storage() const { return *storage_; }
  // Both the storage and the key's credential store are at hand.
  bool ready() const;
  // False once this run's tokens are kept in memory only.
  bool remembersSignIn() const { return memory_ == nullptr; }

 private:
  struct Document;
  base::Future<Document> load_();
  base::Future<void> save_(const Document& document);

  std::shared_ptr<LateBoundStorage> storage_;
  std::shared_ptr<TokenProtection> protection_;
  std::unique_ptr<Document> memory_;
};

}  // namespace tovik::platform

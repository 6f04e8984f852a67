#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::render {
class TovikCredentialStoreInterface;
}

namespace tovik::platform {

// Protects the stored token document at rest: AES-256-GCM under a random per-user key kept in
// the credential store, marked by a prefix so that plain JSON written before still reads.
// survives-wait(this): the studio's platform group makes it once and keeps it, through its token store, for
// the studio's whole run.
class TokenProtection {
 public:
  using StoreResolver = std::function<std::shared_ptr<render::TovikCredentialStoreInterface>()>;
  static constexpr const char* kPrefix = "tovik-protected:1:";
  static constexpr const char* kKeyEntry = "platformAccountsKey";

  explicit TokenProtection(StoreResolver store) : store_(std::move(store)) {}

  // Fetches (or first makes) the key; true when one is at hand. Later calls answer at once. A read
  // of the credential store that fails answers false and makes no key: a new one written over a
  // key that could not be read would lock the stored tokens out for good. The next call reads again.
  base::Future<bool> prepare();
  bool hasKey() const { return key_.has_value(); }
  bool storeAvailable() const { return store_ && store_() != nullptr; }

  static bool isProtected(const std::string& stored);
  // None without a key.
  std::optional<std::string> protect(const std::string& plain) const;
  // Plain text is returned as it is; none when a protected text does not open.
  std::optional<std::string> unprotect(const std::string& stored) const;

 private:
  StoreResolver store_;
  std::optional<std::string> key_;
};

}  // namespace tovik::platform

#pragma once

// One sign-in session in four entries: the access and refresh tokens in the credential store,
// the expiry and the user (as JSON text) in the host storage.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "language/values/tovik_value.h"

namespace tovik::render {

class TovikCredentialStoreInterface;
class TovikStorageInterface;

struct TovikSessionSnapshot {
  std::string accessToken;
  std::string refreshToken;
  // Milliseconds since the epoch.
  std::optional<std::int64_t> expiresAt;
  language::TovikMapPtr user;
};

// survives-wait(this): its one owner, the session, holds itself in every frame that waits for the store.
class TovikKeyedStore {
 public:
  TovikKeyedStore(std::shared_ptr<TovikStorageInterface> storage,
                  std::shared_ptr<TovikCredentialStoreInterface> credentials, std::string storageKey);

  std::string accessKey() const { return "session:" + storageKey_ + ":access"; }
  std::string refreshKey() const { return "session:" + storageKey_ + ":refresh"; }
  std::string expiresKey() const { return "session:" + storageKey_ + ":expires"; }
  std::string userKey() const { return "session:" + storageKey_ + ":user"; }

  // None unless both tokens are non-empty texts. A token an earlier run left in the plain
  // storage moves into the credential store.
  base::Future<std::optional<TovikSessionSnapshot>> read();
  base::Future<void> write(TovikSessionSnapshot snapshot);
  base::Future<void> clear();
  // The snapshot last read or written, without waiting.
  const std::optional<TovikSessionSnapshot>& last() const { return last_; }

 private:
  base::Future<std::optional<std::string>> readToken(std::string key);

  std::shared_ptr<TovikStorageInterface> storage_;
  std::shared_ptr<TovikCredentialStoreInterface> credentials_;
  std::string storageKey_;
  std::optional<TovikSessionSnapshot> last_;
};

}  // namespace tovik::render

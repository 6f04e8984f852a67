/*
 * Saves and restores a session across two stores: the tokens go to the credential store, the
 * expiry and the user to the host storage. Reading also moves tokens that still lie in the host
 * storage over to the credential store. The stores are awaited one step at a time, and last_
 * follows the outcome of each read, write and clear.
 */
#include "render/session/tovik_keyed_store.h"

#include <cmath>

#include "language/values/tovik_json.h"
#include "render/runtime/hosts/tovik_storage_interface.h"
#include "render/session/tovik_credential_store_interface.h"

namespace tovik::render {

using language::TovikValue;

namespace {

// The host storage keeps texts, numbers and booleans only, so the user goes in as JSON text.
TovikValue storedUser(const language::TovikMapPtr& user) {
  // A missing user, or one that cannot be encoded, becomes an empty value, so the tokens can be
  // kept without it.
  if (!user) return TovikValue();
  const language::TovikJsonResult encoded = language::tovikJsonEncode(TovikValue(user));
  return encoded.ok ? encoded.value : TovikValue();
}

// Earlier runs on a storage that kept maps left the object itself.
language::TovikMapPtr restoredUser(const TovikValue& stored) {
  if (stored.isMap()) return stored.asMap();
  if (!stored.isText()) return nullptr;
  const language::TovikJsonResult decoded = language::tovikJsonDecode(stored.asText());
  // Text that does not decode to a map gives a null user; read still returns the session.
  return decoded.ok && decoded.value.isMap() ? decoded.value.asMap() : nullptr;
}

}  // namespace

TovikKeyedStore::TovikKeyedStore(std::shared_ptr<TovikStorageInterface> storage,
                                 std::shared_ptr<TovikCredentialStoreInterface> credentials, std::string storageKey)
    : storage_(std::move(storage)), credentials_(std::move(credentials)), storageKey_(std::move(storageKey)) {}

// The key is taken by value so that the coroutine owns it across its awaits.
base::Future<std::optional<std::string>> TovikKeyedStore::readToken(std::string key) {
  std::optional<std::string> token;
  try {
    base::Future<std::optional<std::string>> protectedRead = credentials_->get(key);
    token = co_await protectedRead;
  } catch (...) {
    // The session reads as signed out; the store already said why.
    token.reset();
  }
  // An empty token counts as found here; read turns it down later.
  if (token) co_return token;
  base::Future<TovikValue> plainRead = storage_->getValue(key);
  const TovikValue plain = co_await plainRead;
  if (plain.isNone()) co_return std::nullopt;
  // A plain copy from an earlier run moves into the credential store and leaves the storage.
  if (plain.isText()) {
    // The copy is written before the plain one is removed. If this step fails, the exception
    // leaves the coroutine and the plain token is still there for the next read.
    base::Future<void> moved = credentials_->set(key, plain.asText());
    co_await moved;
  }
  // A value that is not text cannot be a token; it is removed as well and reported as none.
  base::Future<void> removed = storage_->setValue(key, TovikValue());
  co_await removed;
  if (!plain.isText()) co_return std::nullopt;
  co_return plain.asText();
}

base::Future<std::optional<TovikSessionSnapshot>> TovikKeyedStore::read() {
  base::Future<std::optional<std::string>> accessRead = readToken(accessKey());
  const std::optional<std::string> access = co_await accessRead;
  base::Future<std::optional<std::string>> refreshRead = readToken(refreshKey());
  const std::optional<std::string> refresh = co_await refreshRead;
  // Both tokens are required. With an access token but no refresh token, the result is no session,
  // and the expiry and user are not read.
  if (!access || access->empty() || !refresh || refresh->empty()) {
    last_.reset();
    co_return std::nullopt;
  }
  TovikSessionSnapshot snapshot{*access, *refresh, std::nullopt, nullptr};
  base::Future<TovikValue> expiresRead = storage_->getValue(expiresKey());
  const TovikValue expires = co_await expiresRead;
  // A real number is cut towards zero, so 1700.9 becomes 1700. NaN, infinity and other kinds of
  // value leave the expiry unset.
  if (expires.isInt()) snapshot.expiresAt = expires.asInt();
  else if (expires.isReal() && std::isfinite(expires.asReal())) snapshot.expiresAt = static_cast<std::int64_t>(expires.asReal());
  base::Future<TovikValue> userRead = storage_->getValue(userKey());
  const TovikValue user = co_await userRead;
  snapshot.user = restoredUser(user);
  last_ = snapshot;
  co_return snapshot;
}

base::Future<void> TovikKeyedStore::write(TovikSessionSnapshot snapshot) {
  // Set ahead of the first await, so it already holds the new session while the stores are being
  // written.
  last_ = snapshot;
  base::Future<void> access = credentials_->set(accessKey(), snapshot.accessToken);
  co_await access;
  base::Future<void> refresh = credentials_->set(refreshKey(), snapshot.refreshToken);
  co_await refresh;
  // An absent expiry is written as an empty value, so that one from an earlier session does not
  // stay behind; the user below is handled alike.
  base::Future<void> expires =
      storage_->setValue(expiresKey(), snapshot.expiresAt ? TovikValue(*snapshot.expiresAt) : TovikValue());
  co_await expires;
  base::Future<void> user = storage_->setValue(userKey(), storedUser(snapshot.user));
  co_await user;
}

base::Future<void> TovikKeyedStore::clear() {
  last_.reset();
  base::Future<void> access = credentials_->set(accessKey(), std::nullopt);
  co_await access;
  base::Future<void> refresh = credentials_->set(refreshKey(), std::nullopt);
  co_await refresh;
  // Plain copies of earlier runs go as well.
  for (const std::string& key : {accessKey(), refreshKey(), expiresKey(), userKey()}) {
    base::Future<void> removed = storage_->setValue(key, TovikValue());
    co_await removed;
  }
}

}  // namespace tovik::render

#pragma once

// In-memory storage and credential store for the platform client tests.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/json/json.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/late_bound_storage.h"
#include "platform/client/api/multi_account_token_store.h"
#include "platform/client/api/token_protection.h"
#include "render/session/tovik_credential_store_interface.h"

namespace tovik::platform::testing {

class MemoryStorage final : public render::TovikStorageInterface {
 public:
  base::Future<language::TovikValue> getValue(const std::string& key) override {
    const auto found = values.find(key);
    return base::makeReadyFuture(found == values.end() ? language::TovikValue() : found->second);
  }
  base::Future<void> setValue(const std::string& key, const language::TovikValue& value) override {
    if (value.isNone())
      values.erase(key);
    else
      values[key] = value;
    return base::makeReadyFuture();
  }
  std::string text(const std::string& key) const {
    const auto found = values.find(key);
    return found == values.end() || !found->second.isText() ? std::string() : found->second.asText();
  }
  std::map<std::string, language::TovikValue> values;
};

// Reads fail while `locked`, and for the next `failingReads` reads, as a keyring's do when it is
// locked or its bus times out.
class MemoryCredentials final : public render::TovikCredentialStoreInterface {
 public:
  base::Future<std::optional<std::string>> get(const std::string& key) override {
    if (locked || failingReads > 0) {
      if (failingReads > 0) --failingReads;
      return base::makeFailedFuture<std::optional<std::string>>(
          std::make_exception_ptr(std::runtime_error("Timeout was reached")));
    }
    const auto found = entries.find(key);
    return base::makeReadyFuture(found == entries.end() ? std::optional<std::string>() : found->second);
  }
  base::Future<void> set(const std::string& key, const std::optional<std::string>& value) override {
    if (value)
      entries[key] = *value;
    else
      entries.erase(key);
    return base::makeReadyFuture();
  }
  std::map<std::string, std::string> entries;
  bool locked = false;
  int failingReads = 0;
};

// A token store over memory, with the protection key in a memory credential store.
struct MemoryTokenStore {
  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  std::shared_ptr<MemoryCredentials> credentials = std::make_shared<MemoryCredentials>();
  std::shared_ptr<MultiAccountTokenStore> store = storeOver(credentials);

  // Another store over the same storage, as the next run of the studio makes it: nothing of this
  // one's key is known to it. Without `keys` it has no credential store at all.
  std::shared_ptr<MultiAccountTokenStore> storeOver(std::shared_ptr<MemoryCredentials> keys) const {
    return std::make_shared<MultiAccountTokenStore>(
        std::make_shared<LateBoundStorage>([s = storage] { return s; }),
        std::make_shared<TokenProtection>(
            [keys]() -> std::shared_ptr<render::TovikCredentialStoreInterface> { return keys; }));
  }
};

// A scripted answer with a JSON body.
inline base::Json jsonAnswer(const base::Json& body, int status = 200) {
  return {{"status", status}, {"body", base::writeCompactJson(body)}};
}

// One response header as the scripted server takes it: a list of [name, value] pairs.
inline base::Json scriptedHeader(const std::string& name, const std::string& value) {
  return base::Json::array({base::Json::array({name, value})});
}

// A request header by its name in any case; empty when absent.
inline std::string headerOf(const base::testing_http::ReceivedRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.headers) {
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == name) return value;
  }
  return "";
}

}  // namespace tovik::platform::testing

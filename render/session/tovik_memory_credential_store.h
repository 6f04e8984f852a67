#pragma once

#include <map>

#include "render/session/tovik_credential_store_interface.h"

namespace tovik::render {

// Secrets kept only while the process lives: what a host without a credential store gets, so
// that tokens are never written in the clear.
class TovikMemoryCredentialStore final : public TovikCredentialStoreInterface {
 public:
  base::Future<std::optional<std::string>> get(const std::string& key) override {
    auto found = entries_.find(key);
    return base::makeReadyFuture(found == entries_.end() ? std::optional<std::string>() : found->second);
  }
  base::Future<void> set(const std::string& key, const std::optional<std::string>& value) override {
    if (value) entries_[key] = *value;
    else entries_.erase(key);
    return base::makeReadyFuture();
  }

 private:
  std::map<std::string, std::string> entries_;
};

}  // namespace tovik::render

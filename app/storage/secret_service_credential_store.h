#pragma once

#include <memory>
#include <optional>
#include <string>

#include "render/session/tovik_credential_store_interface.h"

namespace tovik::app {

// Secrets in the user's keyring through the Secret Service of the session bus (libsecret), one
// item per key, labelled so the user can find them in the keyring's own tools.
class SecretServiceCredentialStore final : public render::TovikCredentialStoreInterface {
 public:
  // Whether a Secret Service answers on the session bus now; never starts a bus.
  static bool available();

  base::Future<std::optional<std::string>> get(const std::string& key) override;
  base::Future<void> set(const std::string& key, const std::optional<std::string>& value) override;
};

// The keyring when a Secret Service answers, else the encrypted file in `fallbackFolder`.
std::shared_ptr<render::TovikCredentialStoreInterface> makeCredentialStore(const std::string& fallbackFolder);

}  // namespace tovik::app

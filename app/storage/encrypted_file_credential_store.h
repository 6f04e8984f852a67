#pragma once

#include <map>
#include <optional>
#include <string>

#include "render/session/tovik_credential_store_interface.h"

namespace tovik::app {

// Secrets in one AES-256-GCM file under the user's own folder, with the key beside it in a file
// only the user may read (0600). Weaker than a system keyring: anyone who can read the user's
// files reads both.
class EncryptedFileCredentialStore final : public render::TovikCredentialStoreInterface {
 public:
  // `folder` is made (0700) when missing.
  explicit EncryptedFileCredentialStore(std::string folder);

  base::Future<std::optional<std::string>> get(const std::string& key) override;
  base::Future<void> set(const std::string& key, const std::optional<std::string>& value) override;

  std::string keyPath() const { return folder_ + "/credentials.key"; }
  std::string dataPath() const { return folder_ + "/credentials.bin"; }

 private:
  std::string key();
  std::map<std::string, std::string> load();
  void save(const std::map<std::string, std::string>& entries);

  std::string folder_;
};

}  // namespace tovik::app

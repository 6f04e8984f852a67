#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/build_settings/table_keys.h"
#include "app/content/update_settings.h"
#include "base/async/future.h"
#include "platform/content_crypto/build_certificate.h"
#include "platform/content_crypto/signed_revision_manifest.h"

namespace tovik::render {
class TovikAssetBundle;
}

namespace tovik::app {

// A build setting by key; none when the table has none or it is empty.
using BuildSettingLookup = std::function<std::optional<std::string>(TableKeys key)>;

// The interface project's identity, trust material, content service and update rules, from the
// installed `runtime_content.json` with two values the build settings may give instead.
struct RuntimeContentConfig {
  std::string projectId;
  platform::BuildCertificate buildCertificate;
  std::vector<platform::SigningCertificate> buildCertificateChain;
  std::vector<std::uint8_t> buildPrivateKey;
  platform::TrustedRoots trustedRoots;
  std::string contentBaseUrl;
  UpdateSettings update;

  // Never fails: a missing or unusable file gives none.
  static base::Future<std::optional<RuntimeContentConfig>> loadBundled(
      std::shared_ptr<render::TovikAssetBundle> assets, std::string assetRoot,
      BuildSettingLookup settings = fromTable);
  // None when the object has no project identifier or a value of the wrong type.
  static std::optional<RuntimeContentConfig> fromJson(const base::Json& json,
                                                      const std::optional<std::string>& tableContentBaseUrl,
                                                      const std::optional<std::string>& tableBuildPrivateKey);
  // The process's build settings table.
  static std::optional<std::string> fromTable(TableKeys key);

  bool isComplete() const;
};

}  // namespace tovik::app

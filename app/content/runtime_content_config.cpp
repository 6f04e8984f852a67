#include "app/content/runtime_content_config.h"

#include "app/build_settings/table_data.h"
#include "base/json/json.h"
#include "platform/content_crypto/content_hash.h"
#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::app {
namespace {

// Thrown for a value of the wrong type: the whole file is unusable.
struct UnusableContentConfig {};

const base::Json* configMember(const base::Json& object, std::string_view key) {
  const base::Json* member = base::getMember(object, key);
  return member && !member->is_null() ? member : nullptr;
}

std::optional<std::string> configText(const base::Json& object, std::string_view key) {
  const base::Json* member = configMember(object, key);
  if (!member) return std::nullopt;
  if (!member->is_string()) throw UnusableContentConfig{};
  return member->get<std::string>();
}

platform::TrustedRoots readTrustedRoots(const base::Json& json) {
  platform::TrustedRoots roots;
  const base::Json* member = configMember(json, "trustedRoots");
  if (!member || !member->is_object()) return roots;
  for (auto it = member->begin(); it != member->end(); ++it) {
    if (it.value().is_null()) continue;
    if (!it.value().is_string()) throw UnusableContentConfig{};
    std::optional<std::vector<std::uint8_t>> key = platform::unhex(it.value().get<std::string>());
    if (key && key->size() == 32) roots[it.key()] = std::move(*key);
  }
  return roots;
}

}  // namespace

base::Future<std::optional<RuntimeContentConfig>> RuntimeContentConfig::loadBundled(
    std::shared_ptr<render::TovikAssetBundle> assets, std::string assetRoot, BuildSettingLookup settings) {
  try {
    if (!assets) co_return std::nullopt;
    const std::string key = assetRoot.empty() ? "runtime_content.json" : assetRoot + "/runtime_content.json";
    base::Future<std::optional<std::string>> load = assets->loadString(key);
    const std::optional<std::string> text = co_await load;
    if (!text) co_return std::nullopt;
    const std::optional<base::Json> json = base::tryParseJson(*text);
    if (!json || !json->is_object()) co_return std::nullopt;
    co_return fromJson(*json, settings(TableKeys::contentBaseUrl), settings(TableKeys::buildPrivateKey));
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

std::optional<RuntimeContentConfig> RuntimeContentConfig::fromJson(const base::Json& json,
                                                                    const std::optional<std::string>& tableContentBaseUrl,
                                                                    const std::optional<std::string>& tableBuildPrivateKey) {
  if (!json.is_object()) return std::nullopt;
  try {
    RuntimeContentConfig config;
    const base::Json* projectId = configMember(json, "projectId");
    if (!projectId || !projectId->is_string() || projectId->get<std::string>().empty()) return std::nullopt;
    config.projectId = projectId->get<std::string>();
    config.trustedRoots = readTrustedRoots(json);
    if (const base::Json* certificate = configMember(json, "buildCertificate"); certificate && certificate->is_object()) {
      config.buildCertificate = platform::BuildCertificate::fromJson(*certificate);
    }
    if (const base::Json* chain = configMember(json, "buildCertificateChain")) {
      if (!chain->is_array()) throw UnusableContentConfig{};
      for (const base::Json& link : *chain) {
        if (!link.is_object()) throw UnusableContentConfig{};
        config.buildCertificateChain.push_back(platform::SigningCertificate::fromJson(link));
      }
    }
    // A "buildPrivateKey" in the file would be a private key in a readable asset: only the
    // machine's setting counts.
    config.buildPrivateKey =
        platform::unhex(tableBuildPrivateKey.value_or("")).value_or(std::vector<std::uint8_t>{});
    const std::optional<std::string> fileBaseUrl = configText(json, "contentBaseUrl");
    config.contentBaseUrl =
        tableContentBaseUrl && !tableContentBaseUrl->empty() ? *tableContentBaseUrl : fileBaseUrl.value_or("");
    if (const base::Json* update = configMember(json, "update")) config.update = UpdateSettings::fromJson(*update);
    return config;
  } catch (const UnusableContentConfig&) {
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> RuntimeContentConfig::fromTable(TableKeys key) {
  try {
    std::optional<std::string> value = TableData::instance().getValue<std::string>(key);
    if (!value || value->empty()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool RuntimeContentConfig::isComplete() const {
  return !projectId.empty() && buildPrivateKey.size() == 32 && !trustedRoots.empty() && !contentBaseUrl.empty() &&
         buildCertificate.buildPublicKey.size() == 32;
}

}  // namespace tovik::app

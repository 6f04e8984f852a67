/*
 * Parses a manifest entry into a StoreArtifact and writes it back, carrying unknown keys along in
 * extra so that they survive the round trip. Reading has three degrees of strictness: some faults
 * drop the entry, some throw, and the other unusable values fall back to a default or are skipped.
 * It also derives a file name from the first source.
 */
#include "platform/store/store_artifact.h"

#include "base/json/json.h"
#include "platform/store/store_errors.h"

namespace tovik::platform {
namespace {

// Has to list each key that fromJson reads into a field. A key left out would land in extra as
// well, and toJson, which writes extra last, would overwrite the field's value with the raw one.
bool isKnownArtifactKey(const std::string& key) {
  for (const char* known : {"category", "id", "version", "variant", "size", "sha256", "sources", "unpack",
                            "executable", "license", "dependsOn"}) {
    if (key == known) return true;
  }
  return false;
}

std::optional<std::string> optionalText(const base::Json& json, const char* key) {
  const auto found = json.find(key);
  // An explicit null means the same as a missing key; any other value that is not text stops the
  // whole parse.
  if (found == json.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw ManifestFormatError(std::string("manifest: invalid \"") + key + "\"");
  return found->get<std::string>();
}

}  // namespace

std::optional<StoreArtifact> StoreArtifact::fromJson(const base::Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto category = json.find("category"), id = json.find("id");
  if (category == json.end() || !category->is_string() || id == json.end() || !id->is_string())
    return std::nullopt;
  StoreArtifact artifact;
  artifact.category = category->get<std::string>();
  artifact.id = id->get<std::string>();
  // Missing or null keeps the default "1"; any other value goes through storeText instead of being
  // required to be text.
  if (const auto version = json.find("version"); version != json.end() && !version->is_null()) {
    artifact.version = storeText(*version);
  }
  if (const auto variant = json.find("variant"); variant != json.end() && !variant->is_null()) {
    artifact.variant = storeText(*variant);
  }
  if (const auto size = json.find("size"); size != json.end() && size->is_number_integer()) {
    artifact.size = size->get<std::int64_t>();
  }
  artifact.sha256 = optionalText(json, "sha256");
  if (const auto sources = json.find("sources"); sources != json.end() && sources->is_array()) {
    for (const base::Json& element : *sources) {
      // An element that yields no source is skipped without failing the artifact.
      if (auto source = StoreSource::fromJson(element)) artifact.sources.push_back(std::move(*source));
    }
  }
  if (const auto unpack = json.find("unpack"); unpack != json.end() && !unpack->is_null()) {
    artifact.unpack = storeText(*unpack);
  }
  const auto executable = json.find("executable");
  artifact.executable = executable != json.end() && executable->is_boolean() && executable->get<bool>();
  artifact.license = optionalText(json, "license");
  if (const auto depends = json.find("dependsOn"); depends != json.end() && depends->is_array()) {
    for (const base::Json& element : *depends) artifact.dependsOn.push_back(storeText(element));
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (!isKnownArtifactKey(it.key())) artifact.extra.emplace_back(it.key(), it.value());
  }
  return artifact;
}

base::Json StoreArtifact::toJson() const {
  base::Json json = base::Json::object();
  json["category"] = category;
  json["id"] = id;
  json["version"] = version;
  json["variant"] = variant;
  if (size) json["size"] = *size;
  if (sha256) json["sha256"] = *sha256;
  json["sources"] = base::Json::array();
  for (const StoreSource& source : sources) json["sources"].push_back(source.toJson());
  // Values that fromJson restores by default, "none" here and false below, are left out; version,
  // variant and sources are written even at their defaults.
  if (unpack != "none") json["unpack"] = unpack;
  if (executable) json["executable"] = true;
  if (license) json["license"] = *license;
  if (!dependsOn.empty()) json["dependsOn"] = dependsOn;
  for (const auto& [key, value] : extra) json[key] = *value;
  return json;
}

std::string StoreArtifact::fileName() const {
  if (sources.empty()) return id;
  std::string url = sources.front().url;
  // With no match find returns npos, and substr then keeps the whole text. Cutting at "?" and then
  // at "#" turns "dir/a.bin?x=1#y" into "dir/a.bin".
  url = url.substr(0, url.find('?'));
  url = url.substr(0, url.find('#'));
  // Without a slash the whole text is the name; "dir/" leaves nothing after its slash, so the id
  // is used.
  const std::string last = url.substr(url.rfind('/') == std::string::npos ? 0 : url.rfind('/') + 1);
  return last.empty() ? id : last;
}

}  // namespace tovik::platform

/*
 * Turns manifest text into lists of artifacts and includes, and answers exact lookups among the
 * artifacts. Faults of the document as a whole, such as unreadable JSON or a missing schema,
 * become ManifestFormatError, while an element that its own fromJson turns down is dropped and the
 * others are kept. A lookup matches category, id and version strictly and relaxes only the
 * variant.
 */
#include "platform/store/store_manifest.h"

#include "base/json/json.h"
#include "platform/store/store_errors.h"

namespace tovik::platform {

StoreManifest StoreManifest::parse(std::string_view text) {
  base::Json json;
  try {
    json = base::parseJson(text);
  } catch (const std::exception& error) {
    throw ManifestFormatError(std::string("manifest: ") + error.what());
  }
  if (!json.is_object()) throw ManifestFormatError("manifest: root is not an object");
  const auto schema = json.find("schema");
  if (schema == json.end() || !schema->is_number_integer()) {
    throw ManifestFormatError("manifest: missing/invalid \"schema\"");
  }
  // Only a newer schema is refused: with kSupportedSchema at 2, schema 3 throws while 1 and 2 are
  // read the same way.
  if (schema->get<std::int64_t>() > kSupportedSchema) {
    throw ManifestFormatError("manifest: schema " + std::to_string(schema->get<std::int64_t>()) +
                              " > supported " + std::to_string(kSupportedSchema));
  }
  if (const auto category = json.find("category");
      category != json.end() && !category->is_null() && !category->is_string()) {
    throw ManifestFormatError("manifest: invalid \"category\"");
  }
  StoreManifest manifest;
  // A missing or non-array list leaves the vector empty and is no error.
  if (const auto artifacts = json.find("artifacts"); artifacts != json.end() && artifacts->is_array()) {
    for (const base::Json& element : *artifacts) {
      if (auto artifact = StoreArtifact::fromJson(element))
        manifest.artifacts.push_back(std::move(*artifact));
    }
  }
  if (const auto includes = json.find("includes"); includes != json.end() && includes->is_array()) {
    for (const base::Json& element : *includes) {
      if (auto include = ManifestInclude::fromJson(element)) manifest.includes.push_back(std::move(*include));
    }
  }
  return manifest;
}

std::optional<StoreArtifact> StoreManifest::find(const std::string& category, const std::string& id,
                                                 const std::string& version,
                                                 const std::optional<std::string>& variant) const {
  const std::string wanted = variant.value_or("default");
  const StoreArtifact* only = nullptr;
  int matches = 0;
  for (const StoreArtifact& artifact : artifacts) {
    if (artifact.category != category || artifact.id != id || artifact.version != version) continue;
    if (artifact.variant == wanted) return artifact;
    only = &artifact;
    ++matches;
  }
  // With no variant named, a lone "dark" is returned; "dark" beside "light" gives nothing, because
  // the choice would be ambiguous.
  if (!variant && matches == 1) return *only;
  return std::nullopt;
}

}  // namespace tovik::platform

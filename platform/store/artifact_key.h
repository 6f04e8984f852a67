/*
 * Joins an artifact's coordinates into one string and uses that string for both equality and
 * hashing, so keys that compare equal also hash equal and can serve in unordered containers.
 */
#pragma once

#include <functional>
#include <string>

namespace tovik::platform {

// An artifact's four coordinates; its value is them joined with "/".
struct ArtifactKey {
  std::string category;
  std::string id;
  std::string version;
  std::string variant = "default";

  std::string value() const { return category + "/" + id + "/" + version + "/" + variant; }
  bool operator==(const ArtifactKey& other) const { return value() == other.value(); }
};

}  // namespace tovik::platform

template <>
struct std::hash<tovik::platform::ArtifactKey> {
  std::size_t operator()(const tovik::platform::ArtifactKey& key) const noexcept {
    return std::hash<std::string>()(key.value());
  }
};

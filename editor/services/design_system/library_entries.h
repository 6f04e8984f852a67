#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

// A font of the library: an artifact of the store or a file the person imported.
struct FontEntry {
  std::string slug;
  std::string family;
  std::string version;
  std::string sub = "sans";
  std::vector<std::string> subsets;
  bool variable = false;
  bool cached = false;
  bool local = false;
  std::optional<std::string> license;
  const std::optional<std::string>& licenseUrl() const { return license; }
  bool operator==(const FontEntry&) const = default;
};

// An icon font of the library.
struct IconFontEntry {
  std::string slug;
  std::string family;
  std::string version;
  bool styled = false;
  bool cached = false;
  bool local = false;
  std::optional<std::string> license;
  const std::optional<std::string>& licenseUrl() const { return license; }
  bool operator==(const IconFontEntry&) const = default;
};

// A library file copied into a kit: the family to reference it by and its kit-relative path.
struct VendoredKitPath {
  std::string family;
  std::string relPath;
  bool operator==(const VendoredKitPath&) const = default;
};

// A copied font or icon font for which the store offers a newer version.
struct VendoredArtifactStatus {
  std::string family;
  // Relative to the folder searched, with "/".
  std::string path;
  // The copy's version and the store's newest.
  std::string projectVersion;
  std::string catalogueVersion;
  bool operator==(const VendoredArtifactStatus&) const = default;
};

}  // namespace tovik::editor

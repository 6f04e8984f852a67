#pragma once

#include <string>

namespace tovik::render {

// What the registry knows of one icon set.
struct IconFontSpec {
  std::string family;
  // Icon names get a style suffix ("_baseline", "_outlined", …).
  bool styled = false;
  std::string defaultStyle = "baseline";
  bool operator==(const IconFontSpec&) const = default;
};

// One entry of a project's icon manifest.
struct IconManifestEntry {
  std::string family;
  std::string path;
  bool styled = false;
  bool operator==(const IconManifestEntry&) const = default;
};

}  // namespace tovik::render

/*
 * Turns family names, paths and version texts into the slugs, file names and order that the
 * libraries use. Character tests and case folding cover ASCII only and ignore the locale, so the
 * bytes of other letters act as separators in a slug and drop out of a file name.
 */
#include "editor/services/design_system/artifact_library_names.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace tovik::editor {
namespace {

bool slugIsLowerAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool slugIsAsciiAlnum(char c) { return slugIsLowerAlnum(c) || (c >= 'A' && c <= 'Z'); }
char slugLowered(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::vector<std::string_view> versionDotParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    // Empty parts are kept: "1." gives "1" and "", and an empty text gives one empty part.
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// Digits only, read as a number; versions beyond 64 bits compare as texts.
std::optional<unsigned long long> versionWholeNumber(std::string_view part) {
  if (part.empty()) return std::nullopt;
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The parse must use up the whole part: "12" is a number, while "1b" stops at the "b" and gives
  // none.
  if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ArtifactLibraryNames::slugOf(std::string_view text) {
  std::string slug;
  bool pendingDash = false;
  for (const char raw : text) {
    const char c = slugLowered(raw);
    if (slugIsLowerAlnum(c)) {
      // The dash waits for the next kept character, so none is left at the end, and the test for
      // an empty slug keeps one from the start: " Open  Sans!" becomes "open-sans".
      if (pendingDash && !slug.empty()) slug += '-';
      pendingDash = false;
      slug += c;
    } else {
      pendingDash = true;
    }
  }
  return slug;
}

std::string ArtifactLibraryNames::fileExt(std::string_view path) {
  // Cutting at the "?" first keeps dots in a query from counting: "a/Font.OTF?v=1.2" gives "otf".
  // Without a "?" the whole path stays.
  path = path.substr(0, path.find('?'));
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return "ttf";
  std::string ext;
  for (const char c : path.substr(dot + 1)) ext += slugLowered(c);
  return ext == "otf" ? "otf" : "ttf";
}

std::string ArtifactLibraryNames::sanitizedFile(std::string_view family, std::string_view path) {
  std::string name;
  for (const char c : family)
    if (slugIsAsciiAlnum(c)) name += c;
  if (name.empty()) name = "Font";
  return name + "." + fileExt(path);
}

int ArtifactLibraryNames::compareVersions(std::string_view a, std::string_view b) {
  const std::vector<std::string_view> left = versionDotParts(a);
  const std::vector<std::string_view> right = versionDotParts(b);
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    // Padding with "0" makes "1.2" equal to "1.2.0".
    const std::string_view x = i < left.size() ? left[i] : "0";
    const std::string_view y = i < right.size() ? right[i] : "0";
    const std::optional<unsigned long long> nx = versionWholeNumber(x);
    const std::optional<unsigned long long> ny = versionWholeNumber(y);
    // Numeric order puts "1.10" after "1.9", where text order would not. Equal numbers, such as
    // "01" and "1", go on to the next part.
    if (nx && ny) {
      if (*nx != *ny) return *nx < *ny ? -1 : 1;
    } else if (const int order = x.compare(y); order != 0) {
      return order < 0 ? -1 : 1;
    }
  }
  return 0;
}

std::string ArtifactLibraryNames::join(std::string_view folder, std::string_view relative) {
  std::string joined(folder);
  // "kit" and "kit/" both give "kit/a.ttf" for "a.ttf".
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += relative;
  return joined;
}

}  // namespace tovik::editor

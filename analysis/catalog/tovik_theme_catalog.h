#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tovik::analysis {

struct ThemeToken {
  std::string value;
  // "builtin", "project", "kit" or "base".
  std::string origin;

  friend bool operator==(const ThemeToken&, const ThemeToken&) = default;
};

// The open project's theme tokens, their groups and its string keys, as one snapshot.
struct TovikThemeCatalog {
  // Dotted path of a leaf value -> the token.
  std::map<std::string, ThemeToken> tokens;
  std::set<std::string> groups;
  std::vector<std::string> strings;

  friend bool operator==(const TovikThemeCatalog&, const TovikThemeCatalog&) = default;

  // Every prefix of a known token or group is known too.
  [[nodiscard]] bool themePathKnown(const std::string& path) const;
  [[nodiscard]] bool isEmpty() const { return tokens.empty() && groups.empty() && strings.empty(); }
};

}  // namespace tovik::analysis

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/metadata/ordered_table.h"

namespace tovik::analysis {

struct ThemeToken {
  std::string value;
  // "builtin", "project", "kit" or "base".
  std::string origin;

  friend bool operator==(const ThemeToken&, const ThemeToken&) = default;
};

// The open project's theme tokens, their groups and its string keys, as one snapshot. Tokens and
// groups keep the order the catalogue was built in, which completion shows unchanged.
struct TovikThemeCatalog {
  // Dotted path of a leaf value -> the token.
  OrderedTable<ThemeToken> tokens;
  // Dotted paths of the groups that hold tokens, each once.
  std::vector<std::string> groups;
  std::vector<std::string> strings;

  friend bool operator==(const TovikThemeCatalog&, const TovikThemeCatalog&) = default;

  void addToken(const std::string& path, ThemeToken token) { tokens.set(path, std::move(token)); }
  void addGroup(const std::string& path);

  [[nodiscard]] const ThemeToken* token(const std::string& path) const { return tokens.find(path); }
  [[nodiscard]] bool hasGroup(const std::string& path) const;
  [[nodiscard]] bool hasString(const std::string& key) const;
  // Every prefix of a known token or group is known too.
  [[nodiscard]] bool themePathKnown(const std::string& path) const;
  [[nodiscard]] bool isEmpty() const { return tokens.empty() && groups.empty() && strings.empty(); }
};

// Gives the current catalogue; nothing while the project has none.
using ThemeCatalogSource = std::function<std::shared_ptr<const TovikThemeCatalog>()>;

}  // namespace tovik::analysis

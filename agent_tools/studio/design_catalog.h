#pragma once

// The open project's design as the tokens tool shows it: its theme tokens, each with the layer
// that defines it, and its string keys.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::agent_tools {

struct DesignToken {
  std::string name;
  // As text.
  std::string value;
  // "project", "kit" or "base"; none while no project is open.
  std::optional<std::string> source;
};

struct DesignTheme {
  std::string mode;
  std::vector<std::string> modes;
  // In the theme's order.
  std::vector<DesignToken> tokens;
};

struct DesignStrings {
  std::string locale;
  std::vector<std::string> locales;
  // In the strings' order.
  std::vector<std::string> keys;
};

// Each part none when the studio has no such controller.
struct DesignCatalog {
  std::optional<DesignTheme> theme;
  std::optional<DesignStrings> strings;
};

using DesignCatalogSource = std::function<base::Future<DesignCatalog>()>;

}  // namespace tovik::agent_tools

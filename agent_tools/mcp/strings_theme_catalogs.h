#pragma once

// The project's strings files (data/strings/*.arb) and theme layers (data/theme/**.json) as the
// lookup tools see them, read afresh at every call, and the uses of keys and tokens in documents.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

class TovikContentProvider;

// Keys in the order the file has them.
using OrderedTexts = std::vector<std::pair<std::string, std::string>>;

const std::string* orderedTextOf(const OrderedTexts& texts, const std::string& key);

struct StringsCatalog {
  std::string source;
  std::string locale;
  std::string file;
  OrderedTexts entries;
  std::map<std::string, int> lines;
};

struct ThemeLayer {
  std::string source;
  std::string file;
  std::string layer;  // "kit" or "project"
  OrderedTexts values;
  std::map<std::string, int> lines;

  // The path's value, else that of its hoisted form.
  [[nodiscard]] std::optional<std::string> valueOf(const std::string& token) const;
};

struct KeyedUse {
  std::string file;
  int line = 0;
  int column = 0;
  std::string name;
  std::string text;
};
using StringKeyUse = KeyedUse;
using ThemeTokenUse = KeyedUse;

base::Future<std::vector<StringsCatalog>> loadStringsCatalogs(std::string root, std::shared_ptr<TovikContentProvider> provider);
base::Future<std::vector<ThemeLayer>> loadThemeLayers(std::string root, std::shared_ptr<TovikContentProvider> provider);

// The first line (from 1) on which each wanted key opens a member as the line's first member.
std::map<std::string, int> keyLines(std::string_view json, const std::set<std::string>& wanted);
// The raw name of the first JSON member on the line, when it has one.
std::optional<std::string> firstMemberName(std::string_view line);

OrderedTexts themeTokens(const base::Json& document);
std::string hoistThemeToken(const std::string& token);

std::vector<StringKeyUse> scanStringKeyUses(std::string_view source, const std::string& file);
std::vector<ThemeTokenUse> scanThemeTokenUses(std::string_view source, const std::string& file);

}  // namespace tovik::agent_tools

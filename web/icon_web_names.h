#pragma once

// Icons on a page are text in an icon font: the ligature name of the icon, in a span whose class
// selects the font.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::web {

struct IconWebSet {
  std::string key;
  std::string family;
  // The font file's address on the site, beginning with "/".
  std::string path;
  // "opentype" or "truetype".
  std::string format;
  bool styled = false;
  bool operator==(const IconWebSet&) const = default;
};

class IconWebNames {
 public:
  static const std::vector<IconWebSet>& builtInSets();
  // A set described in icons.json; none for a built-in key or an unusable description.
  static std::optional<IconWebSet> customSet(const std::string& key, const base::Json& value);
  static std::string iconCss(const std::vector<IconWebSet>& customSets,
                             const std::set<std::string>& usedKeys);
  static std::string slugClass(const std::string& key);
  static std::string ligature(const std::string& name, const std::optional<std::string>& slug,
                              const std::optional<std::string>& style);
  // A client expression template; "$1" stands for the icon name's expression.
  static std::string ligatureJs(const std::string& slug, const std::optional<std::string>& style);
  // The same for a font whose glyphs carry no style suffix.
  static std::string bareLigatureJs();
  static std::string snakeName(const std::string& name);

 private:
  static bool isStyled_(const std::string& key);
};

}  // namespace tovik::web

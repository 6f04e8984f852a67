/*
 * Maps icon set names to font descriptions and turns icon names into the text to draw. The
 * constructor fills the list from the built-in sets, and registerSpec later replaces or appends
 * entries in the same vector. ligature() joins the parts: it finds the set, converts the name with
 * snakeName and adds a style suffix where the set uses one.
 */
#include "render/components/fonts/icon_font_registry.h"

#include <algorithm>
#include <array>

namespace tovik::render {

const std::vector<IconFontDefault>& IconFontDefault::all() {
  static const std::vector<IconFontDefault> sets = {
      {"material", "Material Icons", "MaterialIcons.otf", true},
      {"cupertino", "Cupertino Icons", "CupertinoIcons.ttf", false},
  };
  return sets;
}

IconFontRegistry::IconFontRegistry() {
  for (const IconFontDefault& set : IconFontDefault::all()) specs_.emplace_back(set.setName, IconFontSpec{set.family, set.styled});
}

IconFontRegistry& IconFontRegistry::instance() {
  static IconFontRegistry registry;
  return registry;
}

// Replacing keeps the entry's position, and with it the order of families(). The returned
// reference points into the vector, so it must not be kept past a later registration that may make
// the vector grow.
const IconFontSpec& IconFontRegistry::registerSpec(const std::string& setName, IconFontSpec spec) {
  for (auto& [name, existing] : specs_) {
    if (name == setName) {
      existing = std::move(spec);
      return existing;
    }
  }
  specs_.emplace_back(setName, std::move(spec));
  return specs_.back().second;
}

std::optional<IconFontSpec> IconFontRegistry::specFor(const std::optional<std::string>& setName) const {
  const std::string wanted = setName.value_or("material");
  for (const auto& [name, spec] : specs_) {
    if (name == wanted) return spec;
  }
  return std::nullopt;
}

IconFontSpec IconFontRegistry::defaultSpec() const {
  // The built-in set can be replaced but never removed.
  return specFor(std::string("material")).value_or(IconFontSpec{"Material Icons", true});
}

std::vector<std::string> IconFontRegistry::families() const {
  std::vector<std::string> out;
  for (const auto& [name, spec] : specs_) {
    if (std::find(out.begin(), out.end(), spec.family) == out.end()) out.push_back(spec.family);
  }
  return out;
}

// A leading capital gives a leading underscore: "ArrowBack" becomes "_arrow_back".
std::string IconFontRegistry::snakeName(const std::string& name) {
  std::string out;
  out.reserve(name.size() + 4);
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') {
      out += '_';
      out += char(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

std::string IconFontRegistry::ligature(const std::string& name, const std::optional<std::string>& setName,
                                       const std::optional<std::string>& style) const {
  const IconFontSpec spec = specFor(setName).value_or(defaultSpec());
  const std::string n = snakeName(name);
  // For a set without styles the requested style is ignored.
  if (!spec.styled) return n;
  const std::size_t last = n.rfind('_');
  // A name that already ends in a known style is returned as it is: "homeOutlined" gives
  // "home_outlined". An underscore at position 0 does not count, so "Sharp" becomes "_sharp" and
  // goes on to get a suffix.
  if (last != std::string::npos && last > 0) {
    static const std::array<const char*, 4> styles = {"baseline", "outlined", "rounded", "sharp"};
    const std::string suffix = n.substr(last + 1);
    if (std::find(styles.begin(), styles.end(), suffix) != styles.end()) return n;
  }
  // "arrowBack" has the ending "back", which is no style, so it becomes "arrow_back_baseline" by
  // default or "arrow_back_sharp" when "sharp" is asked for. The requested style is not checked
  // against the list.
  return n + "_" + (style && !style->empty() ? *style : spec.defaultStyle);
}

}  // namespace tovik::render

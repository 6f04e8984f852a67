#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/components/fonts/icon_font_description.h"

namespace tovik::render {

// Built-in icon sets, in registration order.
struct IconFontDefault {
  std::string setName;
  std::string family;
  std::string fileName;
  bool styled = false;
  static const std::vector<IconFontDefault>& all();
};

// Icon set name → icon font, through which icon names become the text drawn in the set's font.
class IconFontRegistry {
 public:
  // Starts with the built-in sets.
  IconFontRegistry();
  // The process-wide registry.
  static IconFontRegistry& instance();

  // Stores the icon font under the name, replacing an earlier one.
  const IconFontSpec& registerSpec(const std::string& setName, IconFontSpec spec);
  // "material" when no name is given; none for an unknown name.
  std::optional<IconFontSpec> specFor(const std::optional<std::string>& setName) const;
  IconFontSpec defaultSpec() const;
  // Family names of all specs, in registry order, without repeats.
  std::vector<std::string> families() const;
  // The text to draw for the icon; an unknown set uses the default spec.
  std::string ligature(const std::string& name, const std::optional<std::string>& setName,
                       const std::optional<std::string>& style = std::nullopt) const;

  // Every ASCII capital becomes "_" and its lower-case letter: arrowBack → arrow_back.
  static std::string snakeName(const std::string& name);

 private:
  std::vector<std::pair<std::string, IconFontSpec>> specs_;
};

}  // namespace tovik::render

#pragma once

#include <optional>
#include <string>

namespace tovik::render {

// What a toast draws for its icon: the text and the font family that shows it as the icon.
struct TovikToastIcon {
  std::string text;
  std::string family;
  bool operator==(const TovikToastIcon&) const = default;
};

TovikToastIcon tovikToastIcon(const std::string& iconName, const std::optional<std::string>& iconFont);

}  // namespace tovik::render

#include "editor/services/image_generation/image_style_block.h"

#include <cctype>
#include <optional>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::editor {
namespace {

constexpr const char* kStyleColorKeys[] = {"primary",           "accent",      "backgroundPage",
                                           "backgroundSurface", "textPrimary", "border"};

bool styleAllHex(const std::string& text) {
  for (const char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "#RRGGBB" upper case; an alpha in front of eight digits is dropped.
std::optional<std::string> styleColor(const base::Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string text(base::trim(value.get<std::string>()));
  if (text.empty() || text[0] != '#') return std::nullopt;
  std::string digits = text.substr(1);
  if (digits.size() == 8) digits = digits.substr(2);
  if (digits.size() != 6 || !styleAllHex(digits)) return std::nullopt;
  for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "#" + digits;
}

ImageStyleBlock styleBlockOfFile(const std::string& path) {
  ImageStyleBlock block;
  try {
    if (!base::isFile(path)) return block;
    const base::Json theme = base::Json::parse(base::readFile(path));
    if (!theme.is_object() || !theme.contains("colors") || !theme["colors"].is_object()) return block;
    const base::Json& colors = theme["colors"];
    for (const char* key : kStyleColorKeys)
      if (colors.contains(key))
        if (std::optional<std::string> color = styleColor(colors[key]))
          block.colors.emplace_back(key, *color);
  } catch (...) {
    block.colors.clear();
  }
  return block;
}

}  // namespace

ImageStyleBlock ImageStyleBlock::read(const std::string& projectRoot) {
  for (const char* relative : {"data/theme/brandkit/light.json", "data/theme/light.json"}) {
    ImageStyleBlock block = styleBlockOfFile(projectRoot + "/" + relative);
    if (!block.colors.empty()) return block;
  }
  return {};
}

std::string ImageStyleBlock::line() const {
  if (colors.empty()) return "";
  std::string text = "Palette: ";
  for (std::size_t i = 0; i < colors.size(); ++i)
    text += (i ? ", " : "") + colors[i].second + " (" + colors[i].first + ")";
  return text + ".";
}

}  // namespace tovik::editor

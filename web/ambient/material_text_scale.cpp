#include "web/ambient/material_text_scale.h"

#include <array>
#include <utility>

#include "web/number_text.h"
#include "web/web_node.h"

namespace tovik::web {

namespace {

const std::array<std::pair<const char*, M3Text>, 15>& scale() {
  static const std::array<std::pair<const char*, M3Text>, 15> table = {{
      {"displayLarge", {57, 400, -0.25}},
      {"displayMedium", {45, 400, 0}},
      {"displaySmall", {36, 400, 0}},
      {"headlineLarge", {32, 400, 0}},
      {"headlineMedium", {28, 400, 0}},
      {"headlineSmall", {24, 400, 0}},
      {"titleLarge", {22, 400, 0}},
      {"titleMedium", {16, 500, 0.15}},
      {"titleSmall", {14, 500, 0.1}},
      {"bodyLarge", {16, 400, 0.5}},
      {"bodyMedium", {14, 400, 0.25}},
      {"bodySmall", {12, 400, 0.4}},
      {"labelLarge", {14, 500, 0.1}},
      {"labelMedium", {12, 500, 0.5}},
      {"labelSmall", {11, 500, 0.5}},
  }};
  return table;
}

}  // namespace

std::optional<M3Text> m3Text(const std::string& style) {
  for (const auto& [name, text] : scale()) {
    if (style == name) return text;
  }
  return std::nullopt;
}

std::string m3TextVar(const std::string& style, const std::string& property) {
  std::string fallback;
  if (auto text = m3Text(style)) {
    if (property == "size") fallback = shortestNumberText(text->size) + "px";
    if (property == "spacing") fallback = shortestNumberText(text->letterSpacing) + "px";
    if (property == "weight") fallback = std::to_string(text->weight);
  }
  return "var(--text-" + style + "-" + property + ", " + fallback + ")";
}

void applyM3Text(WebNode& node, const std::string& style) {
  if (!m3Text(style)) return;
  const std::pair<const char*, const char*> properties[] = {
      {"font-size", "size"}, {"font-weight", "weight"}, {"letter-spacing", "spacing"}};
  for (const auto& [css, property] : properties) {
    if (!node.styles.contains(css)) node.styles.set(css, m3TextVar(style, property));
  }
}

}  // namespace tovik::web

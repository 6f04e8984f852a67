#pragma once

// The Material 3 type scale as CSS references: a theme text style's custom property with the
// Material value behind it, for pages whose theme leaves the style out.

#include <optional>
#include <string>

namespace tovik::web {

struct WebNode;

struct M3Text {
  double size = 0;
  int weight = 400;
  double letterSpacing = 0;
  bool operator==(const M3Text&) const = default;
};

// The Material values of one of the fifteen styles, such as "bodyMedium".
std::optional<M3Text> m3Text(const std::string& style);

// "var(--text-<style>-<property>, <fallback>)" for "size", "weight" or "spacing"; any other
// property gets an empty fallback.
std::string m3TextVar(const std::string& style, const std::string& property);

// Sets the node's font size, weight and letter spacing to the style's references, keeping what
// the node already has; a name outside the scale changes nothing.
void applyM3Text(WebNode& node, const std::string& style);

}  // namespace tovik::web

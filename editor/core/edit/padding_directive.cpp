/*
 * Reads a padding directive into four insets and writes insets back as all, symmetric or only.
 * Reading reports no errors: missing text or an unknown kind gives zero insets, and a side without
 * a number is 0. Writing picks the form by which sides are equal, so a directive that is read and
 * written again may change its form.
 */
#include "editor/core/edit/padding_directive.h"

#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "base/text/whitespace.h"
#include "editor/core/edit/tovik_structural_edit.h"

namespace tovik::editor {

namespace {

std::optional<double> paddingNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole token, so "12px" is refused instead of read as 12.
  if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::vector<std::string_view> paddingTokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && base::isJsWhitespace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t start = i;
    while (i < text.size() && !base::isJsWhitespace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

}  // namespace

PaddingInsets parsePaddingDirective(const std::optional<std::string>& text) {
  if (!text) return {};
  std::string_view trimmed = base::trim(*text);
  if (trimmed.empty()) return {};
  auto tokens = paddingTokens(trimmed);
  // The transparent comparator lets the lookup below take a string_view without building a string.
  std::map<std::string, double, std::less<>> keys;
  std::vector<double> positional;
  // Token 0 is the kind, so the values start at 1.
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    std::size_t colon = tokens[i].find(':');
    if (colon == std::string_view::npos) {
      if (auto number = paddingNumber(tokens[i])) positional.push_back(*number);
    } else if (auto number = paddingNumber(tokens[i].substr(colon + 1))) {
      // A key given twice keeps its last readable number.
      keys[std::string(tokens[i].substr(0, colon))] = *number;
    }
  }
  auto key = [&](std::string_view name) {
    auto found = keys.find(name);
    return found == keys.end() ? 0.0 : found->second;
  };
  auto at = [&](std::size_t index) { return index < positional.size() ? positional[index] : 0.0; };
  std::string_view kind = tokens.front();
  if (kind == "all") return {at(0), at(0), at(0), at(0)};
  // "symmetric horizontal:8 vertical:4" gives left 8, top 4, right 8, bottom 4.
  if (kind == "symmetric") return {key("horizontal"), key("vertical"), key("horizontal"), key("vertical")};
  if (kind == "only") return {key("left"), key("top"), key("right"), key("bottom")};
  if (kind == "fromLTRB") return {at(0), at(1), at(2), at(3)};
  return {};
}

std::string formatPaddingDirective(const PaddingInsets& insets) {
  const auto& [left, top, right, bottom] = insets;
  // Tested first, because four equal sides would also pass the symmetric test below.
  if (left == top && top == right && right == bottom) return "all " + structuralNumberText(left);
  if (left == right && top == bottom) {
    return "symmetric horizontal:" + structuralNumberText(left) + " vertical:" + structuralNumberText(top);
  }
  std::string out = "only";
  const std::pair<const char*, double> sides[] = {{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}};
  for (const auto& [name, value] : sides) {
    // Zero sides can be left out because parsing fills them with 0: left 0, top 4, right 0, bottom
    // 0 becomes "only top:4". Four zeros have already returned as "all".
    if (value != 0) out += std::string(" ") + name + ":" + structuralNumberText(value);
  }
  return out;
}

}  // namespace tovik::editor

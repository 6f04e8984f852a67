#pragma once

// The text after "#padding " on a block line: a kind ("all", "symmetric", "only", "fromLTRB")
// followed by numbers or key:number tokens.

#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor {

struct PaddingInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool operator==(const PaddingInsets&) const = default;
};

// Never fails: what cannot be read counts as 0, an unknown kind as zero insets.
[[nodiscard]] PaddingInsets parsePaddingDirective(const std::optional<std::string>& text);
[[nodiscard]] std::string formatPaddingDirective(const PaddingInsets& insets);

}  // namespace tovik::editor

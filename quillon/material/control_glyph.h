#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class ControlGlyphKind {
  cross,
  check,
  expandMore,
  edit,
  exclamation,
  chevronForward,
  arrowUp,
  arrowDown
};

// The small marks controls draw for themselves (no icon font is needed): the delete cross, the
// check mark, the expand chevron, the pencil of a step being edited, the error sign and the
// forward chevron, in a square of `size` in the icon theme's colour unless one is given.
class ControlGlyph : public StatelessView {
 public:
  ControlGlyph(ControlGlyphKind kind, double size, std::optional<Color> color = std::nullopt,
               KeyRef key = nullptr)
      : StatelessView(std::move(key)), kind(kind), size(size), color(color) {}
  ControlGlyphKind kind;
  double size;
  std::optional<Color> color;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon

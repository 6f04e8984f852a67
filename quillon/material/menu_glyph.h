#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class MenuGlyphKind { moreVert, arrowDropDown, close };

// The glyphs menus, drop-downs and snack bars draw for themselves (no icon font is needed), in
// the icon theme's size and colour unless given.
class MenuGlyph : public StatelessView {
 public:
  explicit MenuGlyph(MenuGlyphKind kind, KeyRef key = nullptr) : StatelessView(std::move(key)), kind(kind) {}
  MenuGlyphKind kind;
  std::optional<double> size;
  std::optional<Color> color;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon

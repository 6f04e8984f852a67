#pragma once

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class BarGlyphKind { back, menu };

// The two glyphs bars draw for themselves (no icon font is needed): a back arrow and the three
// lines of a menu, 24 pixels square in the icon theme's colour.
class BarGlyph : public StatelessView {
 public:
  explicit BarGlyph(BarGlyphKind kind, KeyRef key = nullptr) : StatelessView(std::move(key)), kind(kind) {}
  BarGlyphKind kind;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
